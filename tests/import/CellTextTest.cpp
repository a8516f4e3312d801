/*
 * Checks how imported text becomes cell text: markup keeps its tags and entities, plain text is
 * escaped, and line breaks turn into spaces in the one and br tags in the other.
 */
#include "import/CellText.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

// CR LF counts as one break, so it gives one space, while two LF give two. Nothing is trimmed.
TEST(CellText, MarkupKeepsEveryByteButLineBreaks) {
    EXPECT_EQ(CellTextFromMarkup("a\r\nb\rc\nd\n\ne"), "a b c d  e");
    EXPECT_EQ(CellTextFromMarkup(" <b>&amp;</b>\t表 "), " <b>&amp;</b>\t表 ");
}

TEST(CellText, PlainTextIsEscapedAndBreaksBecomeLineBreakTags) {
    EXPECT_EQ(CellTextFromPlainText("a & b < c > d", true), "a &amp; b &lt; c &gt; d");
    EXPECT_EQ(CellTextFromPlainText("one\r\ntwo\rthree\nfour", true),
              "one<br>two<br>three<br>four");
    EXPECT_EQ(CellTextFromPlainText("x\ny", false), "x<BR>y");
    // An ampersand is escaped even where it already starts an entity; quotes stay.
    EXPECT_EQ(CellTextFromPlainText("&amp; \"q\" 表", true), "&amp;amp; \"q\" 表");
}

// One converter for texts one after the other, longer and shorter: each converted and sized
// alike, a text that needs no change handed back itself.
TEST(CellText, PlainTextCellsConvertTextAfterText) {
    // The run CR, CR LF, LF, CR holds four breaks, hence four tags.
    const struct {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"a lot of text & more than before", "a lot of text &amp; more than before"},
        {"<", "&lt;"},
        {"", ""},
        {"\r\r\n\n\r", "<BR><BR><BR><BR>"},
        {"x>\r\ny", "x&gt;<BR>y"},
    };
    PlainTextCells cells(false);
    for (const auto& c : cases) {
        EXPECT_EQ(cells.Size(c.text), c.expected.size()) << c.text;
        EXPECT_EQ(cells.Convert(c.text), c.expected) << c.text;
    }
    const std::string_view plain = "plain 表";
    EXPECT_EQ(cells.Size(plain), plain.size());
    // Compares addresses, not contents: an unchanged text comes back as a view of the caller's own
    // bytes.
    EXPECT_EQ(cells.Convert(plain).data(), plain.data());
}

} // namespace
} // namespace cq
