/*
 * Picks the style fragments shared by a table's cells and row groups, and turns a width
 * attribute's text into a CSS value in one scan from left to right.
 */
#include "html/Html5Look.h"

#include "text/HtmlSpace.h"

#include <algorithm>

namespace cq {

namespace {

constexpr bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

Html5TableLook::Html5TableLook(const TableDocument& doc) {
    // A rules code within the list takes precedence over the border, so a bordered table with such
    // rules does not get the inset fragment.
    if (InList(doc.rules, kHtml5CellRules.size())) {
        cells.Add(kHtml5CellRules[doc.rules]);
    } else if (doc.border > 0) {
        cells.Add(kHtml5CellInset);
    }
    if (doc.rules == kRulesGroups) {
        groups.Add(kHtml5GroupRows);
    }
}

std::string CssWidth(std::string_view width) {
    std::size_t at = 0;
    while (at < width.size() && IsHtmlSpace(width[at])) {
        ++at;
    }
    const std::size_t whole = at;
    while (at < width.size() && IsDigit(width[at])) {
        ++at;
    }
    std::string_view integer = width.substr(whole, at - whole);
    if (integer.empty()) {
        return {};
    }
    std::string_view fraction;
    if (at < width.size() && width[at] == '.') {
        const std::size_t point = ++at;
        while (at < width.size() && IsDigit(width[at])) {
            ++at;
        }
        fraction = width.substr(point, at - point);
    }
    const bool percent = at < width.size() && width[at] == '%';
    // `007.50%` leaves `007` and `50` here, which become `7` and `5`. For a part made only of
    // zeros the search gives npos: min then removes the whole integer, and npos + 1 wraps to 0,
    // which empties the fraction.
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    if (integer.empty() && fraction.empty()) {
        return {};
    }
    std::string css(integer.empty() ? std::string_view("0") : integer);
    if (!fraction.empty()) {
        css += '.';
        css += fraction;
    }
    css += percent ? kHtml5WidthPercent : kHtml5WidthUnit;
    return css;
}

} // namespace cq
