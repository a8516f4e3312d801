/*
 * Builds one tag case's table of markup pieces and, from their sizes, the upper bounds the writer
 * reserves before its unchecked copies. Each piece passes through CasedTag once, at construction,
 * so writing a table converts nothing. The bounds are computed last, since they read the finished
 * sizes.
 */
#include "html/MarkupTexts.h"

#include "html/CasedTag.h"

#include <string>

namespace cq {

namespace {

template <std::size_t N>
std::array<FixedText, N> CasedList(const std::array<std::string_view, N>& texts,
                                   bool lowerCaseTags) {
    std::array<FixedText, N> cased;
    for (std::size_t i = 0; i < N; ++i) {
        cased[i] = FixedText(texts[i], lowerCaseTags);
    }
    return cased;
}

template <std::size_t N> std::size_t LongestOf(const std::array<FixedText, N>& texts) {
    std::size_t longest = 0;
    for (const FixedText& fixed : texts) {
        longest = std::max(longest, fixed.size);
    }
    return longest;
}

} // namespace

// `lowerText` must fit in kFixedTextSlot bytes, as the copy checks nothing. Bytes past `size` stay
// zero; the writer copies them too, then overwrites them.
FixedText::FixedText(std::string_view lowerText, bool lowerCaseTags) {
    const std::string cased = CasedTag(lowerText, lowerCaseTags);
    std::copy(cased.begin(), cased.end(), bytes.begin());
    size = cased.size();
}

// tdStart (4 bytes) and tdEndLine (7) must stay within the 4-byte and 8-byte words that
// PlainCellTags loads them into.
TagTexts::TagTexts(bool lowerCaseTags)
    : table("<table", lowerCaseTags), summary(" summary=\"", lowerCaseTags),
      border(" border=\"", lowerCaseTags), width(" width=\"", lowerCaseTags),
      caption("<caption>", lowerCaseTags), captionEnd("</caption>", lowerCaseTags),
      col("<col", lowerCaseTags), tr("<tr", lowerCaseTags), trEnd("</tr>", lowerCaseTags),
      th("<th", lowerCaseTags), thEnd("</th>", lowerCaseTags), td("<td", lowerCaseTags),
      tdEnd("</td>", lowerCaseTags), tdStart("<td>", lowerCaseTags),
      tdEndLine("</td>\r\n", lowerCaseTags), thead("<thead>", lowerCaseTags),
      theadEnd("</thead>", lowerCaseTags), tfoot("<tfoot>", lowerCaseTags),
      tfootEnd("</tfoot>", lowerCaseTags), tbody("<tbody>", lowerCaseTags),
      tbodyEnd("</tbody>", lowerCaseTags), tableEnd("</table>", lowerCaseTags),
      rowSpan(" rowspan=\"", true), colSpan(" colspan=\"", true),
      align(CasedList(kAlignTexts, lowerCaseTags)), valign(CasedList(kVAlignTexts, lowerCaseTags)),
      frame(CasedList(kFrameTexts, lowerCaseTags)), rules(CasedList(kRulesTexts, lowerCaseTags)) {
    const std::size_t alignments = LongestOf(align) + LongestOf(valign);
    // The 1 is the closing '>'.
    pairTagBound = std::max(col.size, tr.size) + alignments + 1;
    // Each span needs up to kMaxDigits plus its closing quote, hence 2 * (11 + 1) = 24.
    cellBound = th.size + rowSpan.size + colSpan.size + 2 * (kMaxDigits + 1) + alignments + 1 +
                thEnd.size + kLineEnd;
    // The 4 covers the closing quotes of summary, border and width, and the '>'.
    startLineBound = table.size + summary.size + border.size + width.size + LongestOf(frame) +
                     LongestOf(rules) + kMaxDigits + 4 + kLineEnd;
}

} // namespace cq
