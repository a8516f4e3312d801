/*
 * Checks the small building blocks of the HTML 4 markup one by one: case conversion of tags,
 * attributes by code, column and row tags, and a whole cell. Most tests run a table of cases and
 * name the failing one in the message. Expected texts are spelled out in full, so a changed space
 * or attribute order shows up as a failure.
 */
#include "HtmlTestSupport.h"
#include "html/CasedTag.h"
#include "html/TableHtml.h"
#include "model/Alignment.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <array>

namespace cq {
namespace {

using testing::MakeTable;
using testing::SampleTable;

TEST(CasedTag, ConvertsOnlyAsciiLetters) {
    EXPECT_EQ(CasedTag("<td align=\"left\">", false), "<TD ALIGN=\"LEFT\">");
    EXPECT_EQ(CasedTag("<TD Align=\"Left\">", true), "<td align=\"left\">");
    // The escaped bytes lie above 0x7F and belong to UTF-8 characters; a conversion that followed
    // the locale could alter one and break the text.
    const std::string other = "09 <>=\"/ \xc3\xa9\xe8\xa1\xa8";
    EXPECT_EQ(CasedTag(other, false), other);
    EXPECT_EQ(CasedTag(other, true), other);
    EXPECT_EQ(CasedTag("", false), "");
}

// Codes 0 to 9 of each attribute, in lower case; upper case is the same text in capitals.
TEST(MarkupFragments, AttributeTextsByCode) {
    using Table = std::array<const char*, 10>;
    struct Case {
        const char* name;
        // The four functions share this signature, code and lower-case flag, so one loop can test
        // them through a pointer.
        std::string (*attr)(std::uint8_t, bool);
        Table texts;
    };
    const Case cases[] = {
        {"AlignAttribute",
         AlignAttribute,
         {"", " align=\"left\"", " align=\"center\"", " align=\"right\"", " align=\"justify\"", "",
          "", "", "", ""}},
        {"VAlignAttribute",
         VAlignAttribute,
         {"", " valign=\"top\"", " valign=\"middle\"", " valign=\"bottom\"", " valign=\"baseline\"",
          "", "", "", "", ""}},
        {"FrameAttribute",
         FrameAttribute,
         {"", " frame=\"void\"", " frame=\"above\"", " frame=\"below\"", " frame=\"hsides\"",
          " frame=\"lhs\"", " frame=\"rhs\"", " frame=\"vsides\"", " frame=\"box\"", ""}},
        {"RulesAttribute",
         RulesAttribute,
         {"", " rules=\"none\"", " rules=\"groups\"", " rules=\"rows\"", " rules=\"cols\"",
          " rules=\"all\"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // Covers the full range of a byte; codes from 10 up expect an empty text. The counter is
        // an int because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
        for (int code = 0; code < 256; ++code) {
            const std::string expected = code < 10 ? c.texts[static_cast<std::size_t>(code)] : "";
            const auto byte = static_cast<std::uint8_t>(code);
            EXPECT_EQ(c.attr(byte, true), expected) << c.name << " " << code;
            EXPECT_EQ(c.attr(byte, false), AsciiUpper(expected)) << c.name << " " << code;
        }
    }
}

TEST(MarkupFragments, ColumnAndRowTags) {
    struct Case {
        // Horizontal code in the low byte, vertical code in the next. In 0x7A0103 these are 3 and
        // 1, right and top, and the 7A above them must have no effect.
        std::int32_t pair;
        bool lowerCaseTags;
        const char* col;
        const char* row;
    };
    const Case cases[] = {
        {0, true, "<col>", "<tr>"},
        {0, false, "<COL>", "<TR>"},
        {PackAlignPair(3, 1), true, "<col align=\"right\" valign=\"top\">",
         "<tr align=\"right\" valign=\"top\">"},
        {PackAlignPair(2, 4), false, "<COL ALIGN=\"CENTER\" VALIGN=\"BASELINE\">",
         "<TR ALIGN=\"CENTER\" VALIGN=\"BASELINE\">"},
        {PackAlignPair(0, 2), true, "<col valign=\"middle\">", "<tr valign=\"middle\">"},
        // Bits 16 to 31 are ignored; codes without a text give no attribute.
        {0x7A0103, true, "<col align=\"right\" valign=\"top\">",
         "<tr align=\"right\" valign=\"top\">"},
        {PackAlignPair(9, 5), true, "<col>", "<tr>"},
    };
    for (const Case& c : cases) {
        // The same pair goes to both functions, as columns and rows share the packing and the
        // attribute texts.
        EXPECT_EQ(ColumnElement(c.pair, c.lowerCaseTags), c.col) << c.pair;
        EXPECT_EQ(RowOpenTag(c.pair, c.lowerCaseTags), c.row) << c.pair;
    }
}

TEST(MarkupFragments, CellMarkup) {
    struct Case {
        const char* what;
        // Fields in order: merge role, header flag, horizontal and vertical alignment, then row
        // span and column span. So origin, true, 2, 0, 2, 3 is a centred th two rows high and
        // three columns wide.
        CellRecord cell;
        const char* text;
        bool lowerCaseTags;
        const char* expected;
    };
    // A span of 1 writes no attribute, and spans count only for a merge origin: the plain cell
    // with 5 and 6 comes out as a bare td. Empty braces stand for a default record, a plain data
    // cell without alignment.
    const Case cases[] = {
        {"plain empty cell", {}, "", true, "<td></td>"},
        {"merged header cell in upper case, spans stay lower case",
         {MergeRole::origin, true, 2, 0, 2, 3},
         "abc",
         false,
         "<TH rowspan=\"2\" colspan=\"3\" ALIGN=\"CENTER\">abc</TH>"},
        {"one row high: column span only",
         {MergeRole::origin, false, 0, 0, 1, 4},
         "x",
         true,
         "<td colspan=\"4\">x</td>"},
        {"one column wide: row span only",
         {MergeRole::origin, false, 0, 0, 12, 1},
         "x",
         true,
         "<td rowspan=\"12\">x</td>"},
        {"plain cell ignores its span fields",
         {MergeRole::plain, false, 0, 0, 5, 6},
         "x",
         true,
         "<td>x</td>"},
        {"header cell with both alignments",
         {MergeRole::plain, true, 3, 4, 0, 0},
         "h",
         true,
         "<th align=\"right\" valign=\"baseline\">h</th>"},
        {"alignment codes without a text",
         {MergeRole::plain, false, 5, 200, 0, 0},
         "y",
         true,
         "<td>y</td>"},
        {"markup and entities pass through",
         {},
         "a<br>&amp;\"q\" <B>",
         true,
         "<td>a<br>&amp;\"q\" <B></td>"},
        {"user text is not case-converted",
         {MergeRole::plain, true, 1, 0, 0, 0},
         "abc <br>",
         false,
         "<TH ALIGN=\"LEFT\">abc <br></TH>"},
        {"covered cell gives nothing, whatever its text",
         {MergeRole::covered, true, 2, 2, 1, 1},
         "[連結]",
         true,
         ""},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, large enough to hold both (2, 3) and (3, 2). Swapping
        // column and row would therefore read an empty neighbour and fail on the text, not run out
        // of the grid.
        SampleTable doc = MakeTable(4, 3, {});
        doc.lowerCaseTags = c.lowerCaseTags;
        doc.grid.Record(2, 3) = c.cell;
        // The text is set for the covered cell as well, so its empty result comes from the merge
        // role and not from a lack of text.
        doc.grid.SetText(2, 3, std::string_view(c.text));
        EXPECT_EQ(CellMarkup(doc, 2, 3, doc.lowerCaseTags), c.expected) << c.what;
    }
}

} // namespace
} // namespace cq
