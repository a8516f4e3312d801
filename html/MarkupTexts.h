#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The fixed texts of the HTML 4.01 and 3.2 markup in one tag case, made once each, for the
// markup writer (html/MarkupWriter.h).

namespace cq {

// Attribute texts by code; code 0 and a code past the end of a list write nothing.
constexpr std::array<std::string_view, 5> kAlignTexts = {"", " align=\"left\"", " align=\"center\"",
                                                         " align=\"right\"", " align=\"justify\""};
constexpr std::array<std::string_view, 5> kVAlignTexts = {
    "", " valign=\"top\"", " valign=\"middle\"", " valign=\"bottom\"", " valign=\"baseline\""};
constexpr std::array<std::string_view, 9> kFrameTexts = {"",
                                                         " frame=\"void\"",
                                                         " frame=\"above\"",
                                                         " frame=\"below\"",
                                                         " frame=\"hsides\"",
                                                         " frame=\"lhs\"",
                                                         " frame=\"rhs\"",
                                                         " frame=\"vsides\"",
                                                         " frame=\"box\""};
constexpr std::array<std::string_view, 6> kRulesTexts = {"",
                                                         " rules=\"none\"",
                                                         " rules=\"groups\"",
                                                         " rules=\"rows\"",
                                                         " rules=\"cols\"",
                                                         " rules=\"all\""};

// A fixed text is copied as its whole slot, a constant-size move, and the write position then
// advances by the text's length; the writer therefore always keeps one slot of room spare.
constexpr std::size_t kFixedTextSlot = 24;
constexpr std::size_t kMaxDigits = 11; // "-2147483648"
constexpr std::size_t kLineEnd = 2;

template <std::size_t N>
constexpr bool FitInFixedTextSlot(const std::array<std::string_view, N>& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return text.size() <= kFixedTextSlot; });
}
static_assert(FitInFixedTextSlot(kAlignTexts) && FitInFixedTextSlot(kVAlignTexts) &&
              FitInFixedTextSlot(kFrameTexts) && FitInFixedTextSlot(kRulesTexts));

// One fixed markup text, in the tag case it was made for.
struct FixedText {
    FixedText() = default;
    FixedText(std::string_view lowerText, bool lowerCaseTags);

    std::array<char, kFixedTextSlot> bytes{};
    std::size_t size = 0;
};

// Every fixed text of the markup in one tag case, converted once, and the most a tag can take.
struct TagTexts {
    explicit TagTexts(bool lowerCaseTags);

    static const TagTexts& For(bool lowerCaseTags) {
        static const TagTexts lower(true);
        static const TagTexts upper(false);
        return lowerCaseTags ? lower : upper;
    }

    FixedText table, summary, border, width, caption, captionEnd, col, tr, trEnd, th, thEnd, td,
        tdEnd, tdStart, tdEndLine, thead, theadEnd, tfoot, tfootEnd, tbody, tbodyEnd, tableEnd;
    // The span attributes stay in lower case in either tag case.
    FixedText rowSpan, colSpan;
    std::array<FixedText, kAlignTexts.size()> align;
    std::array<FixedText, kVAlignTexts.size()> valign;
    std::array<FixedText, kFrameTexts.size()> frame;
    std::array<FixedText, kRulesTexts.size()> rules;

    // The most a column element or row start tag, a cell line without its text, and the table
    // start line without its texts can take.
    std::size_t pairTagBound = 0;
    std::size_t cellBound = 0;
    std::size_t startLineBound = 0;
};

} // namespace cq
