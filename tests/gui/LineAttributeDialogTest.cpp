/*
 * Checks the dialog that sets a horizontal and a vertical alignment for whole rows or whole
 * columns, opened by one command for rows and another for columns. A test stores pairs through the
 * editor, selects some cells and opens the dialog with a step that plays the user; afterwards it
 * looks at the document's row and column vectors and at the selection. Opening widens the
 * selection to full lines, and it stays so whichever way the dialog is closed. The vectors are
 * indexed by line number from 1, so they hold one entry more than there are lines.
 */
#include "dialogs/LineAttributeDialog.h"
#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/CellAttributeDialog.h"

#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class LineAttributeDialogTest : public GuiTest {
protected:
    // The step is taken as a std::function, from which OpenThrough can deduce the dialog's type; a
    // bare lambda would not let it.
    void Rows(std::function<void(LineAttributeDialog&)> step) {
        OpenThrough("rowAlignment", std::move(step));
    }
    void Columns(std::function<void(LineAttributeDialog&)> step) {
        OpenThrough("columnAlignment", std::move(step));
    }
};

TEST_F(LineAttributeDialogTest, OneRowOpensAtItsOwnPairOnTheWholeRow) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 5));
    const TableDocument& doc = w.Document();
    // The pair is the horizontal and then the vertical choice, the same numbers as the indexes of
    // the two lists: {3, 2} opens them at 3 and 2.
    Change([](TableEditor& e) { e.StoreRowAlignments(3, 3, {3, 2}); });
    // A neighbouring row with a pair of its own, which must come through the changes to row 3
    // untouched.
    Change([](TableEditor& e) { e.StoreRowAlignments(4, 4, {1, 1}); });
    w.SetSelection(GridRect{2, 3, 2, 3});
    // The dialog exists from the start of the window. Its address is kept so that the step can
    // tell that the command shows this same object.
    auto* dialog = w.findChild<LineAttributeDialog*>(QStringLiteral("lineAttributeDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Rows([&](LineAttributeDialog& d) {
        EXPECT_EQ(&d, dialog);
        EXPECT_EQ(w.Selection(), (GridRect{1, 3, 4, 3})) << "widened before the dialog shows";
        EXPECT_EQ(d.windowTitle(), QStringLiteral("行属性"));
        EXPECT_EQ(Child<QLabel>(d, "rangeLabel")->text(), QStringLiteral("3 行"));
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 3);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 2);
        EXPECT_EQ(d.size(), QSize(264, 159));
        EXPECT_EQ(d.pos(), QPoint(520, 230));
        EXPECT_EQ(Child<QLabel>(d, "selectionLabel")->text(), QStringLiteral("選択範囲 ："));
        EXPECT_EQ(Child<QLabel>(d, "horizontalLabel")->text(), QStringLiteral("水平位置合わせ"));
        EXPECT_EQ(Child<QLabel>(d, "verticalLabel")->text(), QStringLiteral("垂直位置合わせ"));
        ExpectAlignmentItems(Child<QComboBox>(d, "horizontalList"),
                             Child<QComboBox>(d, "verticalList"));
        ExpectOkAndCancel(Child<QPushButton>(d, "okButton"), Child<QPushButton>(d, "cancelButton"));
        EXPECT_LT(Child<QPushButton>(d, "okButton")->x(),
                  Child<QPushButton>(d, "cancelButton")->x());
        EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, "okButton"));
        ExpectTidyLayout(d);
        Click(d, "okButton");
    });
    // OK without a change stores the pair the dialog opened with.
    EXPECT_EQ(doc.rowAlignments[3], PackAlignPair(3, 2));

    Rows([](LineAttributeDialog& d) {
        Choose(d, "horizontalList", 4);
        Choose(d, "verticalList", 0);
        Click(d, "okButton");
    });
    // Entry 0 belongs to no row. Row 3 holds 4, which is horizontal 4 with vertical 0, and row 4
    // keeps its pair.
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 0, 0, 4, PackAlignPair(1, 1), 0}));
    EXPECT_EQ(doc.columnAlignments, (std::vector<std::int32_t>(5, 0)));
    EXPECT_EQ(w.Selection(), (GridRect{1, 3, 4, 3}));
}

TEST_F(LineAttributeDialogTest, RowRangeOpensAtNothingAndStoresThePairInEveryRow) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 6));
    const TableDocument& doc = w.Document();
    // Row 2 lies inside the range to come and has a pair; the dialog must still open at nothing.
    // Row 6 lies outside and must keep its own.
    Change([](TableEditor& e) { e.StoreRowAlignments(2, 2, {2, 2}); });
    Change([](TableEditor& e) { e.StoreRowAlignments(6, 6, {3, 3}); });
    Change([](TableEditor& e) { e.SetCellAttributes(GridRect{2, 3, 2, 3}, {3, 0, false}); });
    w.SetSelection(GridRect{2, 2, 3, 5});
    Rows([&](LineAttributeDialog& d) {
        EXPECT_EQ(Child<QLabel>(d, "rangeLabel")->text(), QStringLiteral("2 - 5 行"));
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 0);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 0);
        Choose(d, "horizontalList", 1);
        Choose(d, "verticalList", 1);
        Click(d, "okButton");
    });
    // 257 is the pair 1, 1 in one number: 1 for the horizontal choice plus 1 times 256 for the
    // vertical. Rows 2 to 5 hold it, row 1 stays 0.
    EXPECT_EQ(doc.rowAlignments,
              (std::vector<std::int32_t>{0, 0, 257, 257, 257, 257, PackAlignPair(3, 3)}));
    EXPECT_EQ(doc.grid.Record(2, 3).align, 3) << "cell alignments stay";
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 4, 5}));

    // The widened selection holds several cells, so the cell dialog opens at nothing.
    w.SetSelection(GridRect{3, 3, 3, 3});
    // Cancelling still leaves the selection on the whole of row 3. The cell at 2,3 in it is
    // aligned with 3, yet the cell dialog shows 0.
    Rows([](LineAttributeDialog& d) { Click(d, "cancelButton"); });
    OpenThrough<CellAttributeDialog>("cellAttributes", [](CellAttributeDialog& d) {
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 0);
    });
}

TEST_F(LineAttributeDialogTest, ColumnsWidenToEveryRowAndCountInColumns) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 3));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {2, 4}); });
    w.SetSelection(GridRect{1, 2, 3, 2});
    Columns([&](LineAttributeDialog& d) {
        EXPECT_EQ(w.Selection(), (GridRect{1, 1, 3, 3}));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("列属性"));
        EXPECT_EQ(Child<QLabel>(d, "rangeLabel")->text(), QStringLiteral("1 - 3 桁"));
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 0);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 0);
        // The vertical list is left at 0, and OK stores the pair as a whole, so column 2 loses its
        // vertical 4 and becomes a plain 3 like its neighbours.
        Choose(d, "horizontalList", 3);
        Click(d, "okButton");
    });
    EXPECT_EQ(doc.columnAlignments, (std::vector<std::int32_t>{0, 3, 3, 3, 0}));
    // Three rows and entry 0, untouched by the column command.
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>(4, 0)));

    w.SetSelection(GridRect{4, 2, 4, 2});
    // Stored after the selection is made and before the dialog opens, which reads the pair when it
    // is shown.
    Change([](TableEditor& e) { e.StoreColumnAlignments(4, 4, {2, 4}); });
    Columns([&](LineAttributeDialog& d) {
        EXPECT_EQ(w.Selection(), (GridRect{4, 1, 4, 3}));
        EXPECT_EQ(Child<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4 桁"));
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 2);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 4);
        Click(d, "okButton");
    });
    EXPECT_EQ(doc.columnAlignments[4], PackAlignPair(2, 4));
}

TEST_F(LineAttributeDialogTest, CancelAndTheFrameStoreNothingButTheSelectionStaysWidened) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 4));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { e.StoreRowAlignments(2, 2, {1, 2}); });
    Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {3, 1}); });
    // Copies, because doc refers to the live document and would change along with it.
    const std::vector<std::int32_t> rowsBefore = doc.rowAlignments;
    const std::vector<std::int32_t> columnsBefore = doc.columnAlignments;
    // Changes both lists and presses no button, so it serves for cancelling as well as for closing
    // by the frame.
    auto editAll = [](LineAttributeDialog& d) {
        Choose(d, "horizontalList", 4);
        Choose(d, "verticalList", 4);
    };
    auto cancel = [&](LineAttributeDialog& d) {
        editAll(d);
        Click(d, "cancelButton");
    };
    // A single cell opens the dialog at its line's own pair, a block over two rows and two columns
    // opens it at nothing; neither may store a thing.
    for (const GridRect& selection : {GridRect{2, 2, 2, 2}, GridRect{2, 2, 3, 3}}) {
        w.SetSelection(selection);
        Rows(cancel);
        EXPECT_EQ(w.Selection(), (GridRect{1, selection.top, 3, selection.bottom}));
        Rows(editAll); // then closed by its frame
        // The row command has widened the selection to the full width, so it is set again for the
        // columns to start from the original cells.
        w.SetSelection(selection);
        Columns(cancel);
        EXPECT_EQ(w.Selection(), (GridRect{selection.left, 1, selection.right, 4}));
        Columns(editAll);
        EXPECT_EQ(doc.rowAlignments, rowsBefore);
        EXPECT_EQ(doc.columnAlignments, columnsBefore);
    }
}

} // namespace
} // namespace cq::testing
