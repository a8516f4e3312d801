#include "GridInput.h"
#include "GuiFixture.h"

#include <QHeaderView>

namespace cq::testing {
namespace {

class RowColumnCommands : public GuiTest {
protected:
    // A 4 x 4 table whose cell texts are their coordinates ("21" for 2,1), with one block over
    // columns 2 to 3 and rows 2 to 4.
    TFMain& StartWithBlock() {
        TFMain& w = Start(QStringLiteral("HTML4"), StartWith(4, 4));
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                SetText(c, r, std::to_string(c) + std::to_string(r));
            }
        }
        w.SetSelection(GridRect{2, 2, 3, 4});
        OpenMenu(w, "MCell");
        Action("MCSpan")->trigger();
        return w;
    }

    // Every header shows its sections in the model's order.
    static bool HeaderInModelOrder(const QHeaderView* header) {
        for (int i = 0; i < header->count(); ++i) {
            if (header->visualIndex(i) != i) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(RowColumnCommands, AddAndDeleteAtTheEndWithRangedSignals) {
    TFMain& w = StartWithBlock();
    QAbstractItemModel* model = w.SGTable()->model();
    ModelSignals seen(model);
    w.SetSelection(GridRect{1, 1, 1, 1});

    Action("MTRowAdd")->trigger();
    Action("MTColAdd")->trigger();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(seen.rowsInserted.count(), 1);
    EXPECT_EQ(seen.rowsInserted.last().at(1).toInt(), 4);
    EXPECT_EQ(seen.columnsInserted.last().at(1).toInt(), 4);
    EXPECT_EQ(ShownText(w, 5, 5), QString());
    EXPECT_EQ(w.Document().FColAttrs.size(), 6u);

    Action("MTRowDelete")->trigger();
    Action("MTColDelete")->trigger();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(seen.rowsRemoved.last().at(1).toInt(), 4);
    EXPECT_EQ(seen.columnsRemoved.last().at(1).toInt(), 4);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1})) << "the selection plays no part";

    // Deleting through the block shrinks it; a selection in the deleted row moves up.
    w.SetSelection(GridRect{3, 3, 4, 4});
    Action("MTRowDelete")->trigger();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(w.Document().SGTable.Objects(2, 2).RowSpan, 2);
    EXPECT_EQ(seen.LastChanged(), (GridRect{2, 2, 2, 2}));
    EXPECT_EQ(w.Selection(), (GridRect{3, 3, 4, 3}));
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(seen.layout.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

TEST_F(RowColumnCommands, TheLastDataRowAndColumnAreNotDeleted) {
    TFMain& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
    ModelSignals seen(w.SGTable()->model());
    Action("MTRowDelete")->trigger();
    Action("MTColDelete")->trigger();
    EXPECT_EQ(w.SGTable()->model()->rowCount(), 1);
    EXPECT_EQ(w.SGTable()->model()->columnCount(), 1);
    EXPECT_EQ(seen.rowsRemoved.count() + seen.columnsRemoved.count(), 0);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
}

TEST_F(RowColumnCommands, HeaderDragsMoveTheTableOrAreRefused) {
    TFMain& w = StartWithBlock();
    QHeaderView* rows = w.SGTable()->verticalHeader();
    QHeaderView* columns = w.SGTable()->horizontalHeader();
    ModelSignals seen(w.SGTable()->model());
    Change([](TableEditor& e) {
        for (int r = 1; r <= 4; ++r) {
            e.StoreRowAlignments(r, r, UnpackAlign(r));
        }
    });
    ASSERT_EQ(w.Document().FRowAttrs, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));

    // Row 1 to the bottom: the block moves up with its rows.
    rows->moveSection(0, 3);
    EXPECT_TRUE(HeaderInModelOrder(rows));
    EXPECT_EQ(seen.rowsMoved.count(), 1);
    EXPECT_EQ(ShownText(w, 1, 4), QStringLiteral("11"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("22"));
    EXPECT_EQ(ShownText(w, 3, 3), QStringLiteral("[連結]"));
    EXPECT_EQ(w.Document().SGTable.Objects(3, 3).RowSpan, 1);
    EXPECT_EQ(w.Document().FRowAttrs, (std::vector<std::int32_t>{0, 2, 3, 4, 1}));
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");

    // A click on a moved covered cell still finds its block.
    ClickCell(w, 3, 2);
    EXPECT_EQ(w.Selection(), (GridRect{2, 1, 3, 3}));

    // Rows and columns of the block, or drops inside it, are refused and change nothing.
    const std::string before = w.Document().SGTable.Cells(2, 1);
    rows->moveSection(1, 3);    // a row of the block
    rows->moveSection(3, 1);    // into the block
    columns->moveSection(0, 1); // between the block's columns
    columns->moveSection(2, 3); // a column of the block
    EXPECT_TRUE(HeaderInModelOrder(rows));
    EXPECT_TRUE(HeaderInModelOrder(columns));
    EXPECT_EQ(seen.rowsMoved.count() + seen.columnsMoved.count(), 1);
    EXPECT_EQ(w.Document().SGTable.Cells(2, 1), before);
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("12"));

    // Column 4 to the front.
    columns->moveSection(3, 0);
    EXPECT_TRUE(HeaderInModelOrder(columns));
    EXPECT_EQ(seen.columnsMoved.count(), 1);
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("42"));
    EXPECT_EQ(ShownText(w, 3, 1), QStringLiteral("22"));
    EXPECT_EQ(w.Document().SGTable.Objects(4, 2).ColSpan, 3);
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

} // namespace
} // namespace cq::testing
