/*
 * Drives the row and column commands through menu items, header drags and Alt+Shift with an arrow,
 * then checks the document, the selection, the model's signals and the note panel. The fixture
 * builds a 4 x 4 table with one joined block, so a test can tell whether a command grows, shrinks,
 * moves or would cut it. Cells and GridRect count from 1, a GridRect as left, top, right, bottom,
 * while the Qt model, its signals and the header sections count from 0. Picture() gives the whole
 * table as text: 22[2x3] is a cell with text 22 spanning 2 columns and 3 rows, ^22 a cell covered
 * by the block whose origin is column 2, row 2.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "model/TableFixture.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>

namespace cq::testing {
namespace {

// Serves the tests that need a block. Each call of StartWithBlock() starts a new window, so a loop
// over cases closes the last one through main.reset() before it calls again.
class RowColumnCommands : public GuiTest {
protected:
    // A 4 x 4 table whose cell texts are their coordinates ("21" for 2,1), with one block over
    // columns 2 to 3 and rows 2 to 4.
    MainWindow& StartWithBlock() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(4, 4));
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                // No two cells share a text, so a cell that has moved still tells where it came
                // from.
                SetText(c, r, std::to_string(c) + std::to_string(r));
            }
        }
        // The join works on the selection, so the selection comes first. The origin 2,2 keeps its
        // text "22" and the other five cells of the block become covered.
        w.SetSelection(GridRect{2, 2, 3, 4});
        OpenMenu(w, "cellMenu");
        Action("joinCells")->trigger();
        return w;
    }

    // Every header shows its sections in the model's order.
    static bool HeaderInModelOrder(const QHeaderView* header) {
        // A drag in a QHeaderView changes only the view's visual order. The program has to move
        // the data instead and leave visual and logical index equal, or section i would no longer
        // stand for row or column i + 1.
        for (int i = 0; i < header->count(); ++i) {
            if (header->visualIndex(i) != i) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(RowColumnCommands, AddAndDeleteAtTheEndWithRangedSignals) {
    MainWindow& w = StartWithBlock();
    QAbstractItemModel* model = w.Grid()->model();
    // Made after the table is built, so the counts below leave out the signals of filling and
    // joining the cells.
    ModelSignals seen(model);
    w.SetSelection(GridRect{1, 1, 1, 1});

    Action("appendRow")->trigger();
    Action("appendColumn")->trigger();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(seen.rowsInserted.count(), 1);
    // Argument 1 of the signal is the first row inserted, counted from 0: the new row 5 arrives as
    // 4.
    EXPECT_EQ(seen.rowsInserted.last().at(1).toInt(), 4);
    EXPECT_EQ(seen.columnsInserted.last().at(1).toInt(), 4);
    EXPECT_EQ(ShownText(w, 5, 5), QString());
    // Six entries for five columns, as entry 0 belongs to the fixed column.
    EXPECT_EQ(w.Document().columnAlignments.size(), 6u);

    Action("deleteLastRow")->trigger();
    Action("deleteLastColumn")->trigger();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(seen.rowsRemoved.last().at(1).toInt(), 4);
    EXPECT_EQ(seen.columnsRemoved.last().at(1).toInt(), 4);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1})) << "the selection plays no part";

    // Deleting through the block shrinks it; a selection in the deleted row moves up.
    w.SetSelection(GridRect{3, 3, 4, 4});
    Action("deleteLastRow")->trigger();
    EXPECT_EQ(model->rowCount(), 3);
    // At the origin the span is the block's extent: rows 2 to 4 lose row 4, so 3 becomes 2. The
    // covered cells that remain still have the same origin, so the change notification names 2,2
    // alone.
    EXPECT_EQ(w.Document().grid.Record(2, 2).span.rows, 2);
    EXPECT_EQ(seen.LastChanged(), (GridRect{2, 2, 2, 2}));
    EXPECT_EQ(w.Selection(), (GridRect{3, 3, 4, 3}));
    // The view has to learn of the changes through ranged signals. A model reset would make it
    // drop its selection and rebuild everything.
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(seen.layout.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

// A table keeps at least one data row and one data column. At 1 x 1 both commands leave the counts
// alone and send no remove signal; the sum of the two signal counts is 0 only when both are.
TEST_F(RowColumnCommands, TheLastDataRowAndColumnAreNotDeleted) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
    ModelSignals seen(w.Grid()->model());
    Action("deleteLastRow")->trigger();
    Action("deleteLastColumn")->trigger();
    EXPECT_EQ(w.Grid()->model()->rowCount(), 1);
    EXPECT_EQ(w.Grid()->model()->columnCount(), 1);
    EXPECT_EQ(seen.rowsRemoved.count() + seen.columnsRemoved.count(), 0);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
}

// moveSection(from, to) stands in for the mouse, with visual indexes counted from 0. The stages
// build on each other: a row passes the whole block, four drags are refused, then a column passes
// the whole block.
TEST_F(RowColumnCommands, HeaderDragsMoveTheTableOrAreRefused) {
    MainWindow& w = StartWithBlock();
    QHeaderView* rows = w.Grid()->verticalHeader();
    QHeaderView* columns = w.Grid()->horizontalHeader();
    ModelSignals seen(w.Grid()->model());
    // Gives each data row a different alignment, packed as 1 to 4, so the check after the drag
    // shows that alignments travel with their rows. Entry 0 is the fixed row and stays 0.
    Change([](TableEditor& e) {
        for (int r = 1; r <= 4; ++r) {
            e.StoreRowAlignments(r, r, UnpackAlignPair(r));
        }
    });
    ASSERT_EQ(w.Document().rowAlignments, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));

    // Row 1 to the bottom: the block moves up with its rows.
    rows->moveSection(0, 3);
    EXPECT_TRUE(HeaderInModelOrder(rows));
    EXPECT_EQ(seen.rowsMoved.count(), 1);
    EXPECT_EQ(ShownText(w, 1, 4), QStringLiteral("11"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("22"));
    EXPECT_EQ(ShownText(w, 3, 3), QStringLiteral("[連結]"));
    // In a covered cell the span holds the position of the block's origin, not an extent. The
    // origin went from 2,2 to 2,1, so the row stored here has to become 1; left at 2 it would
    // point at another covered cell.
    EXPECT_EQ(w.Document().grid.Record(3, 3).span.rows, 1);
    EXPECT_EQ(w.Document().rowAlignments, (std::vector<std::int32_t>{0, 2, 3, 4, 1}));
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");

    // A click on a moved covered cell still finds its block.
    ClickCell(w, 3, 2);
    EXPECT_EQ(w.Selection(), (GridRect{2, 1, 3, 3}));

    // Rows and columns of the block, or drops inside it, are refused and change nothing.
    const std::string before(w.Document().grid.Text(2, 1));
    rows->moveSection(1, 3);    // a row of the block
    rows->moveSection(3, 1);    // into the block
    columns->moveSection(0, 1); // between the block's columns
    columns->moveSection(2, 3); // a column of the block
    EXPECT_TRUE(HeaderInModelOrder(rows));
    EXPECT_TRUE(HeaderInModelOrder(columns));
    // The one move counted is the first drag; the four refused ones add none.
    EXPECT_EQ(seen.rowsMoved.count() + seen.columnsMoved.count(), 1);
    EXPECT_EQ(w.Document().grid.Text(2, 1), before);
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("12"));

    // Column 4 to the front.
    columns->moveSection(3, 0);
    EXPECT_TRUE(HeaderInModelOrder(columns));
    EXPECT_EQ(seen.columnsMoved.count(), 1);
    // Row 1 was row 2 before the first drag, so old column 4 shows "42" here, and the block's text
    // "22" has gone from column 2 to column 3.
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("42"));
    EXPECT_EQ(ShownText(w, 3, 1), QStringLiteral("22"));
    // Again a covered cell: 3 is the column of the origin, now 3,1, while the block is still two
    // columns wide.
    EXPECT_EQ(w.Document().grid.Record(4, 2).span.cols, 3);
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

// Each item through its submenu, on the 4 x 4 table with a block over columns 2 to 3 and
// rows 2 to 4: the table afterwards, the selection, and the one ranged notification.
TEST_F(RowColumnCommands, InsertAndDeleteBesideTheSelection) {
    struct Case {
        const char* menu;
        const char* item;
        GridRect selection;
        const char* after;
        GridRect selectionAfter;
        bool insert;
        int first, last; // the rows or columns inserted or removed
    };
    // The number of selected rows or columns is the number inserted. In the first case rows 3 to 4
    // are selected, so two rows go in above row 3, inside the block, which grows from 3 to 5 rows.
    // Below row 4 the new row lies outside the block, which keeps its size. Deleting rows 1 to 2
    // takes the origin's own row, yet the text "22" stays and the origin becomes 2,1 with two rows
    // left. After an insert the selection covers the new rows or columns in full.
    const Case cases[] = {
        {"rowMenu",
         "insertRowAbove",
         {1, 3, 1, 4},
         "11 21 31 41\n12 22[2x5] ^22 42\n ^22 ^22 \n ^22 ^22 \n13 ^22 ^22 43\n14 ^22 ^22 44\n",
         {1, 3, 4, 4},
         true,
         3,
         4},
        {"rowMenu",
         "insertRowBelow",
         {4, 4, 4, 4},
         "11 21 31 41\n12 22[2x3] ^22 42\n13 ^22 ^22 43\n14 ^22 ^22 44\n   \n",
         {1, 5, 4, 5},
         true,
         5,
         5},
        {"rowMenu",
         "deleteSelectedRows",
         {3, 1, 3, 2},
         "13 22[2x2] ^21 43\n14 ^21 ^21 44\n",
         {3, 1, 3, 1},
         false,
         1,
         2},
        {"columnMenu",
         "insertColumnLeft",
         {2, 1, 2, 1},
         "11  21 31 41\n12  22[2x3] ^32 42\n13  ^32 ^32 43\n14  ^32 ^32 44\n",
         {2, 1, 2, 4},
         true,
         2,
         2},
        {"columnMenu",
         "insertColumnRight",
         {2, 2, 2, 2},
         "11 21  31 41\n12 22[3x3] ^22 ^22 42\n13 ^22 ^22 ^22 43\n14 ^22 ^22 ^22 44\n",
         {3, 1, 3, 4},
         true,
         3,
         3},
        {"columnMenu",
         "deleteSelectedColumns",
         {1, 1, 2, 1},
         "31 41\n22[1x3] 42\n^12 43\n^12 44\n",
         {1, 1, 1, 1},
         false,
         1,
         2},
    };
    for (const Case& c : cases) {
        MainWindow& w = StartWithBlock();
        ModelSignals seen(w.Grid()->model());
        w.SetSelection(c.selection);
        OpenMenu(w, "tableMenu");
        OpenMenu(w, c.menu);
        // trigger() does nothing on a disabled action, so without this check a disabled item would
        // show up only as a puzzling difference in the table.
        ASSERT_TRUE(Action(c.item)->isEnabled()) << c.item;
        Action(c.item)->trigger();
        EXPECT_EQ(Picture(w.Document()), c.after) << c.item;
        EXPECT_EQ(w.Selection(), c.selectionAfter) << c.item;
        // The string_view makes this a comparison of the texts; two const char* would compare
        // addresses.
        const bool rows = c.menu == std::string_view("rowMenu");
        const QSignalSpy& told = c.insert ? (rows ? seen.rowsInserted : seen.columnsInserted)
                                          : (rows ? seen.rowsRemoved : seen.columnsRemoved);
        ASSERT_EQ(told.count(), 1) << c.item;
        // The case counts rows and columns from 1, the signal from 0.
        EXPECT_EQ(told.first().at(1).toInt(), c.first - 1) << c.item;
        EXPECT_EQ(told.first().at(2).toInt(), c.last - 1) << c.item;
        EXPECT_EQ(seen.reset.count(), 0) << c.item;
        EXPECT_EQ(CheckModelInvariant(w.Document()), "") << c.item;
        // Closes this window so that the next case starts from a newly built table.
        main.reset();
    }
}

TEST_F(RowColumnCommands, NewCellsInsideABlockShowTheConnectionText) {
    MainWindow& w = StartWithBlock();
    // The selected cell lies outside the block, but the new row 3 runs through it. The block grows
    // to rows 2 to 5, so the new cells in columns 2 and 3 are covered, column 1 gets a plain empty
    // cell, and "13" moves down to row 4.
    w.SetSelection(GridRect{1, 3, 1, 3});
    Action("insertRowAbove")->trigger();
    EXPECT_EQ(ShownText(w, 1, 3), QString());
    EXPECT_EQ(ShownText(w, 2, 3), QStringLiteral("[連結]"));
    EXPECT_EQ(ShownText(w, 3, 3), QStringLiteral("[連結]"));
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("22"));
    EXPECT_EQ(ShownText(w, 1, 4), QStringLiteral("13"));
}

TEST_F(RowColumnCommands, InsertsStopAtTheLargestTable) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(200, 999));
    // The order matters, as the table is carried from case to case. Two rows on top of 999 would
    // give 1001 and are refused; one row gives exactly 1000 and is accepted. Only then does row
    // 1000 exist for the last case to select, and one more row is refused.
    const struct {
        const char* menu;
        const char* item;
        GridRect selection;
        bool refused;
    } cases[] = {
        {"rowMenu", "insertRowAbove", GridRect{1, 1, 200, 2}, true},     // 1001 rows
        {"columnMenu", "insertColumnRight", GridRect{5, 1, 5, 1}, true}, // 201 columns
        {"rowMenu", "insertRowBelow", GridRect{1, 999, 1, 999}, false},
        {"rowMenu", "insertRowAbove", GridRect{1, 1000, 1, 1000}, true},
    };
    for (const auto& c : cases) {
        // Taken anew for each case. A refused insert must leave the sizes and also the undo
        // history as they were, while an accepted one adds a single step.
        const std::size_t steps = w.Editor().History().UndoCount();
        const int cols = w.Document().DataColCount();
        const int rows = w.Document().DataRowCount();
        w.SetSelection(c.selection);
        OpenMenu(w, c.menu);
        Action(c.item)->trigger();
        EXPECT_EQ(w.Status().NotePanel()->text(),
                  c.refused ? QStringLiteral("挿入すると200桁×1000行を超えるため挿入できません")
                            : QString())
            << c.item;
        EXPECT_EQ(w.Document().DataColCount(), cols) << c.item;
        EXPECT_EQ(w.Document().DataRowCount(), rows + (c.refused ? 0 : 1)) << c.item;
        EXPECT_EQ(w.Editor().History().UndoCount(), steps + (c.refused ? 0 : 1)) << c.item;
        // The next click on the grid empties the panel.
        ClickCell(w, 1, 1);
        EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    }
}

TEST_F(RowColumnCommands, DeletingEveryRowOrColumnIsNotOffered) {
    MainWindow& w = StartWithBlock();
    // This selection reaches over all four rows but only one column, so deleting its rows would
    // leave none. The second selection below is the reverse.
    w.SetSelection(GridRect{1, 1, 1, 4});
    OpenMenu(w, "rowMenu");
    OpenMenu(w, "columnMenu");
    EXPECT_FALSE(Action("deleteSelectedRows")->isEnabled());
    EXPECT_TRUE(Action("deleteSelectedColumns")->isEnabled());
    w.SetSelection(GridRect{1, 2, 4, 2});
    OpenMenu(w, "rowMenu");
    OpenMenu(w, "columnMenu");
    EXPECT_TRUE(Action("deleteSelectedRows")->isEnabled());
    EXPECT_FALSE(Action("deleteSelectedColumns")->isEnabled());
}

// The message names the row or column being moved, then the block by its corner cells, column
// before row: 2,2 - 3,4.
TEST_F(RowColumnCommands, ARefusedMoveSaysWhichBlockItWouldCut) {
    MainWindow& w = StartWithBlock();
    QHeaderView* rows = w.Grid()->verticalHeader();
    QHeaderView* columns = w.Grid()->horizontalHeader();
    rows->moveSection(1, 3); // the row of the block's origin
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("行 2 は連結ｾﾙ 2,2 - 3,4 を分けるため移動できません"));
    columns->moveSection(0, 1); // between the block's columns
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("列 1 は連結ｾﾙ 2,2 - 3,4 を分けるため移動できません"));
    EXPECT_EQ(Picture(w.Document()), "11 21 31 41\n12 22[2x3] ^22 42\n13 ^22 ^22 43\n"
                                     "14 ^22 ^22 44\n");
    // The next click on the grid empties the panel, as after any message.
    ClickCell(w, 1, 1);
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
}

// Alt+Shift with an arrow, or the item, moves the selected rows or columns by one as one step,
// the selection going with them; a move that would cut a block says so as a drag does.
TEST_F(RowColumnCommands, KeysMoveTheSelectedRowsAndColumns) {
    MainWindow& w = StartWithBlock();
    // Qt runs a window's shortcuts only while that window is active, so the key clicks below would
    // not reach the actions without this.
    QApplication::setActiveWindow(&w);
    w.Grid()->setFocus();
    const std::string joined = Picture(w.Document());
    const auto keys = [&](Qt::Key arrow) {
        QTest::keyClick(w.Grid(), arrow, Qt::AltModifier | Qt::ShiftModifier);
    };

    // All rows of the block move together, so nothing is cut: rows 2 to 4 go up by one and row 1
    // ends below them. The origin becomes 2,1, hence ^21 in the picture.
    w.SetSelection(GridRect{1, 2, 1, 4}); // the block's rows
    keys(Qt::Key_Up);
    EXPECT_EQ(Picture(w.Document()), "12 22[2x3] ^21 42\n13 ^21 ^21 43\n14 ^21 ^21 44\n"
                                     "11 21 31 41\n");
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 3}));
    EXPECT_EQ(Action("undo")->text(), QStringLiteral("元に戻す(&U) 行移動"));
    Action("undo")->trigger();
    EXPECT_EQ(Picture(w.Document()), joined) << "one step";
    // Undo brings back the selection along with the rows.
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 1, 4}));

    // Row 1 moved down by one would land between the block's rows 2 and 3, and column 4 moved left
    // would land between its columns 2 and 3.
    w.SetSelection(GridRect{1, 1, 1, 1});
    keys(Qt::Key_Down);
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("行 1 は連結ｾﾙ 2,2 - 3,4 を分けるため移動できません"));
    w.SetSelection(GridRect{4, 1, 4, 1});
    keys(Qt::Key_Left);
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("列 4 は連結ｾﾙ 2,2 - 3,4 を分けるため移動できません"));
    EXPECT_EQ(Picture(w.Document()), joined);

    // Columns 2 to 3 change places with column 4, which gives the order 1, 4, 2, 3 and the origin
    // 3,2.
    w.SetSelection(GridRect{2, 1, 3, 1}); // the block's columns
    Action("moveColumnsRight")->trigger();
    EXPECT_EQ(Picture(w.Document()), "11 41 21 31\n12 42 22[2x3] ^32\n13 43 ^32 ^32\n"
                                     "14 44 ^32 ^32\n");
    EXPECT_EQ(w.Selection(), (GridRect{3, 1, 4, 1}));
    // Emptied first, so text found after the key could only come from that key. A move past the
    // edge does nothing and gives no message.
    w.Status().NotePanel()->clear();
    keys(Qt::Key_Right); // already at the end
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{3, 1, 4, 1}));
}

} // namespace
} // namespace cq::testing
