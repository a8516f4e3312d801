#include "GridInput.h"
#include "GuiFixture.h"
#include "app/Messages.h"
#include "model/ModelInvariant.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <fstream>
#include <functional>

namespace cq::testing {
namespace {

class CellCommands : public GuiTest {
protected:
    // A 5 x 5 table with texts "A" at 2,2 and "B" at 3,2, joined over columns 2 to 3 and rows
    // 2 to 4 through the Cell menu.
    MainWindow& StartWithBlock() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(5, 5));
        SetText(2, 2, "A");
        SetText(3, 2, "B");
        Join(GridRect{2, 2, 3, 4});
        return w;
    }

    void Join(const GridRect& rect) {
        main->SetSelection(rect);
        OpenMenu(*main, "cellMenu");
        ASSERT_TRUE(Action("joinCells")->isEnabled());
        Action("joinCells")->trigger();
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
    MainWindow& w = StartWithBlock();
    Action("cellAttributes")->setEnabled(false);
    for (const Case& c : cases) {
        w.SetSelection(c.selection);
        OpenMenu(w, "cellMenu");
        EXPECT_EQ(Action("joinCells")->isEnabled(), c.join) << c.what;
        EXPECT_EQ(Action("unjoinCells")->isEnabled(), c.unjoin) << c.what;
    }
    EXPECT_FALSE(Action("cellAttributes")->isEnabled()) << "other items are left alone";
}

TEST_F(CellCommands, JoinAndUnjoinShowTheirTexts) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 2));
    SetText(1, 1, "A");
    SetText(2, 1, "B");
    ModelSignals seen(w.Grid()->model());
    Join(GridRect{1, 1, 2, 1});
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("A"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("[連結]"));
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 2, 1}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 2, 1}));

    w.SetSelection(GridRect{1, 1, 3, 2});
    OpenMenu(w, "cellMenu");
    Action("unjoinCells")->trigger();
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("A"));
    EXPECT_EQ(ShownText(w, 2, 1), QString());
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 2, 1}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

TEST_F(CellCommands, UnjoinAllKeepsOriginTextsAndTheSelection) {
    MainWindow& w = StartWithBlock();
    Join(GridRect{4, 5, 5, 5});
    w.SetSelection(GridRect{1, 1, 2, 2});
    ModelSignals seen(w.Grid()->model());
    Action("unjoinAll")->trigger();
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("A"));
    for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 4}, {5, 5}}) {
        EXPECT_EQ(ShownText(w, c, r), QString()) << c << "," << r;
        EXPECT_EQ(w.Document().grid.Record(c, r).merge, MergeRole::plain);
    }
    EXPECT_EQ(seen.LastChanged(), (GridRect{2, 2, 5, 5}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 2, 2}));
}

TEST_F(CellCommands, ClickOnACoveredCellWithEditingOffSelectsTheBlock) {
    MainWindow& w = StartWithBlock();
    w.Status().NotePanel()->setText(QStringLiteral("old"));
    ClickCell(w, 3, 3);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 3, 4}));
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    OpenMenu(w, "cellMenu");
    EXPECT_TRUE(Action("unjoinCells")->isEnabled());

    // Plain cells and the origin keep the selection the click made.
    ClickCell(w, 5, 1);
    EXPECT_EQ(w.Selection(), (GridRect{5, 1, 5, 1}));
    ClickCell(w, 2, 2);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));

    // A second press so quick that it makes a double click, but on another cell, is a click
    // there.
    ClickCell(w, 5, 1);
    const QPoint covered = w.Grid()->visualRect(CellIndex(w, 3, 4)).center();
    QTest::mouseDClick(w.Grid()->viewport(), Qt::LeftButton, {}, covered);
    QTest::mouseRelease(w.Grid()->viewport(), Qt::LeftButton, {}, covered);
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 3, 4}));
}

TEST_F(CellCommands, ClickOnACoveredCellWithEditingOnNamesTheOrigin) {
    MainWindow& w = StartWithBlock();
    Action("cellEditing")->trigger();
    ClickCell(w, 3, 2);
    EXPECT_EQ(w.Status().NotePanel()->text(), QStringLiteral("ｾﾙ 3,2 は 2,2 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    EXPECT_EQ(w.Grid()->currentIndex(), CellIndex(w, 2, 2));
    EXPECT_FALSE(Editing()) << "a single click does not edit";
    // The whole message fits in its panel.
    EXPECT_GE(
        w.Status().NotePanel()->contentsRect().width(),
        w.Status().NotePanel()->fontMetrics().horizontalAdvance(w.Status().NotePanel()->text()));

    ClickCell(w, 1, 1);
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));

    // A drag that selects a range is a click too, on the range's top-left cell.
    DragCells(w, 3, 3, 5, 5);
    EXPECT_EQ(w.Status().NotePanel()->text(), QStringLiteral("ｾﾙ 3,3 は 2,2 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    DragCells(w, 4, 1, 5, 2);
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{4, 1, 5, 2}));
}

TEST_F(CellCommands, EditingSwitchesOnlyTheInPlaceEditor) {
    MainWindow& w = StartWithBlock();
    QTableView* grid = w.Grid();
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
    Action("cellEditing")->trigger();
    EXPECT_TRUE(Action("cellEditing")->isChecked());
    w.SetSelection(GridRect{1, 1, 1, 1});
    QTest::keyClicks(grid, QStringLiteral("x"));
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("yz"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().grid.Text(1, 1), "xyz");

    // F2 edits the current text; Esc cancels.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("xyz"));
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().grid.Text(1, 1), "xyz");

    // Tab commits and moves on; so does a click on another cell.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("1"));
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(w.Document().grid.Text(1, 1), "xyz1");
    EXPECT_EQ(grid->currentIndex(), CellIndex(w, 2, 1));
    DoubleClickCell(w, 4, 1);
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("d"));
    ClickCell(w, 5, 5);
    EXPECT_EQ(w.Document().grid.Text(4, 1), "d");

    // A double click on a covered cell edits the block's text in its origin.
    DoubleClickCell(w, 3, 4);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("A"));
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("+"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(w.Document().grid.Text(2, 2), "A+");
    EXPECT_EQ(w.Document().grid.Text(3, 4), "[連結]");

    // Off again: everything as at first, and an open editor closes with what it holds.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("-"));
    Action("cellEditing")->trigger();
    EXPECT_FALSE(Action("cellEditing")->isChecked());
    EXPECT_FALSE(Editing());
    EXPECT_EQ(w.Document().grid.Text(2, 2), "A+-");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionMode(), selectionMode);
    EXPECT_EQ(grid->tabKeyNavigation(), tabs);
    w.SetSelection(GridRect{5, 1, 5, 1});
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(Editing());
}

// With editing off, what would start the editor says in the status note how to switch it on;
// navigation and other keys say nothing.
TEST_F(CellCommands, EditingOffSaysHowToTypeAndCellEditingStartsWithItOn) {
    MainWindow& w = StartWithBlock();
    QLabel* panel = w.Status().NotePanel();
    const std::function<void()> asks[] = {
        [this] { QTest::keyClick(main->Grid(), Qt::Key_X); },
        [this] { QTest::keyClick(main->Grid(), Qt::Key_5); },
        [this] { QTest::keyClick(main->Grid(), Qt::Key_F2); },
        [this] { DoubleClickCell(*main, 1, 1); },
    };
    for (const auto& ask : asks) {
        panel->clear();
        w.SetSelection(GridRect{1, 1, 1, 1});
        ask();
        EXPECT_EQ(panel->text(), CellEditingOffText());
        EXPECT_FALSE(Editing());
    }
    panel->clear();
    QTest::keyClick(w.Grid(), Qt::Key_Right);
    QTest::keyClick(w.Grid(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(w.Grid(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(panel->text(), QString());
    EXPECT_EQ(w.Selection(), (GridRect{2, 1, 2, 1}));

    std::ofstream(folder.Path() / "cellquilt.INI") << "[setting]\nCellEditing=1\n";
    MainWindow& on = Start(QStringLiteral("HTML4"), StartWith(2, 2));
    EXPECT_TRUE(Action("cellEditing")->isChecked());
    on.SetSelection(GridRect{1, 1, 1, 1});
    QTest::keyClicks(on.Grid(), QStringLiteral("x"));
    ASSERT_TRUE(Editing());
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(on.Document().grid.Text(1, 1), "x");
    EXPECT_EQ(on.Status().NotePanel()->text(), QString());
}

// Only navigation keys act on the grid while editing is off: typing does not jump to a cell
// whose text starts with the letter. Copying is the copy command's alone: Ctrl+C on the grid
// leaves the clipboard as it was, whether editing is on or off.
TEST_F(CellCommands, TypingAndCtrlCLeaveTheSelectionAndTheClipboardAlone) {
    MainWindow& w = StartWithBlock();
    QTableView* grid = w.Grid();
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
            Action("cellEditing")->trigger();
        }
        w.SetSelection(GridRect{2, 2, 3, 4});
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));
        EXPECT_TRUE(services.clipboard.isEmpty());
        EXPECT_FALSE(Editing());
    }
}

TEST_F(CellCommands, AHeaderClickIsAGridClick) {
    MainWindow& w = StartWithBlock();
    Action("cellEditing")->trigger();
    QTableView* grid = w.Grid();
    for (QHeaderView* header : {grid->verticalHeader(), grid->horizontalHeader()}) {
        ClickCell(w, 3, 3);
        ASSERT_EQ(w.Status().NotePanel()->text(),
                  QStringLiteral("ｾﾙ 3,3 は 2,2 と連結されています"));
        const int middle = header->sectionViewportPosition(4) + header->sectionSize(4) / 2;
        const QPoint at = header->orientation() == Qt::Vertical
                              ? QPoint(header->width() / 2, middle)
                              : QPoint(middle, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.Status().NotePanel()->text(), QString());
        EXPECT_EQ(w.Selection(), header->orientation() == Qt::Vertical ? (GridRect{1, 5, 5, 5})
                                                                       : (GridRect{5, 1, 5, 5}));
    }
}

// A line edit keeps 32,767 characters unless told otherwise; a cell keeps any text whole.
TEST_F(CellCommands, LongTextsArePastedAndEditedWhole) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2));
    Action("cellEditing")->trigger();
    QString text;
    for (int i = 0; i < 10000; ++i) {
        text += QStringLiteral("連結abcdefgh");
    }
    ASSERT_EQ(text.size(), 100000);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    // Compared as a whole, without printing a hundred thousand characters on a mismatch.
    const auto cell = [&w] { return w.Document().grid.Text(1, 1); };
    EXPECT_EQ(QString::fromUtf8(cell()).size(), 100000);
    EXPECT_TRUE(cell() == text.toStdString());

    // Edited again, the editor starts from the whole text.
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text().size(), 100000);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(cell() == text.toStdString() + "!");
}

TEST_F(CellCommands, TextBeingTypedIsInItsCellWhenAMenuOpens) {
    MainWindow& w = StartWithBlock();
    Action("cellEditing")->trigger();
    w.SetSelection(GridRect{4, 1, 5, 1});
    TypeInCell(w, QStringLiteral("abc"));

    // Joining the cells keeps what was typed in the origin, in the editor too.
    OpenMenu(w, "cellMenu");
    EXPECT_EQ(w.Document().grid.Text(4, 1), "abc");
    Action("joinCells")->trigger();
    EXPECT_EQ(w.Document().grid.Text(4, 1), "abc");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("abc"));

    QTest::keyClicks(Editor(), QStringLiteral("d"));
    OpenMenu(w, "editMenu");
    EXPECT_EQ(w.Document().grid.Text(4, 1), "abcd");
}

TEST_F(CellCommands, AnEditorOpenWhileItsCellIsJoinedWritesNothingThere) {
    MainWindow& w = StartWithBlock();
    Action("cellEditing")->trigger();
    w.SetSelection(GridRect{4, 1, 4, 1});
    QTest::keyClick(w.Grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(w.Grid(), QStringLiteral("q"));
    ASSERT_TRUE(Editing());
    ASSERT_EQ(w.Grid()->currentIndex(), CellIndex(w, 5, 1));

    // The Cell menu leaves the editor open; the join makes its cell a covered one.
    OpenMenu(w, "cellMenu");
    Action("joinCells")->trigger();
    ASSERT_TRUE(Editing());
    QTest::keyClicks(Editor(), QStringLiteral("ZZ"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(w.Document().grid.Text(5, 1), "[連結]");
    EXPECT_EQ(w.Document().grid.Text(4, 1), "");
}

// Delete on the grid empties the selected cells' texts; covered cells keep the connection text,
// and records stay. In an open editor the key edits the text being typed instead.
TEST_F(CellCommands, DeleteClearsTheSelectedTextsOutsideTheEditor) {
    MainWindow& w = StartWithBlock();
    SetText(1, 1, "x");
    SetText(4, 3, "y");
    SetText(5, 5, "z");
    TableEditor& editor = w.Editor();
    {
        const EditUnit unit(editor, "属性");
        editor.SetCellAttributes(GridRect{1, 1, 4, 4}, CellAttributes{2, 3, true});
    }
    const TableDocument before = w.Document();
    ModelSignals seen(w.Grid()->model());
    w.SetSelection(GridRect{1, 1, 4, 3});
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_Delete);

    for (auto [c, r] : {std::pair{1, 1}, {2, 2}, {4, 3}}) {
        EXPECT_EQ(ShownText(w, c, r), QString()) << c << "," << r;
    }
    for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 3}, {2, 4}}) {
        EXPECT_EQ(ShownText(w, c, r), QStringLiteral("[連結]")) << c << "," << r;
    }
    EXPECT_EQ(ShownText(w, 5, 5), QStringLiteral("z"));
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(w.Document().grid.Record(c, r), before.grid.Record(c, r)) << c << "," << r;
        }
    }
    ASSERT_EQ(seen.changed.count(), 1);
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 1, 4, 3}));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 4, 3}));

    Action("cellEditing")->trigger();
    w.SetSelection(GridRect{5, 5, 5, 5});
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    ASSERT_TRUE(Editing());
    QTest::keyClick(Editor(), Qt::Key_Home);
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_EQ(w.Document().grid.Text(5, 5), "z");
    SetText(4, 4, "w");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Document().grid.Text(4, 4), "w") << "no cell but the edited one changed";
    EXPECT_EQ(w.Document().grid.Text(5, 5), "");
}

} // namespace
} // namespace cq::testing
