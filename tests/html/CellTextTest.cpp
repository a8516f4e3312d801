/*
 * Checks how cell text is made from pasted markup, which keeps its tags and entities, and from
 * plain text, which is escaped.
 */
#include "html/CellText.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(CellText, MarkupKeepsEveryByteButLineBreaks) {
    // CR LF counts as one break, so one space; two LF give two.
    EXPECT_EQ(CellTextFromMarkup("a\r\nb\rc\nd\n\ne"), "a b c d  e");
    EXPECT_EQ(CellTextFromMarkup(" <b>&amp;</b>\t表 "), " <b>&amp;</b>\t表 ");
}

TEST(CellText, PlainTextIsEscapedAndBreaksBecomeLineBreakTags) {
    EXPECT_EQ(CellTextFromPlainText("a & b < c > d", true), "a &amp; b &lt; c &gt; d");
    EXPECT_EQ(CellTextFromPlainText("one\r\ntwo\rthree\nfour", true),
              "one<br>two<br>three<br>four");
    EXPECT_EQ(CellTextFromPlainText("x\ny", false), "x<BR>y");
    EXPECT_EQ(CellTextFromPlainText("&amp; \"q\" 表", true), "&amp;amp; \"q\" 表");
}

} // namespace
} // namespace cq
