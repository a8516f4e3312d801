/*
 * Tests the check for faulty markup in cell texts at two levels. CheckCellMarkup takes one text
 * and gives its first fault or nothing; CellMarkupFaults is tied to a TableEditor and answers
 * which cells are faulty as the table changes. The second test is one running sequence, where
 * every expectation depends on the edits before it.
 */
#include "import/CellMarkupCheck.h"
#include "model/CellMerge.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using Kind = MarkupFaultKind;

// A fault holds its kind, the element name in lower case or an empty name, and the offset from 0
// where the faulty construct starts. In the crossed b and i case the end tag of b arrives while i
// is open, so i is reported at offset 3. A slash in a b tag does not close it.
TEST(CellMarkupCheck, FirstFaultOfACellText) {
    const struct {
        std::string_view text;
        std::optional<MarkupFault> fault;
    } cases[] = {
        {"", std::nullopt},
        {"plain text, 1 > 0", std::nullopt},
        {"a &amp; b &#38; &#x26; &Auml;", std::nullopt},
        {"<b>bold</b><br><I>it</i><img src=\"a>b.png\" alt='x'>", std::nullopt},
        {"<!-- <b> & --> <span class=x>s</span>", std::nullopt},
        {"<script>if (a < b && c) x = '</b>';</SCRIPT>", std::nullopt},
        {"<table><tr><td>nested</td></tr></table>", std::nullopt},
        {"<my-widget>custom</my-widget>", std::nullopt},
        {"Q&A", MarkupFault{Kind::strayAmpersand, "", 1}},
        {"&amp", MarkupFault{Kind::strayAmpersand, "", 0}},
        {"a & b", MarkupFault{Kind::strayAmpersand, "", 2}},
        {"&#;", MarkupFault{Kind::strayAmpersand, "", 0}},
        {"a<b", MarkupFault{Kind::strayLessThan, "", 1}},
        {"1 < 2", MarkupFault{Kind::strayLessThan, "", 2}},
        {"x </ y", MarkupFault{Kind::strayLessThan, "", 2}},
        {"<beta>", MarkupFault{Kind::unknownElement, "beta", 0}},
        {"ok <Beta>x</Beta>", MarkupFault{Kind::unknownElement, "beta", 3}},
        {"<b>open", MarkupFault{Kind::unclosedElement, "b", 0}},
        {"<b><i>x</b></i>", MarkupFault{Kind::unclosedElement, "i", 3}},
        {"<b/>x", MarkupFault{Kind::unclosedElement, "b", 0}},
        {"<script>x", MarkupFault{Kind::unclosedElement, "script", 0}},
        {"x</b>", MarkupFault{Kind::endTagWithoutStart, "b", 1}},
        {"<br></br>", MarkupFault{Kind::endTagWithoutStart, "br", 4}},
        {"a <!-- b", MarkupFault{Kind::unclosedComment, "", 2}},
        {"Q&A <beta> a<b", MarkupFault{Kind::strayAmpersand, "", 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckCellMarkup(c.text), c.fault) << c.text;
    }
}

// The faulty cells follow every change: texts, joins (a covered cell is not written), rows and
// columns put in, taken out and moved, undo, and a new table.
TableStart StartOf(int columns, int rows) {
    TableStart start;
    start.columns = columns;
    start.rows = rows;
    return start;
}

TEST(CellMarkupCheck, FaultyCellsFollowTheTable) {
    TableEditor editor;
    editor.NewTable(StartOf(3, 3));
    // Made once, before any edit, and queried to the end, so each later answer shows that it has
    // kept up with the editor.
    const CellMarkupFaults faults(editor);
    EXPECT_EQ(faults.Count(), 0u);
    EXPECT_EQ(faults.First(), std::nullopt);
    {
        // The braces end the unit before the queries run, and each unit is later taken back by one
        // Undo.
        const EditUnit unit(editor, "入力");
        editor.SetCellText(2, 2, "a<b");
        editor.SetCellText(3, 3, "<b>x");
    }
    EXPECT_EQ(faults.Count(), 2u);
    EXPECT_TRUE(faults.Faulty(2, 2));
    ASSERT_TRUE(faults.First());
    EXPECT_EQ(faults.First()->col, 2);
    EXPECT_EQ(faults.First()->fault.kind, Kind::strayLessThan);
    EXPECT_EQ(faults.FirstIn(GridRect{3, 1, 3, 3})->row, 3);
    EXPECT_EQ(faults.FirstIn(GridRect{1, 1, 1, 3}), std::nullopt);
    {
        const EditUnit unit(editor, "行挿入");
        // Pushes the faulty cells down a row, from (2, 2) to (2, 3) and from (3, 3) to (3, 4).
        editor.InsertRows(1, 1);
    }
    EXPECT_TRUE(faults.Faulty(2, 3)) << "moved down with its row";
    EXPECT_FALSE(faults.Faulty(2, 2));
    {
        const EditUnit unit(editor, "連結");
        // Joins columns 1 and 2 of row 3 with (1, 3) as the origin, which leaves (3, 4) as the one
        // fault counted.
        editor.JoinCells(GridRect{1, 3, 2, 3});
    }
    EXPECT_FALSE(faults.Faulty(2, 3)) << "covered, so not written";
    EXPECT_EQ(faults.Count(), 1u);
    // The first Undo splits the block and the second removes the inserted row, which brings both
    // faults back to where they were typed.
    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(faults.Faulty(2, 2));
    EXPECT_EQ(faults.Count(), 2u);
    editor.NewTable(StartOf(2, 2));
    EXPECT_EQ(faults.Count(), 0u);
}

} // namespace
} // namespace cq
