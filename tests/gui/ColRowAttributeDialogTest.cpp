/*
 * Checks the dialog that sets alignment for whole rows or whole columns, one dialog type reached
 * through two commands. Opening it first widens the selection to the full rows or columns, and
 * that widening outlasts the dialog however it is closed. OK stores one packed horizontal and
 * vertical pair per selected row or column in the document's FRowAttrs or FColAttrs, apart from
 * the alignments that cells hold themselves. Both vectors are indexed by the row or column number
 * from 1, so they hold one more entry than the table has rows or columns.
 */
#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/ColRowAttribute.h"

#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class ColRowAttributeDialog : public GuiTest {
protected:
    void Rows(std::function<void(TFColRowAtt&)> step) { OpenThrough("MTRowAttr", std::move(step)); }
    void Columns(std::function<void(TFColRowAtt&)> step) {
        OpenThrough("MTColAttr", std::move(step));
    }
};

TEST_F(ColRowAttributeDialog, OneRowOpensAtItsOwnPairOnTheWholeRow) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 5));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { e.StoreRowAlignments(3, 3, {3, 2}); });
    // Row 4 gets a different pair, so reading or writing the wrong row would show.
    Change([](TableEditor& e) { e.StoreRowAlignments(4, 4, {1, 1}); });
    w.SetSelection(GridRect{2, 3, 2, 3});
    auto* dialog = w.findChild<TFColRowAtt*>(QStringLiteral("FColRowAtt"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Rows([&](TFColRowAtt& d) {
        EXPECT_EQ(&d, dialog);
        // Checked inside the step, while the dialog is open, because a check afterwards could not
        // tell when the widening happened.
        EXPECT_EQ(w.Selection(), (GridRect{1, 3, 4, 3})) << "widened before the dialog shows";
        EXPECT_EQ(d.windowTitle(), QStringLiteral("行属性"));
        EXPECT_EQ(d.LSelection->text(), QStringLiteral("3 行"));
        EXPECT_EQ(d.CBHorizontal->currentIndex(), 3);
        EXPECT_EQ(d.CBVertical->currentIndex(), 2);
        EXPECT_EQ(d.size(), QSize(264, 159));
        EXPECT_EQ(d.pos(), QPoint(520, 230));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("選択範囲 ："));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("水平位置合わせ"));
        EXPECT_EQ(d.Label3->text(), QStringLiteral("垂直位置合わせ"));
        ExpectAlignmentItems(d.CBHorizontal, d.CBVertical);
        ExpectOkAndCancel(d.BOK, d.BCancel);
        EXPECT_LT(d.BOK->x(), d.BCancel->x());
        EXPECT_EQ(d.focusWidget(), d.BOK);
        ExpectTidyLayout(d);
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FRowAttrs[3], PackAlign(3, 2));

    Rows([](TFColRowAtt& d) {
        Choose(d, "CBHorizontal", 4);
        Choose(d, "CBVertical", 0);
        Click(d, "BOK");
    });
    // Five rows give six entries, with entry 0 unused. Row 3 holds horizontal 4 and vertical 0,
    // which pack to plain 4, and row 4 keeps its own pair.
    EXPECT_EQ(doc.FRowAttrs, (std::vector<std::int32_t>{0, 0, 0, 4, PackAlign(1, 1), 0}));
    EXPECT_EQ(doc.FColAttrs, (std::vector<std::int32_t>(5, 0)));
    EXPECT_EQ(w.Selection(), (GridRect{1, 3, 4, 3}));
}

TEST_F(ColRowAttributeDialog, RowRangeOpensAtNothingAndStoresThePairInEveryRow) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 6));
    const TableDocument& doc = w.Document();
    // Row 2 is inside the range selected below and has a pair of its own, yet the dialog must open
    // at nothing for several rows.
    Change([](TableEditor& e) { e.StoreRowAlignments(2, 2, {2, 2}); });
    Change([](TableEditor& e) { e.StoreRowAlignments(6, 6, {3, 3}); });
    Change([](TableEditor& e) { e.StoreCellTransfer(GridRect{2, 3, 2, 3}, {3, 0, false}); });
    w.SetSelection(GridRect{2, 2, 3, 5});
    Rows([&](TFColRowAtt& d) {
        EXPECT_EQ(d.LSelection->text(), QStringLiteral("2 - 5 行"));
        EXPECT_EQ(d.CBHorizontal->currentIndex(), 0);
        EXPECT_EQ(d.CBVertical->currentIndex(), 0);
        Choose(d, "CBHorizontal", 1);
        Choose(d, "CBVertical", 1);
        Click(d, "BOK");
    });
    // 257 is 1 + 256, horizontal 1 and vertical 1 packed together. Rows 2 to 5 take it, row 2
    // losing its earlier pair, while rows 1 and 6 stay as they were.
    EXPECT_EQ(doc.FRowAttrs,
              (std::vector<std::int32_t>{0, 0, 257, 257, 257, 257, PackAlign(3, 3)}));
    EXPECT_EQ(doc.SGTable.Objects(2, 3).HAlign, 3) << "cell alignments stay";
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 4, 5}));

    // The widened selection holds several cells, so the cell dialog opens at nothing.
    w.SetSelection(GridRect{3, 3, 3, 3});
    // Cancelling still leaves the selection widened, here from one cell to the four cells of row
    // 3.
    Rows([](TFColRowAtt& d) { Click(d, "BCancel"); });
    OpenThrough<TFCellAtt>("MCAttribute",
                           [](TFCellAtt& d) { EXPECT_EQ(d.CBHorAlign->currentIndex(), 0); });
}

TEST_F(ColRowAttributeDialog, ColumnsWidenToEveryRowAndCountInColumns) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 3));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {2, 4}); });
    w.SetSelection(GridRect{1, 2, 3, 2});
    Columns([&](TFColRowAtt& d) {
        EXPECT_EQ(w.Selection(), (GridRect{1, 1, 3, 3}));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("列属性"));
        EXPECT_EQ(d.LSelection->text(), QStringLiteral("1 - 3 桁"));
        EXPECT_EQ(d.CBHorizontal->currentIndex(), 0);
        EXPECT_EQ(d.CBVertical->currentIndex(), 0);
        // Just the horizontal list is chosen. The vertical one stays at 0, and OK stores the pair
        // as a whole, so column 2 loses its vertical 4 as well and ends at plain 3.
        Choose(d, "CBHorizontal", 3);
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FColAttrs, (std::vector<std::int32_t>{0, 3, 3, 3, 0}));
    EXPECT_EQ(doc.FRowAttrs, (std::vector<std::int32_t>(4, 0)));

    w.SetSelection(GridRect{4, 2, 4, 2});
    // Stored after the selection was made, so the 2 and 4 expected below show that the dialog
    // takes its values when it opens.
    Change([](TableEditor& e) { e.StoreColumnAlignments(4, 4, {2, 4}); });
    Columns([&](TFColRowAtt& d) {
        EXPECT_EQ(w.Selection(), (GridRect{4, 1, 4, 3}));
        EXPECT_EQ(d.LSelection->text(), QStringLiteral("4 桁"));
        EXPECT_EQ(d.CBHorizontal->currentIndex(), 2);
        EXPECT_EQ(d.CBVertical->currentIndex(), 4);
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FColAttrs[4], PackAlign(2, 4));
}

TEST_F(ColRowAttributeDialog, CancelAndTheFrameStoreNothingButTheSelectionStaysWidened) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 4));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { e.StoreRowAlignments(2, 2, {1, 2}); });
    Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {3, 1}); });
    // These are copies, since doc refers to the live document and comparing its vectors with
    // themselves would prove nothing.
    const std::vector<std::int32_t> rowsBefore = doc.FRowAttrs;
    const std::vector<std::int32_t> columnsBefore = doc.FColAttrs;
    auto editAll = [](TFColRowAtt& d) {
        // Index 4 differs from both stored pairs and from an empty opening, so an unwanted store
        // would change the vectors.
        Choose(d, "CBHorizontal", 4);
        Choose(d, "CBVertical", 4);
    };
    auto cancel = [&](TFColRowAtt& d) {
        editAll(d);
        Click(d, "BCancel");
    };
    for (const GridRect& selection : {GridRect{2, 2, 2, 2}, GridRect{2, 2, 3, 3}}) {
        w.SetSelection(selection);
        Rows(cancel);
        EXPECT_EQ(w.Selection(), (GridRect{1, selection.Top, 3, selection.Bottom}));
        Rows(editAll); // then closed by its frame
        // Selected again because the row commands widened it; columns opened from full rows would
        // widen to the entire table and the expected Left and Right would not hold.
        w.SetSelection(selection);
        Columns(cancel);
        EXPECT_EQ(w.Selection(), (GridRect{selection.Left, 1, selection.Right, 4}));
        Columns(editAll);
        EXPECT_EQ(doc.FRowAttrs, rowsBefore);
        EXPECT_EQ(doc.FColAttrs, columnsBefore);
    }
}

} // namespace
} // namespace cq::testing
