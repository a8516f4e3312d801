/*
 * Checks the forms in which a range of cells goes onto the clipboard: plain text, HTML markup and
 * the program's own form. The tests share one sample table. Text and the own form are also read
 * back, so that a loss on either side shows as a difference, while the markup is compared with a
 * literal.
 */
#include "clipboard/RangeClipboard.h"
#include "import/TableImport.h"
#include "model/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace cq {
namespace {

using testing::Dump;
using testing::MakeTable;

// 3 x 3 cells: a block over 1,1 - 2,2 holding markup, a header cell with alignments, texts that
// plain text has to quote and blanks that a reader sees as one.
TableDocument Sample() {
    // Positions are column first, and MakeTable's cells hold their own position as text: "32"
    // below is column 3, row 2.
    TableDocument doc = MakeTable(3, 3, {GridRect{1, 1, 2, 2}});
    doc.grid.SetText(1, 1, "a &amp; <b>b</b><br>c");
    doc.grid.SetText(3, 1, "say \"hi\"");
    doc.grid.Record(3, 2).header = true;
    // The numbers show in the markup test: align 3 is written as "right", valign 1 as "top", and
    // the row alignment 2 as "center".
    doc.grid.Record(3, 2).align = 3;
    doc.grid.Record(3, 2).valign = 1;
    doc.grid.SetText(1, 3, " tab\there ");
    doc.rowAlignments[3] = 2;
    return doc;
}

OutputSettings LowerCase(HtmlForm form) {
    OutputSettings output;
    output.form = form;
    output.lowerCaseTags = true;
    return output;
}

TEST(RangeClipboard, TextIsWhatAReaderSeesQuotedAsSpreadsheetsQuote) {
    const RangeClipboard range =
        RangeForClipboard(Sample(), GridRect{1, 1, 3, 3}, LowerCase(HtmlForm::html4));
    // Cells covered by the block become empty fields, so each line still has three. The block's
    // line break and the quotation marks force quoting, with inner marks doubled, and the tab
    // inside the last row's first cell becomes a blank, as it would otherwise split the field.
    EXPECT_EQ(range.text, "\"a & b\nc\"\t\t\"say \"\"hi\"\"\"\n"
                          "\t\t32\n"
                          "tab here\t23\t33\n");
    // Spreadsheets' reading gives the same fields back.
    const ImportedTable back = ImportClipboardTable("", range.text, {}, TableDocument{});
    ASSERT_TRUE(back.table);
    // Plain text carries no bold, so the <b> is gone; the line break comes back as a tag.
    EXPECT_EQ(back.table->grid.Text(1, 1), "a &amp; b<BR>c");
    EXPECT_EQ(back.table->grid.Text(3, 1), "say \"hi\"");
    EXPECT_EQ(back.table->grid.Text(1, 3), "tab here");
}

TEST(RangeClipboard, MarkupIsTheRangeAsATableOfTheOutputsForm) {
    const TableDocument doc = Sample();
    // Covered positions write no cell, which leaves row 2 with its header cell alone. Unlike in
    // the text form, the blanks and the tab stay as stored.
    EXPECT_EQ(RangeForClipboard(doc, GridRect{1, 1, 3, 3}, LowerCase(HtmlForm::html32)).markup,
              "<table>\r\n"
              "<tr><td rowspan=\"2\" colspan=\"2\">a &amp; <b>b</b><br>c</td><td>say "
              "\"hi\"</td></tr>\r\n"
              "<tr><th align=\"right\" valign=\"top\">32</th></tr>\r\n"
              "<tr align=\"center\"><td> tab\there </td><td>23</td><td>33</td></tr>\r\n"
              "</table>\r\n");
}

// Copied, then pasted, the cells come back as they were, whatever they hold; pasted elsewhere,
// the blocks follow the place.
TEST(RangeClipboard, OwnFormPastesTheSameCells) {
    const TableDocument doc = Sample();
    // The whole table, a part that includes the block, and a part without it.
    for (const GridRect& range :
         {GridRect{1, 1, 3, 3}, GridRect{1, 1, 2, 3}, GridRect{3, 2, 3, 3}}) {
        const RangeClipboard copied = RangeForClipboard(doc, range, LowerCase(HtmlForm::html5));
        const std::optional<PastedCells> cells = CellsOfClipboard(copied.cells);
        ASSERT_TRUE(cells);
        EXPECT_FALSE(cells->textsOnly);

        TableDocument same = MakeTable(3, 3);
        // std::get throws when PlanPaste gives something other than a plan, which fails the test.
        ApplyPaste(same, std::get<PastePlan>(PlanPaste(same, range.left, range.top, *cells)),
                   *cells);
        TableDocument expected = MakeTable(3, 3);
        // The expected table is built by hand from the source's records and texts; cells outside
        // the range keep what MakeTable gave them.
        for (int r = range.top; r <= range.bottom; ++r) {
            for (int c = range.left; c <= range.right; ++c) {
                expected.grid.Record(c, r) = doc.grid.Record(c, r);
                expected.grid.SetText(c, r, doc.grid.Text(c, r));
            }
        }
        EXPECT_EQ(Dump(same), Dump(expected));
    }
    TableDocument moved = MakeTable(1, 1);
    const auto cells = CellsOfClipboard(
        RangeForClipboard(doc, GridRect{1, 1, 2, 2}, LowerCase(HtmlForm::html4)).cells);
    ApplyPaste(moved, std::get<PastePlan>(PlanPaste(moved, 2, 3, *cells)), *cells);
    // The 1 x 1 table has grown to 3 columns and 4 rows to hold a 2 x 2 block at column 2, row 3.
    // The covered cells now point to "23", the block's new place, instead of "11".
    EXPECT_EQ(testing::Picture(moved), "11  \n"
                                       "  \n"
                                       " a &amp; <b>b</b><br>c[2x2] ^23\n"
                                       " ^23 ^23\n");
    EXPECT_EQ(CheckModelInvariant(moved), "");
}

TEST(RangeClipboard, AnythingButTheOwnFormGivesNoCells) {
    const std::string cells =
        RangeForClipboard(Sample(), GridRect{1, 1, 3, 3}, LowerCase(HtmlForm::html4)).cells;
    // The own form is taken only whole: empty text, ordinary tabbed text, a copy one character
    // short and one with a character added are all refused.
    EXPECT_FALSE(CellsOfClipboard(""));
    EXPECT_FALSE(CellsOfClipboard("a\tb\n"));
    EXPECT_FALSE(CellsOfClipboard(cells.substr(0, cells.size() - 1)));
    EXPECT_FALSE(CellsOfClipboard(cells + "x"));
}

} // namespace
} // namespace cq
