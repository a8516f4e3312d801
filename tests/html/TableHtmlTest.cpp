/*
 * Compares the markup that BuildTableMarkup and AppendRowMarkup write with expected text, byte for
 * byte, line ends included. Tests start from WorkedExample or MakeTable, change fields of that
 * document, and pass it twice to BuildTableMarkup, once as the table and once as its output
 * settings. The first tests cover the order of the parts, the attributes and the HTML 3.2 form;
 * later ones cover merged cells, row counts out of range and long texts. The last one reuses a
 * single MarkupBuffer across tables of different shapes, so the order of its calls is part of what
 * it tests.
 */
#include "html/TableHtml.h"
#include "HtmlTestSupport.h"
#include "model/Alignment.h"

#include <gtest/gtest.h>

#include <functional>

namespace cq {
namespace {

using testing::Lines;
using testing::MakeTable;
using testing::SampleTable;
using testing::WorkedExample;

// The foot comes out ahead of the body, so the rows appear as A B, E F, C D although the grid
// holds them as A B, C D, E F.
TEST(TableHtml, WorkedExample) {
    const SampleTable example = WorkedExample();
    const std::string text = BuildTableMarkup(example, example);
    EXPECT_EQ(text,
              Lines({"<table border=\"1\">", "<caption>T</caption>", "<col><col align=\"center\">",
                     "<thead>", "<tr><td>A</td><td>B</td></tr>", "</thead>", "<tfoot>",
                     "<tr><td>E</td><td>F</td></tr>", "</tfoot>", "<tbody>",
                     "<tr><td>C</td><td>D</td></tr>", "</tbody>", "</table>"}));
    // The thirteen lines hold 203 visible bytes and each ends in CR LF, the last included: 203 +
    // 26 = 229.
    EXPECT_EQ(text.size(), 229u);
}

TEST(TableHtml, VariantsOfTheWorkedExample) {
    // Each change edits a fresh worked example, and the whole markup is compared, so a change that
    // disturbs an unrelated part fails as well.
    struct Case {
        const char* what;
        std::function<void(SampleTable&)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"upper case; the caption text keeps its case",
         [](SampleTable& d) {
             // Upper case reaches tag names, attribute names and keyword values such as CENTER.
             // The caption is set to a lower-case t because the original T could not show whether
             // texts are converted too.
             d.lowerCaseTags = false;
             d.caption = "t";
         },
         Lines({"<TABLE BORDER=\"1\">", "<CAPTION>t</CAPTION>", "<COL><COL ALIGN=\"CENTER\">",
                "<THEAD>", "<TR><TD>A</TD><TD>B</TD></TR>", "</THEAD>", "<TFOOT>",
                "<TR><TD>E</TD><TD>F</TD></TR>", "</TFOOT>", "<TBODY>",
                "<TR><TD>C</TD><TD>D</TD></TR>", "</TBODY>", "</TABLE>"})},
        {"multi-line layout", [](SampleTable& d) { d.oneLineRows = false; },
         Lines({"<table border=\"1\">",
                "<caption>T</caption>",
                "<col><col align=\"center\">",
                "<thead>",
                "<tr>",
                "<td>A</td>",
                "<td>B</td>",
                "</tr>",
                "</thead>",
                "<tfoot>",
                "<tr>",
                "<td>E</td>",
                "<td>F</td>",
                "</tr>",
                "</tfoot>",
                "<tbody>",
                "<tr>",
                "<td>C</td>",
                "<td>D</td>",
                "</tr>",
                "</tbody>",
                "</table>"})},
        {"both counts 0: every row in the body, no empty caption line",
         [](SampleTable& d) {
             // With no header or footer rows their section tags disappear as well, while the tbody
             // tags stay around all three rows.
             d.headerRows = 0;
             d.footerRows = 0;
             d.caption.clear();
         },
         Lines({"<table border=\"1\">", "<col><col align=\"center\">", "<tbody>",
                "<tr><td>A</td><td>B</td></tr>", "<tr><td>C</td><td>D</td></tr>",
                "<tr><td>E</td><td>F</td></tr>", "</tbody>", "</table>"})},
        {"counts filling the data rows leave the body empty",
         [](SampleTable& d) { d.headerRows = 2; },
         Lines({"<table border=\"1\">", "<caption>T</caption>", "<col><col align=\"center\">",
                "<thead>", "<tr><td>A</td><td>B</td></tr>", "<tr><td>C</td><td>D</td></tr>",
                "</thead>", "<tfoot>", "<tr><td>E</td><td>F</td></tr>", "</tfoot>", "<tbody>",
                "</tbody>", "</table>"})},
        {"row alignment on the row start tag only",
         [](SampleTable& d) {
             // Index 2 is the grid row counted from 1, here C D, the one body row. The pair (1, 3)
             // packs left and bottom, which must appear on the tr and not again on its cells.
             // Clearing the column's alignment leaves a bare second col, so the row's align is the
             // one alignment in the text.
             d.rowAlignments[2] = PackAlignPair(1, 3);
             d.columnAlignments[2] = 0;
         },
         Lines({"<table border=\"1\">", "<caption>T</caption>", "<col><col>", "<thead>",
                "<tr><td>A</td><td>B</td></tr>", "</thead>", "<tfoot>",
                "<tr><td>E</td><td>F</td></tr>", "</tfoot>", "<tbody>",
                "<tr align=\"left\" valign=\"bottom\"><td>C</td><td>D</td></tr>", "</tbody>",
                "</table>"})},
    };
    for (const Case& c : cases) {
        // Built anew for every case, since a change such as cleared counts would otherwise carry
        // over into the cases after it.
        SampleTable doc = WorkedExample();
        c.change(doc);
        EXPECT_EQ(BuildTableMarkup(doc, doc), c.expected) << c.what;
    }
}

TEST(TableHtml, StartLineAttributes) {
    struct Case {
        std::function<void(SampleTable&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {[](SampleTable&) {}, "<table>"},
        {[](SampleTable& d) {
             // Of the special characters in the summary, just the double quote is escaped, as it
             // would end the attribute value; the ampersand and the angle brackets go out
             // unchanged. The expected text also fixes the attribute order: summary, border,
             // width, frame, rules.
             d.summary = "S & <b>\"";
             d.border = 12;
             d.width = "50%";
             d.frame = 8;
             d.rules = 5;
         },
         "<table summary=\"S & <b>&quot;\" border=\"12\" width=\"50%\" frame=\"box\" "
         "rules=\"all\">"},
        {[](SampleTable& d) {
             d.lowerCaseTags = false;
             d.summary = "sum";
             d.width = "100px";
             // Frame and rules are codes counted from 1, so 1 gives VOID and NONE, which are
             // written out like any other value. The border is left unset here and yields no
             // attribute.
             d.frame = 1;
             d.rules = 1;
         },
         "<TABLE SUMMARY=\"sum\" WIDTH=\"100px\" FRAME=\"VOID\" RULES=\"NONE\">"},
        {[](SampleTable& d) {
             // Values out of range drop their attribute instead of being clamped: a negative
             // border, and codes one above the 8 and 5 that the second case writes.
             d.border = -3;
             d.frame = 9;
             d.rules = 6;
         },
         "<table>"},
    };
    for (const Case& c : cases) {
        SampleTable doc = MakeTable(1, 1, {"x"});
        c.change(doc);
        const std::string text = BuildTableMarkup(doc, doc);
        // Cuts the text before its first CR LF, so that the rows and sections below the start tag
        // play no part.
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.expected);
    }
}

TEST(TableHtml, Html32FormIgnoresTheHtml4Fields) {
    SampleTable doc = MakeTable(2, 2, {"a", "b", "c", "d"});
    doc.form = HtmlForm::html32;
    doc.border = 2;
    doc.width = "80%";
    const std::string expected =
        Lines({"<table border=\"2\" width=\"80%\">", "<tr><td>a</td><td>b</td></tr>",
               "<tr><td>c</td><td>d</td></tr>", "</table>"});
    // The plain result has to be right first; the second comparison then shows that the fields set
    // below add nothing to it.
    ASSERT_EQ(BuildTableMarkup(doc, doc), expected);

    // Each of these would show in the HTML 4 form: a caption line, start tag attributes, thead and
    // tfoot, an aligned col. Border and width are absent from the list because this form does
    // write them.
    doc.caption = "cap";
    doc.summary = "sum";
    doc.frame = 8;
    doc.rules = 5;
    doc.headerRows = 1;
    doc.footerRows = 1;
    doc.columnAlignments[1] = PackAlignPair(3, 3);
    EXPECT_EQ(BuildTableMarkup(doc, doc), expected);
}

// A 3 x 3 block at (1, 1) in a 4 x 3 table, so that rows 2 and 3 are covered but for their
// last cell, and a second table whose middle row is covered whole.
TEST(TableHtml, CoveredCellsLeaveRowsShorter) {
    // The texts fill rows of four, so o is at (1, 1), p, q and r are in column 4, and the
    // bracketed text lands at (1, 2). That cell becomes covered below, and its text must not reach
    // the markup.
    SampleTable doc = MakeTable(4, 3, {"o", "", "", "p", "[連結]", "", "", "q", "", "", "", "r"});
    // The record makes a header cell with alignment code 2 and no vertical alignment, which comes
    // out as a th with align center after its rowspan and colspan.
    doc.grid.Record(1, 1) = {MergeRole::origin, true, 2, 0, 3, 3};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            if (r != 1 || c != 1) {
                // A covered slot writes no cell at all, not even an empty one, because the
                // origin's spans already fill it. Rows 2 and 3 therefore hold a single td each,
                // while the col line still counts four columns.
                doc.grid.Record(c, r) = {MergeRole::covered, false, 0, 0, 1, 1};
            }
        }
    }
    EXPECT_EQ(BuildTableMarkup(doc, doc),
              Lines({"<table>", "<col><col><col><col>", "<tbody>",
                     "<tr><th rowspan=\"3\" colspan=\"3\" align=\"center\">o</th><td>p</td></tr>",
                     "<tr><td>q</td></tr>", "<tr><td>r</td></tr>", "</tbody>", "</table>"}));

    doc.oneLineRows = false;
    EXPECT_EQ(BuildTableMarkup(doc, doc),
              Lines({"<table>", "<col><col><col><col>", "<tbody>", "<tr>",
                     "<th rowspan=\"3\" colspan=\"3\" align=\"center\">o</th>", "<td>p</td>",
                     "</tr>", "<tr>", "<td>q</td>", "</tr>", "<tr>", "<td>r</td>", "</tr>",
                     "</tbody>", "</table>"}));

    SampleTable whole = MakeTable(2, 3, {"a", "b", "", "", "e", "f"});
    whole.grid.Record(1, 1) = {MergeRole::origin, false, 0, 0, 2, 2};
    // The element type of the list is deduced from the first entry, so that one has to name
    // std::pair; the others convert to it.
    for (auto [c, r] : {std::pair{2, 1}, {1, 2}, {2, 2}}) {
        whole.grid.Record(c, r) = {MergeRole::covered, false, 0, 0, 1, 1};
    }
    std::string lines;
    // Row 2 has no cell left to write but still needs its tr, since the rowspan of 2 above counts
    // on that row. The text b at (2, 1) is covered and is missing from row 1 in the same way.
    AppendRowMarkup(whole, lines, 2, whole.lowerCaseTags);
    whole.oneLineRows = false;
    AppendRowMarkup(whole, lines, 2, whole.lowerCaseTags);
    AppendRowMarkup(whole, lines, 1, whole.lowerCaseTags);
    EXPECT_EQ(lines, Lines({"<tr></tr>", "<tr>", "</tr>", "<tr>",
                            "<td rowspan=\"2\" colspan=\"2\">a</td>", "</tr>"}));
}

// Counts that reach past the data rows: the head takes at most every row, the foot at most
// what the head leaves, and every row is written once.
TEST(TableHtml, CountsBeyondTheDataRows) {
    struct Case {
        int header;
        int footer;
        std::string expected;
    };
    const std::string start = Lines({"<table>", "<col>"});
    const std::string r1 = "<tr><td>1</td></tr>\r\n";
    const std::string r2 = "<tr><td>2</td></tr>\r\n";
    const std::string r3 = "<tr><td>3</td></tr>\r\n";
    const std::string end = Lines({"</table>"});
    const std::string head = "<thead>\r\n", headEnd = "</thead>\r\n";
    const std::string foot = "<tfoot>\r\n", footEnd = "</tfoot>\r\n";
    const std::string body = "<tbody>\r\n", bodyEnd = "</tbody>\r\n";
    // With three data rows, counts of 2 and 2 give the head rows 1 and 2 and the foot 3 - 2 = 1
    // row, row 3. A section left without rows loses its tags, as the foot does for 3 and 1, but
    // the tbody tags are written even when empty. Negative counts act as 0.
    const Case cases[] = {
        {5, 0, start + head + r1 + r2 + r3 + headEnd + body + bodyEnd + end},
        {0, 7, start + foot + r1 + r2 + r3 + footEnd + body + bodyEnd + end},
        {2, 2, start + head + r1 + r2 + headEnd + foot + r3 + footEnd + body + bodyEnd + end},
        {3, 1, start + head + r1 + r2 + r3 + headEnd + body + bodyEnd + end},
        {1000000, 1000000, start + head + r1 + r2 + r3 + headEnd + body + bodyEnd + end},
        {-2, -1, start + body + r1 + r2 + r3 + bodyEnd + end},
        {1, 1, start + head + r1 + headEnd + foot + r3 + footEnd + body + r2 + bodyEnd + end},
    };
    for (const Case& c : cases) {
        SampleTable doc = MakeTable(1, 3, {"1", "2", "3"});
        doc.headerRows = c.header;
        doc.footerRows = c.footer;
        EXPECT_EQ(BuildTableMarkup(doc, doc), c.expected) << c.header << " " << c.footer;
    }
}

// Rows far longer than the first, merged and aligned cells: the text outgrows the room set
// aside for it and must still come out whole.
TEST(TableHtml, TextLongerThanItsEstimate) {
    SampleTable doc = MakeTable(3, 40, {});
    std::string expected = Lines({"<table>", "<col><col><col>", "<tbody>"});
    for (int r = 1; r <= 40; ++r) {
        expected += "<tr>";
        for (int c = 1; c <= 3; ++c) {
            // Row 1 is empty and row r holds 37 * r letters per cell, up to 1480 in row 40, so the
            // first row says little about the size of the rest. Each column repeats its own
            // letter, b, c or d, which makes a misplaced text visible.
            const std::string text =
                r == 1 ? "" : std::string(static_cast<std::size_t>(r * 37), 'a' + c);
            doc.grid.SetText(c, r, text);
            doc.grid.Record(c, r).align = 4;
            doc.grid.Record(c, r).valign = 4;
            expected += "<td align=\"justify\" valign=\"baseline\">" + text + "</td>";
        }
        expected += "</tr>\r\n";
    }
    expected += Lines({"</tbody>", "</table>"});
    EXPECT_EQ(BuildTableMarkup(doc, doc), expected);
}

TEST(TableHtml, AddRowHtmlAppendsToWhatIsThere) {
    const SampleTable doc = MakeTable(2, 1, {"x", "y"});
    // Text already in the string must survive, and the second call must add after the first
    // instead of starting over.
    std::string lines = "before\r\n";
    AppendRowMarkup(doc, lines, 1, doc.lowerCaseTags);
    AppendRowMarkup(doc, lines, 1, doc.lowerCaseTags);
    EXPECT_EQ(lines,
              Lines({"before", "<tr><td>x</td><td>y</td></tr>", "<tr><td>x</td><td>y</td></tr>"}));
}

// One buffer takes a table with a text of every length up to 40 bytes in each row, plain and
// aligned, in either layout; then a table whose rows grow past the room its first row suggests;
// then a smaller table, of which nothing earlier may remain.
TEST(TableHtml, BuildsIntoOneBufferOverAndOverAgain) {
    // Column c holds c - 1 letters, so 41 columns are needed to cover the lengths 0 to 40.
    constexpr int kLongest = 40;
    SampleTable lengths = MakeTable(kLongest + 1, 2, {});
    std::string plainRow = "<tr>";
    std::string alignedRow = "<tr>";
    for (int c = 1; c <= kLongest + 1; ++c) {
        std::string text;
        for (int i = 0; i < c - 1; ++i) {
            // The first letter moves on with the column: column 2 holds c, column 3 holds de.
            // Bytes taken from a neighbouring cell or shifted by one would thus differ from the
            // expected ones.
            text += static_cast<char>('a' + (c + i) % 26);
        }
        lengths.grid.SetText(c, 1, text);
        lengths.grid.SetText(c, 2, text);
        lengths.grid.Record(c, 2).align = 3;
        plainRow += "<td>" + text + "</td>";
        alignedRow += "<td align=\"right\">" + text + "</td>";
    }
    std::string colLine;
    for (int c = 0; c <= kLongest; ++c) {
        colLine += "<col>";
    }
    const std::string expected = Lines({"<table>", colLine, "<tbody>", plainRow + "</tr>",
                                        alignedRow + "</tr>", "</tbody>", "</table>"});

    SampleTable growing = MakeTable(2, 3, {"", "", "", "", std::string(4000, 'x'), "y"});
    const SampleTable small = MakeTable(1, 1, {"z"});
    // Shared by all the buffered calls below; each result is compared before the next call builds
    // into the buffer.
    MarkupBuffer buffer;
    EXPECT_EQ(BuildTableMarkup(lengths, lengths, buffer), expected);
    lengths.oneLineRows = false;
    // The expected text above is for the one-line layout, so this one is checked against the
    // overload that takes no buffer.
    EXPECT_EQ(BuildTableMarkup(lengths, lengths, buffer), BuildTableMarkup(lengths, lengths));
    EXPECT_EQ(BuildTableMarkup(growing, growing, buffer),
              Lines({"<table>", "<col><col>", "<tbody>", "<tr><td></td><td></td></tr>",
                     "<tr><td></td><td></td></tr>",
                     "<tr><td>" + std::string(4000, 'x') + "</td><td>y</td></tr>", "</tbody>",
                     "</table>"}));
    EXPECT_EQ(
        BuildTableMarkup(small, small, buffer),
        Lines({"<table>", "<col>", "<tbody>", "<tr><td>z</td></tr>", "</tbody>", "</table>"}));
}

} // namespace
} // namespace cq
