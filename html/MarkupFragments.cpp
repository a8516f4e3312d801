/*
 * Gives single pieces of table markup as strings of their own. Each function wraps one writer call
 * in a lambda and hands it to one shared helper, so codes and pairs go on to the writer unchecked
 * and no markup is spelled here.
 */
#include "html/MarkupFragments.h"

#include "html/MarkupWriter.h"

namespace cq {

namespace {

// Runs `write` before returning and does not keep it, so the lambdas below can capture their
// parameters by reference.
template <typename Write> std::string Written(bool tagLower, Write write) {
    std::string text;
    MarkupWriter writer(text, tagLower);
    write(writer);
    return text;
}

} // namespace

std::string AlignAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.AlignAttr(code); });
}

std::string VAlignAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.VAlignAttr(code); });
}

std::string FrameAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.FrameAttr(code); });
}

std::string RulesAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.RulesAttr(code); });
}

std::string ColTag(std::int32_t pair, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.ColTag(pair); });
}

std::string RowStartTag(std::int32_t pair, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.RowStartTag(pair); });
}

// Data cells count from column 1 and row 1.
std::string CellHtml(const TableDocument& doc, int col, int row, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.CellHtml(doc, col, row); });
}

} // namespace cq
