/*
 * Checks how a cell's markup is split into runs of bold, italic and plain text with line breaks,
 * and which markup stays as text. Each case is parsed by Read, and Shown turns the runs into one
 * short string to compare.
 */
#include "forms/CellInline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cq {
namespace {

// A run as "text" with "*" around bold, "/" around italic and "|" for each line break before it.
std::string Shown(const CellInline& cell) {
    std::string shown;
    for (std::size_t i = 0; i < cell.RunCount(); ++i) {
        const CellInline::Run run = cell.At(i);
        shown.append(static_cast<std::size_t>(run.breaksBefore), '|');
        const std::string marks = std::string(run.bold ? "*" : "") + (run.italic ? "/" : "");
        shown += marks + std::string(run.text) + std::string(marks.rbegin(), marks.rend());
        // The plus shows where runs part: "<b>a </b>b" gives "*a*+ b", with the space moved to the
        // second run.
        if (i + 1 < cell.RunCount()) {
            shown += "+";
        }
    }
    return shown;
}

TEST(CellInline, ReadsTheMarkupThatEveryLanguageHasAndKeepsTheRest) {
    struct Case {
        std::string cell;
        std::string shown;
        // False where a tag is kept as text, such as a span or a b with attributes; a loose "<" or
        // a b left open still gives true.
        bool understood;
    };
    const std::vector<Case> cases = {
        {"", "", true},
        {"plain text", "plain text", true},
        {"  a \t\r\n b  ", "a b", true},
        {"a &amp; &lt;b&gt; &#x41;&#66; &nbsp;", "a & <b> AB \u00a0", true},
        {"&unknown; & &#; &#xZZ;", "&unknown; & &#; &#xZZ;", true},
        {"&#0; &#xD800; &#x110000;", "\ufffd \ufffd \ufffd", true},
        {"<b>bold</b> and <I>italic</I>", "*bold*+ and +/italic/", true},
        {"<strong><em>both</em></strong>", "*/both/*", true},
        {"<b>a </b>b", "*a*+ b", true},
        {"<b>a</b> <i>b</i>", "*a*+ +/b/", true},
        {"<b>a <i>b</i></b>", "*a *+*/b/*", true},
        {"one<br>two<BR/>three<br />", "one+|two+|three", true},
        {"<br><br>a<br><br>b", "||a+||b", true},
        {"<b>x<br>y</b>", "*x*+|*y*", true},
        {"</b>unopened", "</b>unopened", false},
        {"<b>open", "*open*", true},
        {"<span class=\"x\">kept</span>", "<span class=\"x\">kept</span>", false},
        {"<b class=\"x\">b</b>", "<b class=\"x\">b</b>", false},
        {"a < b > c <3", "a < b > c <3", true},
        {"<unclosed", "<unclosed", true},
    };
    // One object serves all cases, so each Read must drop the runs of the cell before.
    CellInline cell;
    for (const Case& c : cases) {
        EXPECT_EQ(cell.Read(c.cell), c.understood) << c.cell;
        EXPECT_EQ(Shown(cell), c.shown) << c.cell;
    }
    cell.Read("a<br>b <b>c</b>");
    EXPECT_EQ(cell.PlainText(), "a\nb c");
}

} // namespace
} // namespace cq
