/*
 * Verifies what the editor adds to the model: calls to listeners, units that become history steps,
 * undo and redo with selections, and the saved state. Most changes run inside a unit. While it is
 * open, the listeners hear the ranges that change; when it closes, it leaves one step if anything
 * changed, and the history and modified calls follow. A large table of cases compares each editor
 * operation with the model's function applied to a copy. The other tests follow a few commands
 * through nested units, undo, saving, replacement and a new table.
 */
#include "model/TableEditor.h"
#include "TableFixture.h"
#include "model/CellRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cq {
namespace {

// Writes down every call it hears, each with the table's shape (data columns x data rows) as
// the call sees it, so that "about to" calls are seen to come before the change and their
// partners after it.
class RecordingListener final : public TableListener {
public:
    // The listener reads the table through this reference whenever it notes the shape, so the
    // editor must exist for as long as calls come in. Adding it to the editor and removing it is
    // left to the test.
    explicit RecordingListener(const TableEditor& editor) : editor_(editor) {}

    // The name is copied into the entry, because a string_view does not keep its characters alive.
    // Begin and end are noted without a shape, like the history and modified calls.
    void UnitBegun(std::string_view name) override {
        calls.push_back("begin " + std::string(name));
    }
    void UnitEnded() override { calls.push_back("end"); }
    // A question mark in the label stands for an announcement before the change. An append to 3 x
    // 4 cells reads "rows insert? 5 5 [3x4]" and then "rows inserted 5 5 [3x5]".
    void RowsAboutToBeInserted(int first, int last) override { Add("rows insert?", first, last); }
    void RowsInserted(int first, int last) override { Add("rows inserted", first, last); }
    void RowsAboutToBeRemoved(int first, int last) override { Add("rows remove?", first, last); }
    void RowsRemoved(int first, int last) override { Add("rows removed", first, last); }
    void ColumnsAboutToBeInserted(int first, int last) override {
        Add("cols insert?", first, last);
    }
    void ColumnsInserted(int first, int last) override { Add("cols inserted", first, last); }
    void ColumnsAboutToBeRemoved(int first, int last) override { Add("cols remove?", first, last); }
    void ColumnsRemoved(int first, int last) override { Add("cols removed", first, last); }
    void RowAboutToBeMoved(int from, int to) override { Add("row move?", from, to); }
    void RowMoved(int from, int to) override { Add("row moved", from, to); }
    void ColumnAboutToBeMoved(int from, int to) override { Add("col move?", from, to); }
    void ColumnMoved(int from, int to) override { Add("col moved", from, to); }
    // Add takes two numbers, so the upper left corner goes into the label: the rectangle 2,3 - 3,4
    // is noted as "cells 2,3 3 4 [3x4]".
    void CellsChanged(const GridRect& cells) override {
        Add("cells " + std::to_string(cells.left) + "," + std::to_string(cells.top), cells.right,
            cells.bottom);
    }
    void RowAlignmentsChanged(int first, int last) override { Add("row aligns", first, last); }
    void ColumnAlignmentsChanged(int first, int last) override { Add("col aligns", first, last); }
    void TableAttributesChanged() override { calls.push_back("attributes" + Shape()); }
    void AboutToReset() override { calls.push_back("reset?" + Shape()); }
    void Reset() override { calls.push_back("reset" + Shape()); }
    void HistoryChanged() override { calls.push_back("history"); }
    void ModifiedChanged(bool modified) override {
        calls.push_back(modified ? "modified" : "unmodified");
    }

    // Public so that a test can clear it between two phases and compare only the calls of the
    // second.
    std::vector<std::string> calls;

private:
    // Read from the live document at the moment of the call. Cached counts would lose the
    // difference between a call before a change and one after it.
    std::string Shape() const {
        const TableDocument& doc = editor_.Document();
        return " [" + std::to_string(doc.DataColCount()) + "x" +
               std::to_string(doc.DataRowCount()) + "]";
    }
    void Add(const std::string& what, int a, int b) {
        calls.push_back(what + " " + std::to_string(a) + " " + std::to_string(b) + Shape());
    }

    const TableEditor& editor_;
};

// Every record, text, alignment entry and table-wide field.
void ExpectSameDocument(const TableDocument& actual, const TableDocument& expected,
                        const std::string& what) {
    // The picture comes first because it gives the most readable failure. The sizes are asserted
    // next, since the loops below read both grids by the same indices; a failed ASSERT leaves only
    // this helper and the calling test goes on.
    EXPECT_EQ(testing::Picture(actual), testing::Picture(expected)) << what;
    ASSERT_EQ(actual.grid.ColCount(), expected.grid.ColCount()) << what;
    ASSERT_EQ(actual.grid.RowCount(), expected.grid.RowCount()) << what;
    for (int r = 1; r < actual.grid.RowCount(); ++r) {
        for (int c = 1; c < actual.grid.ColCount(); ++c) {
            EXPECT_EQ(actual.grid.Record(c, r), expected.grid.Record(c, r))
                << what << " at " << c << "," << r;
        }
    }
    EXPECT_EQ(actual.columnAlignments, expected.columnAlignments) << what;
    EXPECT_EQ(actual.rowAlignments, expected.rowAlignments) << what;
    // The casts limit the comparison to the table-wide base part of the document.
    EXPECT_EQ(static_cast<const TableAttributes&>(actual),
              static_cast<const TableAttributes&>(expected))
        << what;
    EXPECT_EQ(CheckModelInvariant(actual), "") << what;
}

// 3 x 4 data cells with the texts of TableFixture, a block over columns 2 to 3 and rows 3 to 4,
// and two header and two footer rows.
void Prepare(TableEditor& editor) {
    // The tests build on the history left here: a new table without steps, followed by a single
    // step called prepare.
    TableStart start;
    start.columns = 3;
    start.rows = 4;
    editor.NewTable(start);
    const EditUnit unit(editor, "prepare");
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // Texts name their place, so 23 is column 2, row 3. They have to be written before the
            // join, because a covered cell refuses text.
            editor.SetCellText(c, r, std::to_string(c) + std::to_string(r));
        }
    }
    ASSERT_TRUE(editor.JoinCells(GridRect{2, 3, 3, 4}));
    // Two header and two footer rows take up all four rows. Cases that insert or delete rows
    // therefore change a count as well, which is why they expect a call for the attributes.
    TableAttributes counts;
    counts.headerRows = 2;
    counts.footerRows = 2;
    editor.SetTableAttributes(counts);
}

// Each operation makes the change of the model's operation of the same name, and the listener
// is told exactly the rows, columns or cells that changed, inside the command's unit.
TEST(TableEditor, EachOperationTellsExactlyWhatChanged) {
    TableAttributes attributes;
    attributes.caption = "表";
    attributes.border = 2;
    struct Case {
        const char* what;
        // Runs the operation and also checks what it returns, for refusals too.
        std::function<void(TableEditor&)> edit;
        // Gives the expected table by calling the model directly on a copy; it does nothing where
        // the editor must refuse.
        std::function<void(TableDocument&)> model;
        std::vector<std::string> calls; // between "begin" and "end"
        // What its undo tells between "begin 命令" and "end"; none when it made no step.
        std::vector<std::string> undone;
    };
    const GridRect one{1, 1, 1, 1};
    // 3 x 3 cells put over the whole block at 2,3, so that the table grows by a column and a row.
    PastedCells pasted;
    pasted.cells.Reset(4, 4);
    pasted.cells.SetText(3, 3, "p");
    const auto paste = [&](TableDocument& d) {
        ApplyPaste(d, std::get<PastePlan>(PlanPaste(d, 2, 3, pasted)), pasted);
    };
    // Two cells side by side and two one above the other, for pastes that are refused.
    PastedCells wide;
    // Two columns and one row of data, and below one column and two rows.
    wide.cells.Reset(3, 2);
    PastedCells tall;
    tall.cells.Reset(2, 3);
    const auto refusal = [](const std::variant<PastePlan, PasteRefusal>& made) {
        const auto* refused = std::get_if<PasteRefusal>(&made);
        // A paste that was made after all turns into an empty optional, so the comparison fails
        // with a message where std::get would throw.
        return refused ? std::optional(*refused) : std::nullopt;
    };
    const Case cases[] = {
        {"cell text",
         [](TableEditor& e) { EXPECT_TRUE(e.SetCellText(1, 2, "x")); },
         [](TableDocument& d) { d.grid.SetText(1, 2, "x"); },
         {"cells 1,2 1 2 [3x4]"},
         {"cells 1,2 1 2 [3x4]"}},
        {"no text in a covered cell",
         [](TableEditor& e) { EXPECT_FALSE(e.SetCellText(3, 4, "x")); },
         [](TableDocument&) {},
         {},
         {}},
        // One change over the cells of two rows, the covered cell and the unchanged text passed
        // over; its undo gives back every text.
        {"texts of many cells",
         [](TableEditor& e) {
             // The result is the smallest rectangle around the cells that really changed, which
             // are 3,1 and 1,1 and 1,2. Cell 2,2 lies within it although its text stayed the same,
             // and the covered 3,4 does not stretch it.
             EXPECT_EQ(
                 e.SetCellTexts({{3, 1, "a"}, {3, 4, "b"}, {1, 1, "c"}, {2, 2, "22"}, {1, 2, "d"}}),
                 (GridRect{1, 1, 3, 2}));
         },
         [](TableDocument& d) {
             d.grid.SetText(3, 1, "a");
             d.grid.SetText(1, 1, "c");
             d.grid.SetText(1, 2, "d");
         },
         {"cells 1,1 3 2 [3x4]"},
         {"cells 1,1 3 2 [3x4]"}},
        {"texts of many cells that change nothing",
         [](TableEditor& e) {
             EXPECT_FALSE(e.SetCellTexts({{3, 4, "b"}, {2, 2, "22"}}));
         },
         [](TableDocument&) {},
         {},
         {}},
        {"join",
         [](TableEditor& e) {
             EXPECT_TRUE(e.JoinCells(GridRect{1, 1, 3, 2}));
         },
         [](TableDocument& d) {
             JoinCells(d, GridRect{1, 1, 3, 2});
         },
         {"cells 1,1 3 2 [3x4]"},
         {"cells 1,1 3 2 [3x4]"}},
        {"join refused over a block",
         [](TableEditor& e) {
             // The rectangle takes in cell 2,3 but not the rest of the block at 2,3 - 3,4.
             EXPECT_FALSE(e.JoinCells(GridRect{1, 2, 2, 3}));
         },
         [](TableDocument&) {},
         {},
         {}},
        {"unjoin",
         [](TableEditor& e) {
             // Pointing at the block's first cell is enough to undo the join, and the call then
             // names all the cells of the block.
             EXPECT_TRUE(e.UnjoinCells(GridRect{2, 3, 2, 3}));
         },
         [](TableDocument& d) {
             UnjoinCells(d, GridRect{2, 3, 2, 3});
         },
         {"cells 2,3 3 4 [3x4]"},
         {"cells 2,3 3 4 [3x4]"}},
        {"unjoin refused on a plain cell",
         [](TableEditor& e) { EXPECT_FALSE(e.UnjoinCells({})); },
         [](TableDocument&) {},
         {},
         {}},
        {"unjoin all",
         [](TableEditor& e) { EXPECT_TRUE(e.UnjoinAllCells()); },
         [](TableDocument& d) { UnjoinAllCells(d); },
         {"cells 2,3 3 4 [3x4]"},
         {"cells 2,3 3 4 [3x4]"}},
        {"append row",
         [](TableEditor& e) { EXPECT_EQ(e.AppendRow(), 5); },
         [](TableDocument& d) { AppendRow(d); },
         {"rows insert? 5 5 [3x4]", "rows inserted 5 5 [3x5]"},
         {"rows remove? 5 5 [3x5]", "rows removed 5 5 [3x4]"}},
        {"append column",
         [](TableEditor& e) { EXPECT_EQ(e.AppendColumn(), 4); },
         [](TableDocument& d) { AppendColumn(d); },
         {"cols insert? 4 4 [3x4]", "cols inserted 4 4 [4x4]"},
         {"cols remove? 4 4 [4x4]", "cols removed 4 4 [3x4]"}},
        {"delete the last row, shrinking the block and the footer count",
         [&](TableEditor& e) { EXPECT_EQ(e.DeleteLastRow(one)->selection, one); },
         [&](TableDocument& d) { DeleteLastRow(d, one); },
         {"rows remove? 4 4 [3x4]", "rows removed 4 4 [3x3]", "cells 2,3 2 3 [3x3]",
          "attributes [3x3]"},
         {"attributes [3x3]", "rows insert? 4 4 [3x3]", "rows inserted 4 4 [3x4]",
          "cells 2,3 3 4 [3x4]"}},
        {"delete the last column, shrinking the block",
         [&](TableEditor& e) { EXPECT_TRUE(e.DeleteLastColumn(one)); },
         [&](TableDocument& d) { DeleteLastColumn(d, one); },
         {"cols remove? 3 3 [3x4]", "cols removed 3 3 [2x4]", "cells 2,3 2 3 [2x4]"},
         {"cols insert? 3 3 [2x4]", "cols inserted 3 3 [3x4]", "cells 2,3 3 4 [3x4]"}},
        {"insert rows inside the block and the foot",
         [](TableEditor& e) {
             // The new rows 4 and 5 fall between the block's rows 3 and 4. After the row calls
             // come the block's first cell, whose record changed, and the attributes. Undo begins
             // with the attributes, then removes the rows and finally tells the whole old block.
             EXPECT_EQ(e.InsertRows(4, 2)->selection, (GridRect{1, 4, 3, 5}));
         },
         [](TableDocument& d) { InsertRows(d, 4, 2); },
         {"rows insert? 4 5 [3x4]", "rows inserted 4 5 [3x6]", "cells 2,3 2 3 [3x6]",
          "attributes [3x6]"},
         {"attributes [3x6]", "rows remove? 4 5 [3x6]", "rows removed 4 5 [3x4]",
          "cells 2,3 3 4 [3x4]"}},
        {"insert a column at the left",
         [](TableEditor& e) { EXPECT_TRUE(e.InsertColumns(1, 1)); },
         [](TableDocument& d) { InsertColumns(d, 1, 1); },
         {"cols insert? 1 1 [3x4]", "cols inserted 1 1 [4x4]"},
         {"cols remove? 1 1 [4x4]", "cols removed 1 1 [3x4]", "cells 2,3 3 4 [3x4]"}},
        {"no insert outside the table",
         [](TableEditor& e) { EXPECT_FALSE(e.InsertRows(6, 1)); },
         [](TableDocument&) {},
         {},
         {}},
        {"delete rows through the head, the foot and the block's origin",
         [](TableEditor& e) {
             // Row 2 is the second header row and row 3 the first footer row and the start of the
             // block. What is left of the block moves up from row 4 to row 2, so the changed cell
             // is told as 2,2.
             EXPECT_EQ(e.DeleteRows(GridRect{1, 2, 1, 3})->selection, (GridRect{1, 2, 1, 2}));
         },
         [](TableDocument& d) {
             DeleteRows(d, GridRect{1, 2, 1, 3});
         },
         {"rows remove? 2 3 [3x4]", "rows removed 2 3 [3x2]", "cells 2,2 2 2 [3x2]",
          "attributes [3x2]"},
         {"attributes [3x2]", "rows insert? 2 3 [3x2]", "rows inserted 2 3 [3x4]",
          "cells 2,3 3 4 [3x4]"}},
        {"delete columns through the block's origin",
         [](TableEditor& e) {
             // Columns 1 and 2 go, the latter with the block's first cell. The block's other
             // column becomes column 1, and its new first cell is told at 1,3.
             EXPECT_TRUE(e.DeleteColumns(GridRect{1, 1, 2, 1}));
         },
         [](TableDocument& d) {
             DeleteColumns(d, GridRect{1, 1, 2, 1});
         },
         {"cols remove? 1 2 [3x4]", "cols removed 1 2 [1x4]", "cells 1,3 1 3 [1x4]"},
         {"cols insert? 1 2 [1x4]", "cols inserted 1 2 [3x4]", "cells 2,3 3 4 [3x4]"}},
        {"no delete of every row",
         [](TableEditor& e) {
             EXPECT_FALSE(e.DeleteRows(GridRect{1, 1, 1, 4}));
         },
         [](TableDocument&) {},
         {},
         {}},
        {"clear texts",
         [](TableEditor& e) {
             // Only column 1 and the block's first cell hold text in these rows. Column 3 is
             // covered there, so the changed range ends at column 2 although the selection goes on
             // to column 3.
             EXPECT_TRUE(e.ClearCellTexts(GridRect{1, 3, 3, 4}));
         },
         [](TableDocument& d) {
             ClearCellTexts(d, GridRect{1, 3, 3, 4});
         },
         {"cells 1,3 2 4 [3x4]"},
         {"cells 1,3 2 4 [3x4]"}},
        {"move a row",
         [](TableEditor& e) { EXPECT_TRUE(e.MoveRow(1, 2)); },
         [](TableDocument& d) { MoveRow(d, 1, 2); },
         {"row move? 1 2 [3x4]", "row moved 1 2 [3x4]"},
         {"row move? 2 1 [3x4]", "row moved 2 1 [3x4]"}},
        {"move refused inside a block",
         [](TableEditor& e) { EXPECT_FALSE(e.MoveRow(3, 1)); },
         [](TableDocument&) {},
         {},
         {}},
        {"move a column",
         [](TableEditor& e) { EXPECT_TRUE(e.MoveColumn(1, 3)); },
         [](TableDocument& d) { MoveColumn(d, 1, 3); },
         {"col move? 1 3 [3x4]", "col moved 1 3 [3x4]"},
         {"col move? 3 1 [3x4]", "col moved 3 1 [3x4]"}},
        // A shift of several rows or columns is one move of their neighbour, the block among them
        // going with them.
        {"shift rows up",
         [](TableEditor& e) { EXPECT_TRUE(e.ShiftRows(3, 4, -1)); },
         [](TableDocument& d) { MoveRow(d, 2, 4); },
         {"row move? 2 4 [3x4]", "row moved 2 4 [3x4]"},
         {"row move? 4 2 [3x4]", "row moved 4 2 [3x4]"}},
        {"shift a row down",
         [](TableEditor& e) { EXPECT_TRUE(e.ShiftRows(1, 1, 1)); },
         [](TableDocument& d) { MoveRow(d, 2, 1); },
         {"row move? 2 1 [3x4]", "row moved 2 1 [3x4]"},
         {"row move? 1 2 [3x4]", "row moved 1 2 [3x4]"}},
        {"shift columns left",
         [](TableEditor& e) { EXPECT_TRUE(e.ShiftColumns(2, 3, -1)); },
         [](TableDocument& d) { MoveColumn(d, 1, 3); },
         {"col move? 1 3 [3x4]", "col moved 1 3 [3x4]"},
         {"col move? 3 1 [3x4]", "col moved 3 1 [3x4]"}},
        {"shift refused into a block",
         [](TableEditor& e) { EXPECT_FALSE(e.ShiftRows(2, 2, 1)); },
         [](TableDocument&) {},
         {},
         {}},
        {"shift refused cutting a block",
         [](TableEditor& e) { EXPECT_FALSE(e.ShiftColumns(3, 3, -1)); },
         [](TableDocument&) {},
         {},
         {}},
        {"shift refused at the table's edge",
         [](TableEditor& e) {
             // The first shift would push row 1 above the table, the second column 3 beyond its
             // right edge.
             EXPECT_FALSE(e.ShiftRows(1, 2, -1));
             EXPECT_FALSE(e.ShiftColumns(2, 3, 1));
         },
         [](TableDocument&) {},
         {},
         {}},
        {"cell attributes",
         [](TableEditor& e) {
             e.SetCellAttributes(GridRect{1, 3, 3, 4}, {3, 1, true});
         },
         [](TableDocument& d) {
             SetCellAttributes(d, GridRect{1, 3, 3, 4}, {3, 1, true});
         },
         {"cells 1,3 3 4 [3x4]"},
         {"cells 1,3 3 4 [3x4]"}},
        {"row alignments",
         [](TableEditor& e) {
             e.StoreRowAlignments(2, 4, {1, 2});
         },
         [](TableDocument& d) {
             // Slot 0 belongs to no row, so the list has five entries for four rows, and row 1
             // keeps its 0.
             d.rowAlignments = {0, 0, PackAlignPair(1, 2), PackAlignPair(1, 2),
                                PackAlignPair(1, 2)};
         },
         {"row aligns 2 4 [3x4]"},
         {"row aligns 2 4 [3x4]"}},
        {"column alignments",
         [](TableEditor& e) {
             e.StoreColumnAlignments(3, 3, {4, 4});
         },
         [](TableDocument& d) {
             d.columnAlignments = {0, 0, 0, PackAlignPair(4, 4)};
         },
         {"col aligns 3 3 [3x4]"},
         {"col aligns 3 3 [3x4]"}},
        {"values the cells, rows and table already have",
         [](TableEditor& e) {
             // A text equal to the present one is accepted with true, unlike text for a covered
             // cell, but it counts as no change: nothing is told and no step is made. The empty
             // braces equal the values Prepare left in the cells and rows.
             EXPECT_TRUE(e.SetCellText(1, 2, "12"));
             e.SetCellAttributes(GridRect{1, 1, 3, 4}, {});
             e.StoreRowAlignments(1, 4, {});
             e.SetTableAttributes(e.Document());
         },
         [](TableDocument&) {},
         {},
         {}},
        {"table attributes",
         [&](TableEditor& e) { e.SetTableAttributes(attributes); },
         [&](TableDocument& d) { static_cast<TableAttributes&>(d) = attributes; },
         {"attributes [3x4]"},
         {"attributes [3x4]"}},
        {"paste growing the table",
         [&](TableEditor& e) {
             // Growth is told column first, then row, and the filled cells last, at the size the
             // table has by then. Undo removes the row before the column and afterwards tells the
             // cells of the old block.
             EXPECT_TRUE(std::holds_alternative<PastePlan>(e.PasteCells(pasted, 2, 3)));
         },
         paste,
         {"cols insert? 4 4 [3x4]", "cols inserted 4 4 [4x4]", "rows insert? 5 5 [4x4]",
          "rows inserted 5 5 [4x5]", "cells 2,3 4 5 [4x5]"},
         {"rows remove? 5 5 [4x5]", "rows removed 5 5 [4x4]", "cols remove? 4 4 [4x4]",
          "cols removed 4 4 [3x4]", "cells 2,3 3 4 [3x4]"}},
        {"paste refused where it would cut the block",
         [&](TableEditor& e) {
             // Two columns from column 1 end at column 2 and so take only a part of the block's
             // first row.
             EXPECT_EQ(refusal(e.PasteCells(wide, 1, 3)),
                       (PasteRefusal{BlockCut{GridRect{2, 3, 3, 4}}}));
         },
         [](TableDocument&) {},
         {},
         {}},
        {"paste refused past the largest table",
         [&](TableEditor& e) {
             // Two cells placed from column 200 would need column 201, and two from row 1000 would
             // need row 1001. The refusal says which of the two limits was hit.
             EXPECT_EQ(refusal(e.PasteCells(wide, 200, 1)), PasteRefusal{TableLimit::dataColumns});
             EXPECT_EQ(refusal(e.PasteCells(tall, 1, 1000)), PasteRefusal{TableLimit::dataRows});
         },
         [](TableDocument&) {},
         {},
         {}},
        {"cells cleared with the block inside them",
         [](TableEditor& e) {
             EXPECT_TRUE(e.ClearCells(GridRect{2, 2, 3, 4}));
         },
         [](TableDocument& d) {
             MakeCellsFresh(d.grid, GridRect{2, 2, 3, 4});
         },
         {"cells 2,2 3 4 [3x4]"},
         {"cells 2,2 3 4 [3x4]"}},
        {"cells clear refused where it would cut the block, and fresh cells left alone",
         [](TableEditor& e) {
             // Only the middle call changes anything, hence the single expected call. The third is
             // accepted with true because a fresh cell is already as wanted, while the first is
             // refused for cutting the block.
             EXPECT_FALSE(e.ClearCells(GridRect{1, 3, 2, 3}));
             EXPECT_TRUE(e.ClearCells(GridRect{1, 1, 1, 1}));
             EXPECT_TRUE(e.ClearCells(GridRect{1, 1, 1, 1}));
         },
         [](TableDocument& d) { d.grid.SetText(1, 1, ""); },
         {"cells 1,1 1 1 [3x4]"},
         {"cells 1,1 1 1 [3x4]"}},
        {"fill down over the block",
         [](TableEditor& e) {
             // Row 2 is the source, so the call begins at row 3. The block in rows 3 and 4 is
             // overwritten as a whole and does not stand in the way.
             EXPECT_TRUE(std::holds_alternative<FillPlan>(
                 e.FillCells(GridRect{1, 2, 3, 4}, FillDirection::down)));
         },
         [](TableDocument& d) {
             ApplyFill(d,
                       std::get<FillPlan>(PlanFill(d, GridRect{1, 2, 3, 4}, FillDirection::down)));
         },
         {"cells 1,3 3 4 [3x4]"},
         {"cells 1,3 3 4 [3x4]"}},
        {"fill refused where it would cut the block, and with nothing to copy",
         [](TableEditor& e) {
             // Only row 3 would be filled, and the block goes on into row 4. The second fill is
             // refused because no column lies left of column 1.
             EXPECT_EQ(
                 std::get<FillRefusal>(e.FillCells(GridRect{2, 2, 3, 3}, FillDirection::down)),
                 (FillRefusal{BlockCut{GridRect{2, 3, 3, 4}}}));
             EXPECT_EQ(
                 std::get<FillRefusal>(e.FillCells(GridRect{1, 1, 1, 4}, FillDirection::right)),
                 FillRefusal{NothingToFill{}});
         },
         [](TableDocument&) {},
         {},
         {}},
        {"sort of the rows that the head and the foot left, the block's rows kept out",
         [](TableEditor& e) {
             // Prepare left no body row, so the counts are set to 0 first, which adds an
             // attributes call at the front and, on undo, at the end.
             TableAttributes counts = e.Document();
             counts.headerRows = counts.footerRows = 0;
             e.SetTableAttributes(counts);
             EXPECT_EQ(std::get<RowOrder>(
                           e.SortRows(testing::SortOf(1, 2, {SortKey{1, true, SortKind::text}}))),
                       (RowOrder{1, {2, 1}}));
             EXPECT_EQ(std::get<BlockCut>(e.SortRows(testing::SortOf(2, 4, {SortKey{}}))).block,
                       (GridRect{2, 3, 3, 4}));
             // The ascending sort turns the two rows back again. It is a change of its own, so
             // both sorts appear among the calls although the rows end where they began.
             EXPECT_TRUE(
                 std::holds_alternative<RowOrder>(e.SortRows(testing::SortOf(1, 2, {SortKey{}}))));
         },
         [](TableDocument& d) {
             d.headerRows = d.footerRows = 0;
             ApplyRowOrder(d, RowOrder{1, {2, 1}});
             ApplyRowOrder(d, RowOrder{1, {2, 1}});
         },
         {"attributes [3x4]", "cells 1,1 3 2 [3x4]", "row aligns 1 2 [3x4]", "cells 1,1 3 2 [3x4]",
          "row aligns 1 2 [3x4]"},
         {"cells 1,1 3 2 [3x4]", "row aligns 1 2 [3x4]", "cells 1,1 3 2 [3x4]",
          "row aligns 1 2 [3x4]", "attributes [3x4]"}},
        {"table replaced",
         [](TableEditor& e) { e.ReplaceTable(testing::MakeTable(2, 2)); },
         [](TableDocument& d) { d = testing::MakeTable(2, 2); },
         {"reset? [3x4]", "reset [2x2]"},
         {"reset? [2x2]", "reset [3x4]"}},
    };
    for (const Case& c : cases) {
        TableEditor editor;
        Prepare(editor);
        // A copy, because the editor's document changes below while this one serves the check
        // after undo.
        const TableDocument before = editor.Document();
        TableDocument expected = before;
        c.model(expected);
        // Added only after Prepare, so the calls of the preparation are not in the list.
        RecordingListener heard(editor);
        editor.AddListener(heard);
        {
            // The braces close the unit before anything is compared; the end and history calls
            // come only at that point.
            const EditUnit unit(editor, "命令");
            c.edit(editor);
        }
        std::vector<std::string> calls = {"begin 命令"};
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        calls.push_back("end");
        // An empty undone list marks a case that made no step, and without a step the history call
        // must be missing.
        if (!c.undone.empty()) {
            calls.push_back("history");
        }
        EXPECT_EQ(heard.calls, calls) << c.what;
        ExpectSameDocument(editor.Document(), expected, c.what);

        // Undo gives back the table before the command, telling the same kind of ranged calls;
        // redo the table after it.
        heard.calls.clear();
        // Without a step the newest one is still prepare, so the name tells the two situations
        // apart.
        ASSERT_EQ(editor.History().UndoName() == "命令", !c.undone.empty()) << c.what;
        if (!c.undone.empty()) {
            EXPECT_EQ(editor.History().UndoName(), "命令");
            EXPECT_TRUE(editor.Undo());
            std::vector<std::string> undone = {"begin 命令"};
            undone.insert(undone.end(), c.undone.begin(), c.undone.end());
            undone.push_back("end");
            undone.push_back("history");
            EXPECT_EQ(heard.calls, undone) << c.what;
            ExpectSameDocument(editor.Document(), before, c.what + std::string(", undone"));
            // After the redo only the table is compared; its calls stay unchecked.
            EXPECT_TRUE(editor.Redo());
            ExpectSameDocument(editor.Document(), expected, c.what + std::string(", redone"));
        }
        editor.RemoveListener(heard);
    }
}

TEST(TableEditor, UnitsInsideAUnitBelongToIt) {
    TableEditor editor;
    Prepare(editor);
    RecordingListener heard(editor);
    editor.AddListener(heard);
    // The outer unit is opened and closed by hand and the inner one by an EditUnit, so both ways
    // of grouping are mixed.
    editor.BeginUnit("連結");
    EXPECT_TRUE(editor.InUnit());
    {
        const EditUnit inner(editor, "入力");
        editor.SetCellText(1, 1, "a");
    }
    // The inner unit has closed by now, but the outer one is still open, so this join belongs to
    // the same step. Neither the inner name nor its end reaches the listener.
    EXPECT_TRUE(editor.JoinCells(GridRect{1, 1, 1, 2}));
    editor.EndUnit();
    EXPECT_FALSE(editor.InUnit());
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"begin 連結", "cells 1,1 1 1 [3x4]",
                                                     "cells 1,1 1 2 [3x4]", "end", "history"}));

    // The whole command is one step of the outer name.
    EXPECT_EQ(editor.History().UndoName(), "連結");
    // One undo has to take back both changes: the typed text and the join.
    editor.Undo();
    EXPECT_EQ(editor.Document().grid.Text(1, 1), "11");
    EXPECT_EQ(editor.Document().grid.Record(1, 1).merge, MergeRole::plain);
    EXPECT_EQ(editor.History().UndoName(), "prepare");
}

// Steps give back the selection their command started from (on undo) and left (on redo); a
// new command after an undo drops the steps that could have been made again.
TEST(TableEditor, UndoAndRedoWalkTheStepsAndGiveBackSelections) {
    TableEditor editor;
    Prepare(editor);
    GridRect selection{1, 1, 1, 1};
    // The editor asks this function for the selection when it needs it, so the variable must
    // outlive the commands below.
    editor.SetSelectionReader([&] { return selection; });
    const auto command = [&](std::string_view name, GridRect before, GridRect after,
                             const std::function<void()>& change) {
        // The order matters: the first selection must be in place before the unit opens, and the
        // second before the unit closes at the end of the lambda, or the step would keep the wrong
        // one.
        selection = before;
        const EditUnit unit(editor, name);
        change();
        selection = after;
    };
    command("連結", {1, 1, 2, 2}, {1, 1, 2, 2}, [&] { editor.JoinCells(GridRect{1, 1, 2, 2}); });
    command("行追加", {3, 2, 3, 2}, {1, 5, 3, 5}, [&] { editor.AppendRow(); });
    command("列削除", {3, 1, 3, 1}, {2, 1, 2, 1}, [&] { editor.DeleteLastColumn({3, 1, 3, 1}); });
    const TableDocument end = editor.Document();

    // The newest step is the column deletion, so its starting selection comes back first, followed
    // by that of the row append.
    EXPECT_EQ(editor.Undo(), (GridRect{3, 1, 3, 1}));
    EXPECT_EQ(editor.Undo(), (GridRect{3, 2, 3, 2}));
    EXPECT_EQ(editor.History().UndoName(), "連結");
    EXPECT_EQ(editor.History().RedoName(), "行追加");
    // A redo gives the selection left by the command, here the appended row 5 over all three
    // columns.
    EXPECT_EQ(editor.Redo(), (GridRect{1, 5, 3, 5}));
    EXPECT_EQ(editor.Redo(), (GridRect{2, 1, 2, 1}));
    ExpectSameDocument(editor.Document(), end, "redone to the end");
    EXPECT_FALSE(editor.Redo()) << "nothing more to make again";

    // Both undone steps, the row append and the column deletion, can be made again until the next
    // command makes a step of its own.
    editor.Undo();
    editor.Undo();
    command("ｾﾙ属性", {1, 3, 1, 3}, {1, 3, 1, 3}, [&] {
        editor.SetCellAttributes({1, 3, 1, 3}, {1, 1, true});
    });
    EXPECT_FALSE(editor.History().CanRedo());
    EXPECT_EQ(editor.History().UndoName(), "ｾﾙ属性");
    EXPECT_EQ(editor.History().UndoCount(), 3u) << "prepare, 連結 and ｾﾙ属性";

    // A command that changed nothing keeps the steps that can be made again.
    editor.Undo();
    // With the attribute step undone, the block over 1,1 - 2,2 is in place again. Joining the same
    // cells changes nothing, so no step is made and the redo stays available.
    command("連結", {1, 1, 2, 2}, {1, 1, 2, 2}, [&] { editor.JoinCells(GridRect{1, 1, 2, 2}); });
    EXPECT_EQ(editor.History().RedoName(), "ｾﾙ属性");

    // A new table starts the history afresh.
    editor.NewTable(TableStart{});
    EXPECT_FALSE(editor.History().CanUndo());
    EXPECT_FALSE(editor.History().CanRedo());
    RecordingListener heard(editor);
    editor.AddListener(heard);
    // Nothing to undo gives an empty result, without even a begin and an end call.
    EXPECT_FALSE(editor.Undo());
    EXPECT_TRUE(heard.calls.empty());
    editor.RemoveListener(heard);
}

// The table is modified when it differs from the state it was created or saved in, and the
// listeners hear each time that changes, after the history, and only then.
TEST(TableEditor, ModifiedFollowsTheSavePointThroughUndoAndRedo) {
    TableEditor editor;
    TableStart start;
    start.columns = 2;
    start.rows = 2;
    editor.NewTable(start);
    RecordingListener heard(editor);
    editor.AddListener(heard);
    const auto typed = [&](const char* text) {
        const EditUnit unit(editor, "入力");
        editor.SetCellText(1, 1, text);
    };
    // Takes at most the last two calls and then clears the list, so each check sees only what was
    // added since the one before. The minimum keeps the start of the range from falling before the
    // first call when fewer than two were heard.
    const auto tail = [&] {
        std::vector<std::string> last(heard.calls.end() -
                                          std::min<std::ptrdiff_t>(2, std::ssize(heard.calls)),
                                      heard.calls.end());
        heard.calls.clear();
        return last;
    };
    using Calls = std::vector<std::string>;

    typed("a");
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(tail(), (Calls{"history", "modified"}));
    typed("b");
    EXPECT_EQ(tail(), (Calls{"end", "history"})) << "still modified: nothing more is told";
    typed("b");
    EXPECT_EQ(tail(), (Calls{"begin 入力", "end"})) << "a unit that changed nothing";
    // Marking as saved makes no history call, so the list is compared directly.
    editor.MarkSaved();
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(heard.calls, (Calls{"unmodified"}));
    heard.calls.clear();
    editor.Undo();
    EXPECT_EQ(tail(), (Calls{"history", "modified"}));
    editor.Redo();
    EXPECT_EQ(tail(), (Calls{"history", "unmodified"})) << "back at the saved table";
    // Two steps back lead to the table as it was created and two forward to the text b, which is
    // the saved state, so the table is unmodified again.
    editor.Undo();
    editor.Undo();
    editor.Redo();
    editor.Redo();
    EXPECT_FALSE(editor.Modified());

    // A recovered table is modified whatever it is, and there is no step to take back.
    TableDocument recovered = editor.Document();
    heard.calls.clear();
    // The same contents were unmodified a moment ago. Recovery makes them modified all the same,
    // clears the history and tells a reset without any unit around it.
    editor.RecoverTable(std::move(recovered));
    EXPECT_TRUE(editor.Modified());
    EXPECT_FALSE(editor.History().CanUndo());
    EXPECT_EQ(heard.calls, (Calls{"reset? [2x2]", "reset [2x2]", "history", "modified"}));
    editor.RemoveListener(heard);
}

// A table that replaced another (an opened file) has its own save point, and the table it
// replaced keeps its own: undone back to, a table saved before the open is unmodified and one
// modified then is modified still; made again, the opened table is as it was last saved.
TEST(TableEditor, EachTableAcrossAReplacementKeepsItsSavePoint) {
    TableEditor editor;
    TableStart start;
    start.columns = 2;
    start.rows = 2;
    const auto typed = [&](const char* text) {
        const EditUnit unit(editor, "入力");
        editor.SetCellText(1, 1, text);
    };
    const auto open = [&] {
        {
            const EditUnit unit(editor, "開く");
            editor.ReplaceTable(MakeStartTable(start));
        }
        // Comes after the braces have closed the unit, so it is the opened table that is marked as
        // saved.
        editor.MarkSaved();
    };
    for (const bool savedBefore : {true, false}) {
        SCOPED_TRACE(savedBefore ? "saved before the open" : "modified before the open");
        // A new table clears the history, so the second round does not build on the steps of the
        // first.
        editor.NewTable(start);
        typed("a");
        if (savedBefore) {
            editor.MarkSaved();
        }
        open();
        typed("b");
        editor.MarkSaved();
        // The steps are now a, the opening and b, with the opened table last saved at b. This undo
        // goes back to the table just after the opening, which was its saved state once but is no
        // longer.
        editor.Undo();
        EXPECT_TRUE(editor.Modified()) << "the opened table as opened, saved since";
        // This takes back the replacement itself. From here the first table's own save point
        // decides, so the answer depends on the round.
        editor.Undo();
        EXPECT_EQ(editor.Modified(), !savedBefore);
        editor.Redo();
        EXPECT_TRUE(editor.Modified());
        editor.Redo();
        EXPECT_FALSE(editor.Modified());
        editor.Undo();
        editor.Undo();
        // The new text drops the opening from the redo steps. After the undo the first table must
        // still know whether it was saved, although the table that had replaced it is gone.
        typed("c"); // the open is no longer to be made again
        editor.Undo();
        EXPECT_EQ(editor.Modified(), !savedBefore);
    }
}

// The start dialog's values build the new table, told as one reset and nothing else; the
// header and footer counts start at 0 whatever the values hold.
TEST(TableEditor, NewTableFromTheStartValuesIsOneReset) {
    TableEditor editor;
    // The old table has texts, a block and header rows, so anything carried over into the new one
    // would show.
    Prepare(editor);
    RecordingListener heard(editor);
    RecordingListener second(editor);
    editor.AddListener(heard);
    editor.AddListener(second);
    TableStart start;
    start.columns = 5;
    start.rows = 4;
    start.attributes.caption = "題";
    start.attributes.summary = "要約";
    start.attributes.oneLineRows = false;
    start.attributes.border = 3;
    start.attributes.width = "90%";
    start.attributes.frame = 8;
    start.attributes.rules = 5;
    // A header count is asked for on purpose, to show that the new table drops it.
    start.attributes.headerRows = 1;
    start.coveredCellText = "<j>";
    editor.NewTable(start);

    // No begin and end appear, as a new table is no undoable command. The unmodified call comes
    // because Prepare had left the table modified.
    EXPECT_EQ(heard.calls,
              (std::vector<std::string>{"reset? [3x4]", "reset [5x4]", "history", "unmodified"}));
    EXPECT_FALSE(editor.Modified()) << "a new table is as it was created";
    EXPECT_EQ(second.calls, heard.calls) << "every listener is told";
    const TableDocument& doc = editor.Document();
    // Slot 0 makes it 6 entries for 5 columns and 5 entries for 4 rows.
    EXPECT_EQ(doc.columnAlignments, (std::vector<std::int32_t>(6, 0)));
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>(5, 0)));
    EXPECT_EQ(doc.grid.Text(2, 3), "") << "no text of the old table is left";
    EXPECT_EQ(doc.grid.Record(3, 3).merge, MergeRole::plain) << "no block of the old table";
    // Apart from the header count all the attributes of the start values must arrive unchanged.
    TableAttributes expected = start.attributes;
    expected.headerRows = 0;
    EXPECT_EQ(static_cast<const TableAttributes&>(doc), expected);
    EXPECT_EQ(doc.coveredCellText, "<j>");
    EXPECT_EQ(CheckModelInvariant(doc), "");

    // A removed listener hears nothing more.
    editor.RemoveListener(second);
    {
        const EditUnit unit(editor, "行追加");
        editor.AppendRow();
    }
    // The removed listener stays at its four calls. The other one adds begin, two calls for the
    // row, end, history and modified, and 4 and 6 make 10.
    EXPECT_EQ(second.calls.size(), 4u);
    EXPECT_EQ(heard.calls.size(), 10u);
}

} // namespace
} // namespace cq
