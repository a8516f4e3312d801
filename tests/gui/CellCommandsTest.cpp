#include "GridInput.h"
#include "GuiFixture.h"
#include "model/ModelInvariant.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace cq::testing {
namespace {

class CellCommands : public GuiTest {
protected:
    // A 5 x 5 table with texts "A" at 2,2 and "B" at 3,2, joined over columns 2 to 3 and rows
    // 2 to 4 through the Cell menu.
    TFMain& StartWithBlock() {
        TFMain& w = Start(QStringLiteral("HTML4"), StartWith(5, 5));
        SetText(2, 2, "A");
        SetText(3, 2, "B");
        Join(GridRect{2, 2, 3, 4});
        return w;
    }

    void Join(const GridRect& rect) {
        main->SetSelection(rect);
        OpenMenu(*main, "MCell");
        ASSERT_TRUE(Action("MCSpan")->isEnabled());
        Action("MCSpan")->trigger();
    }

    QLineEdit* Editor() const { return OpenCellEditor(*main); }
    bool Editing() const { return Editor() != nullptr; }
};

TEST_F(CellCommands, CellMenuEnablesJoinAndUnjoinWhenItOpens) {
    struct Case {
        const char* what;
        GridRect selection;
        bool join, unjoin;
    };
    // The rules themselves are the model's; here the menu follows them.
    const Case cases[] = {
        {"plain cells", {4, 1, 5, 3}, true, false},
        {"origin top-left, reaching beyond", {2, 2, 5, 5}, false, true},
        {"a covered cell", {3, 3, 3, 3}, false, false},
    };
    TFMain& w = StartWithBlock();
    Action("MCAttribute")->setEnabled(false);
    for (const Case& c : cases) {
        w.SetSelection(c.selection);
        OpenMenu(w, "MCell");
        EXPECT_EQ(Action("MCSpan")->isEnabled(), c.join) << c.what;
        EXPECT_EQ(Action("MCClearSpan")->isEnabled(), c.unjoin) << c.what;
    }
    EXPECT_FALSE(Action("MCAttribute")->isEnabled()) << "other items are left alone";
}

TEST_F(CellCommands, JoinAndUnjoinShowTheirTexts) {
    TFMain& w = Start(QStringLiteral("HTML4"), StartWith(3, 2));
    SetText(1, 1, "A");
    SetText(2, 1, "B");
    ModelSignals seen(w.SGTable()->model());
    Join(GridRect{1, 1, 2, 1});
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("A"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("[連結]"));
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 2, 1}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 2, 1}));

    w.SetSelection(GridRect{1, 1, 3, 2});
    OpenMenu(w, "MCell");
    Action("MCClearSpan")->trigger();
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("A"));
    EXPECT_EQ(ShownText(w, 2, 1), QString());
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 2, 1}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

TEST_F(CellCommands, UnjoinAllKeepsOriginTextsAndTheSelection) {
    TFMain& w = StartWithBlock();
    Join(GridRect{4, 5, 5, 5});
    w.SetSelection(GridRect{1, 1, 2, 2});
    ModelSignals seen(w.SGTable()->model());
    Action("MTAllSpanClear")->trigger();
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("A"));
    for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 4}, {5, 5}}) {
        EXPECT_EQ(ShownText(w, c, r), QString()) << c << "," << r;
        EXPECT_EQ(w.Document().SGTable.Objects(c, r).SpanKind, skNormal);
    }
    EXPECT_EQ(seen.LastChanged(), (GridRect{2, 2, 5, 5}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 2, 2}));
}

TEST_F(CellCommands, ClickOnACoveredCellWithEditingOffSelectsTheBlock) {
    TFMain& w = StartWithBlock();
    w.StatusPanel(1)->setText(QStringLiteral("old"));
    ClickCell(w, 3, 3);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 3, 4}));
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    OpenMenu(w, "MCell");
    EXPECT_TRUE(Action("MCClearSpan")->isEnabled());

    // Plain cells and the origin keep the selection the click made.
    ClickCell(w, 5, 1);
    EXPECT_EQ(w.Selection(), (GridRect{5, 1, 5, 1}));
    ClickCell(w, 2, 2);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));

    // A second press so quick that it makes a double click, but on another cell, is a click
    // there.
    ClickCell(w, 5, 1);
    const QPoint covered = w.SGTable()->visualRect(CellIndex(w, 3, 4)).center();
    QTest::mouseDClick(w.SGTable()->viewport(), Qt::LeftButton, {}, covered);
    QTest::mouseRelease(w.SGTable()->viewport(), Qt::LeftButton, {}, covered);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 3, 4}));
}

TEST_F(CellCommands, ClickOnACoveredCellWithEditingOnNamesTheOrigin) {
    TFMain& w = StartWithBlock();
    Action("MECellEditing")->trigger();
    ClickCell(w, 3, 2);
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("ｾﾙ 3,2 は 2,2 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    EXPECT_EQ(w.SGTable()->currentIndex(), CellIndex(w, 2, 2));
    EXPECT_FALSE(Editing()) << "a single click does not edit";
    // The whole message fits in its panel.
    EXPECT_GE(w.StatusPanel(1)->contentsRect().width(),
              w.StatusPanel(1)->fontMetrics().horizontalAdvance(w.StatusPanel(1)->text()));

    ClickCell(w, 1, 1);
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));

    // A drag that selects a range is a click too, on the range's top-left cell.
    DragCells(w, 3, 3, 5, 5);
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("ｾﾙ 3,3 は 2,2 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    DragCells(w, 4, 1, 5, 2);
    EXPECT_EQ(w.StatusPanel(1)->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{4, 1, 5, 2}));
}

TEST_F(CellCommands, EditingSwitchesOnlyTheInPlaceEditor) {
    TFMain& w = StartWithBlock();
    QTableView* grid = w.SGTable();
    const auto selectionMode = grid->selectionMode();
    const bool tabs = grid->tabKeyNavigation();

    // Off: no key and no click edits.
    w.SetSelection(GridRect{1, 1, 1, 1});
    QTest::keyClick(grid, Qt::Key_X);
    QTest::keyClick(grid, Qt::Key_F2);
    DoubleClickCell(w, 1, 1);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(ShownText(w, 1, 1), QString());

    // On: a typed character starts the editor; Enter commits.
    Action("MECellEditing")->trigger();
    EXPECT_TRUE(Action("MECellEditing")->isChecked());
    w.SetSelection(GridRect{1, 1, 1, 1});
    QTest::keyClicks(grid, QStringLiteral("x"));
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("yz"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().SGTable.Cells(1, 1), "xyz");

    // F2 edits the current text; Esc cancels.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("xyz"));
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().SGTable.Cells(1, 1), "xyz");

    // Tab commits and moves on; so does a click on another cell.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("1"));
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(w.Document().SGTable.Cells(1, 1), "xyz1");
    EXPECT_EQ(grid->currentIndex(), CellIndex(w, 2, 1));
    DoubleClickCell(w, 4, 1);
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("d"));
    ClickCell(w, 5, 5);
    EXPECT_EQ(w.Document().SGTable.Cells(4, 1), "d");

    // A double click on a covered cell edits the block's text in its origin.
    DoubleClickCell(w, 3, 4);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("A"));
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("+"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(w.Document().SGTable.Cells(2, 2), "A+");
    EXPECT_EQ(w.Document().SGTable.Cells(3, 4), "[連結]");

    // Off again: everything as at first, and an open editor closes with what it holds.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("-"));
    Action("MECellEditing")->trigger();
    EXPECT_FALSE(Action("MECellEditing")->isChecked());
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().SGTable.Cells(2, 2), "A+-");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionMode(), selectionMode);
    EXPECT_EQ(grid->tabKeyNavigation(), tabs);
    w.SetSelection(GridRect{5, 1, 5, 1});
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(Editing());
}

// Only navigation keys act on the grid while editing is off: typing does not jump to a cell
// whose text starts with the letter. Copying is the copy command's alone: Ctrl+C on the grid
// leaves the clipboard as it was, whether editing is on or off.
TEST_F(CellCommands, TypingAndCtrlCLeaveTheSelectionAndTheClipboardAlone) {
    TFMain& w = StartWithBlock();
    QTableView* grid = w.SGTable();
    SetText(1, 4, "xyz");
    SetText(1, 5, "Xa");
    w.SetSelection(GridRect{1, 1, 1, 1});
    QTest::keyClicks(grid, QStringLiteral("xX"));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 1, 2})) << "navigation still moves";

    QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
    for (const bool editing : {false, true}) {
        if (editing) {
            Action("MECellEditing")->trigger();
        }
        w.SetSelection(GridRect{2, 2, 3, 4});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));
        EXPECT_TRUE(services.clipboard.isEmpty());
        EXPECT_FALSE(Editing());
    }
}

TEST_F(CellCommands, AHeaderClickIsAGridClick) {
    TFMain& w = StartWithBlock();
    Action("MECellEditing")->trigger();
    QTableView* grid = w.SGTable();
    for (QHeaderView* header : {grid->verticalHeader(), grid->horizontalHeader()}) {
        ClickCell(w, 3, 3);
        ASSERT_EQ(w.StatusPanel(1)->text(), QStringLiteral("ｾﾙ 3,3 は 2,2 と連結されています"));
        const int middle = header->sectionViewportPosition(4) + header->sectionSize(4) / 2;
        const QPoint at = header->orientation() == Qt::Vertical
                              ? QPoint(header->width() / 2, middle)
                              : QPoint(middle, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.StatusPanel(1)->text(), QString());
        EXPECT_EQ(w.Selection(), header->orientation() == Qt::Vertical ? (GridRect{1, 5, 5, 5})
                                                                       : (GridRect{5, 1, 5, 5}));
    }
}

// A line edit keeps 32,767 characters unless told otherwise; a cell keeps any text whole.
TEST_F(CellCommands, LongTextsArePastedAndEditedWhole) {
    TFMain& w = Start(QStringLiteral("HTML4"), StartWith(2, 2));
    Action("MECellEditing")->trigger();
    QString text;
    for (int i = 0; i < 10000; ++i) {
        text += QStringLiteral("連結abcdefgh");
    }
    ASSERT_EQ(text.size(), 100000);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w.SGTable(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    // Compared as a whole, without printing a hundred thousand characters on a mismatch.
    const auto cell = [&w] { return w.Document().SGTable.Cells(1, 1); };
    EXPECT_EQ(QString::fromUtf8(cell()).size(), 100000);
    EXPECT_TRUE(cell() == text.toStdString());

    // Edited again, the editor starts from the whole text.
    QTest::keyClick(w.SGTable(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text().size(), 100000);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(cell() == text.toStdString() + "!");
}

TEST_F(CellCommands, TextBeingTypedIsInItsCellWhenAMenuOpens) {
    TFMain& w = StartWithBlock();
    Action("MECellEditing")->trigger();
    w.SetSelection(GridRect{4, 1, 5, 1});
    TypeInCell(w, QStringLiteral("abc"));

    // Joining the cells keeps what was typed in the origin, in the editor too.
    OpenMenu(w, "MCell");
    EXPECT_EQ(w.Document().SGTable.Cells(4, 1), "abc");
    Action("MCSpan")->trigger();
    EXPECT_EQ(w.Document().SGTable.Cells(4, 1), "abc");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("abc"));

    QTest::keyClicks(Editor(), QStringLiteral("d"));
    OpenMenu(w, "MEdit");
    EXPECT_EQ(w.Document().SGTable.Cells(4, 1), "abcd");
}

TEST_F(CellCommands, AnEditorOpenWhileItsCellIsJoinedWritesNothingThere) {
    TFMain& w = StartWithBlock();
    Action("MECellEditing")->trigger();
    w.SetSelection(GridRect{4, 1, 4, 1});
    QTest::keyClick(w.SGTable(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(w.SGTable(), QStringLiteral("q"));
    ASSERT_TRUE(Editing());
    ASSERT_EQ(w.SGTable()->currentIndex(), CellIndex(w, 5, 1));

    // The Cell menu leaves the editor open; the join makes its cell a covered one.
    OpenMenu(w, "MCell");
    Action("MCSpan")->trigger();
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("ZZ"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(w.Document().SGTable.Cells(5, 1), "[連結]");
    EXPECT_EQ(w.Document().SGTable.Cells(4, 1), "");
}

// Delete on the grid empties the selected cells' texts; covered cells keep the connection text,
// and records stay. In an open editor the key edits the text being typed instead.
TEST_F(CellCommands, DeleteClearsTheSelectedTextsOutsideTheEditor) {
    TFMain& w = StartWithBlock();
    SetText(1, 1, "x");
    SetText(4, 3, "y");
    SetText(5, 5, "z");
    TableEditor& editor = w.Editor();
    {
        const EditUnit unit(editor, "属性");
        editor.StoreCellTransfer(GridRect{1, 1, 4, 4}, CellTransfer{2, 3, true});
    }
    const TableDocument before = w.Document();
    ModelSignals seen(w.SGTable()->model());
    w.SetSelection(GridRect{1, 1, 4, 3});
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SGTable()->setFocus();
    QTest::keyClick(w.SGTable(), Qt::Key_Delete);

    for (auto [c, r] : {std::pair{1, 1}, {2, 2}, {4, 3}}) {
        EXPECT_EQ(ShownText(w, c, r), QString()) << c << "," << r;
    }
    for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 3}, {2, 4}}) {
        EXPECT_EQ(ShownText(w, c, r), QStringLiteral("[連結]")) << c << "," << r;
    }
    EXPECT_EQ(ShownText(w, 5, 5), QStringLiteral("z"));
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(w.Document().SGTable.Objects(c, r), before.SGTable.Objects(c, r))
                << c << "," << r;
        }
    }
    ASSERT_EQ(seen.changed.count(), 1);
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 4, 3}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 4, 3}));

    Action("MECellEditing")->trigger();
    w.SetSelection(GridRect{5, 5, 5, 5});
    QTest::keyClick(w.SGTable(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    QTest::keyClick(Editor(), Qt::Key_Home);
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_EQ(w.Document().SGTable.Cells(5, 5), "z");
    SetText(4, 4, "w");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Document().SGTable.Cells(4, 4), "w") << "no cell but the edited one changed";
    EXPECT_EQ(w.Document().SGTable.Cells(5, 5), "");
}

} // namespace
} // namespace cq::testing
