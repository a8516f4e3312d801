/*
 * Drives the find and replace dialog through menu actions, shortcuts, typed text and button
 * clicks, and checks the result in the cell texts, the selection, the status note and the undo
 * item. Each test builds the same 3 x 3 table first and then opens the dialog on it. Matches come
 * row by row, so a search for "x" meets 1,1, 3,1, 2,2 and 1,3 in that order. Most expectations
 * depend on where the previous click left the selection, so the steps within a test can't be
 * reordered.
 */
#include "GuiFixture.h"
#include "app/GridView.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

namespace cq::testing {
namespace {

class FindCommands : public GuiTest {
protected:
    // 3 x 3 cells "11" to "33"; "x" in 1,1, 3,1 and 2,2, the origin of a block over 2,2 to 3,3
    // whose covered cells show "[x]"; "a <b>x</b>" in 1,3.
    MainWindow& StartSearched() {
        // Written before the start, so that the setting is in place when the window comes up; its
        // "[x]" becomes the text of the covered cells.
        folder.Write("cellquilt.INI", "[setting]\nConnectionString=[x]\n");
        MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 3));
        Change([](TableEditor& e) {
            for (int r = 1; r <= 3; ++r) {
                for (int c = 1; c <= 3; ++c) {
                    // Column first, then row: "31" is column 3 of row 1. GridRect takes its
                    // corners in the same order.
                    e.SetCellText(c, r, std::to_string(c) + std::to_string(r));
                }
            }
            e.SetCellText(1, 1, "x11");
            e.SetCellText(3, 1, "X31");
            e.SetCellText(2, 2, "x22");
            e.SetCellText(1, 3, "a <b>x</b>");
            // Joined last, so that "[x]" replaces the numbers the loop put into the covered cells,
            // such as "33" in 3,3.
            e.JoinCells(GridRect{2, 2, 3, 3});
        });
        return w;
    }

    QDialog& OpenDialog(const char* action) {
        Action(action)->trigger();
        auto* dialog = main->findChild<QDialog*>(QStringLiteral("findDialog"));
        // ASSERT_TRUE needs a function returning void, and this one returns a reference. The throw
        // ends the test where there is no dialog to refer to.
        if (!dialog) {
            ADD_FAILURE() << "no find dialog";
            throw std::runtime_error("findDialog");
        }
        return *dialog;
    }

    // The replace dialog with the text to find and its replacement typed in.
    QDialog& Replacing(const QString& text, const QString& replacement) {
        QDialog& dialog = OpenDialog("replace");
        KeyIn(dialog, "findEdit", text);
        KeyIn(dialog, "replaceEdit", replacement);
        return dialog;
    }

    QString Status() const { return main->Status().NotePanel()->text(); }
};

TEST_F(FindCommands, MenuItemsAndKeysOpenTheModelessDialog) {
    MainWindow& w = StartSearched();
    QAction* find = Action("find");
    QAction* replace = Action("replace");
    ASSERT_TRUE(find && replace);
    EXPECT_EQ(find->text(), QStringLiteral("検索(&F)..."));
    EXPECT_EQ(find->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(replace->text(), QStringLiteral("置換(&G)..."));
    EXPECT_EQ(replace->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.Grid(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = w.findChild<QDialog*>(QStringLiteral("findDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("検索"));
    EXPECT_FALSE(Child<QWidget>(*dialog, "replaceEdit")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "findNextButton")->isEnabled())
        << "nothing to find yet";

    // The dialog is a window of its own and may have become the active one; the shortcut needs the
    // main window active again.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.Grid(), Qt::Key_H, Qt::ControlModifier);
    // The same dialog object as before: Ctrl+H turns the open find dialog into the replace dialog.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("置換"));
    EXPECT_TRUE(Child<QWidget>(*dialog, "replaceEdit")->isVisible());
    EXPECT_TRUE(Child<QWidget>(*dialog, "replaceAllButton")->isVisible());
}

TEST_F(FindCommands, NextAndPreviousWrapAndPassCoveredCellsOver) {
    MainWindow& w = StartSearched();
    QDialog& dialog = OpenDialog("find");
    KeyIn(dialog, "findEdit", QStringLiteral("x"));
    // Enter in the text finds the next cell, from the current one.
    QTest::keyClick(Child<QLineEdit>(dialog, "findEdit"), Qt::Key_Return);
    // The search begins after the current cell, so "x11" in 1,1 is not the first hit. "X31" is, as
    // case is ignored by default.
    EXPECT_EQ(w.Selection(), (GridRect{3, 1, 3, 1}));
    Click(dialog, "findNextButton");
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    Click(dialog, "findNextButton");
    EXPECT_EQ(w.Selection(), (GridRect{1, 3, 1, 3})) << "the reader's text of the bold x";
    EXPECT_EQ(Status(), QString());
    Click(dialog, "findNextButton");
    // The covered 2,3 and 3,3 hold an "x" too but are skipped, so the search runs off the end and
    // wraps to 1,1.
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(Status(), QStringLiteral("末尾まで検索したので先頭から続けました"));
    Click(dialog, "findPreviousButton");
    EXPECT_EQ(w.Selection(), (GridRect{1, 3, 1, 3}));
    EXPECT_EQ(Status(), QStringLiteral("先頭まで検索したので末尾から続けました"));

    Toggle(dialog, "matchCaseCheck");
    Click(dialog, "findNextButton");
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1})) << "X31 is passed over";

    // This text stands in covered cells alone, so nothing is found and the selection stays where
    // it was.
    KeyIn(dialog, "findEdit", QStringLiteral("[x]"));
    Click(dialog, "findNextButton");
    EXPECT_EQ(Status(), QStringLiteral("「[x]」は見つかりません"));
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
}

TEST_F(FindCommands, ReplaceAllIsOneStepAndCountsInTheStatusBar) {
    MainWindow& w = StartSearched();
    QDialog& dialog = Replacing(QStringLiteral("x"), QStringLiteral("&"));
    Click(dialog, "replaceAllButton");
    // A reference to the live grid, not a copy: the checks after the undo and after the second
    // replacement read through it too.
    const TableGrid& g = w.Document().grid;
    EXPECT_EQ(g.Text(1, 1), "&amp;11") << "a reader's text takes plain text";
    EXPECT_EQ(g.Text(3, 1), "&amp;31");
    EXPECT_EQ(g.Text(2, 2), "&amp;22");
    EXPECT_EQ(g.Text(3, 3), "[x]") << "a covered cell";
    EXPECT_EQ(g.Text(1, 3), "a <b>x</b>") << "its markup is more than its text";
    EXPECT_EQ(
        Status(),
        QStringLiteral("3 件置換しました (書式を含む 1 個のｾﾙはﾏｰｸｱｯﾌﾟとしてなら置換できます)"));
    EXPECT_EQ(Action("undo")->text(), QStringLiteral("元に戻す(&U) すべて置換"));
    // One undo brings all three cells back. It also restores the "x" that the markup replacement
    // below needs to reach its count of 4.
    Action("undo")->trigger();
    EXPECT_EQ(g.Text(1, 1), "x11");
    EXPECT_EQ(g.Text(3, 1), "X31");
    EXPECT_EQ(g.Text(2, 2), "x22");

    // Over the markup the replacement goes in as typed, into the bold cell too.
    Child<QRadioButton>(dialog, "markupRadio")->click();
    KeyIn(dialog, "replaceEdit", QStringLiteral("<i>y</i>"));
    Click(dialog, "replaceAllButton");
    EXPECT_EQ(g.Text(1, 3), "a <b><i>y</i></b>");
    EXPECT_EQ(g.Text(1, 1), "<i>y</i>11");
    EXPECT_EQ(Status(), QStringLiteral("4 件置換しました"));
}

TEST_F(FindCommands, ReplaceTakesTheCurrentCellAndFindsTheNextWithinTheSelection) {
    MainWindow& w = StartSearched();
    QDialog& dialog = Replacing(QStringLiteral("x"), QStringLiteral("y"));
    Toggle(dialog, "inSelectionCheck");
    // Columns 1 to 3 of rows 1 and 2. The block's origin 2,2 is inside, 1,3 is not.
    w.SetSelection(GridRect{1, 1, 3, 2});
    Click(dialog, "replaceButton");
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1})) << "the selection's first match, unchanged";
    EXPECT_EQ(w.Document().grid.Text(1, 1), "x11");
    Click(dialog, "replaceButton");
    EXPECT_EQ(w.Document().grid.Text(1, 1), "y11");
    EXPECT_EQ(w.Selection(), (GridRect{3, 1, 3, 1}));
    EXPECT_EQ(Action("undo")->text(), QStringLiteral("元に戻す(&U) 置換"));
    // The first of these clicks writes "y31" and moves to 2,2, the second writes "y22". The search
    // still covers the range selected at the start, although the selection has shrunk to a single
    // cell.
    Click(dialog, "replaceButton");
    Click(dialog, "replaceButton");
    EXPECT_EQ(w.Document().grid.Text(3, 1), "y31");
    EXPECT_EQ(w.Document().grid.Text(2, 2), "y22");
    Click(dialog, "replaceButton");
    EXPECT_EQ(Status(), QStringLiteral("「x」は見つかりません")) << "1,3 is outside the selection";
    EXPECT_EQ(w.Document().grid.Text(1, 3), "a <b>x</b>");
}

// A block selected whole, as a click selects it while the blocks are drawn as one cell, is the
// current cell for 置換, even within 選択範囲のみ.
TEST_F(FindCommands, ReplaceWorksInABlockSelectedWhole) {
    MainWindow& w = StartSearched();
    Action("showBlocks")->trigger();
    QDialog& dialog = Replacing(QStringLiteral("x"), QStringLiteral("y"));
    Toggle(dialog, "inSelectionCheck");
    w.SetSelection(GridRect{1, 1, 3, 3});
    // This search fixes the range to the whole table before the block is selected.
    Click(dialog, "findNextButton");
    w.SetSelection(GridRect{2, 2, 3, 3});
    // One click is enough here: the selected block already counts as the current match, whereas a
    // plain range only has its first match selected by the first click. The next hit, 1,3, lies
    // outside the block, so selecting the block did not narrow the range.
    Click(dialog, "replaceButton");
    EXPECT_EQ(w.Document().grid.Text(2, 2), "y22");
    EXPECT_EQ(w.Selection(), (GridRect{1, 3, 1, 3})) << "the next cell of the whole table";
}

} // namespace
} // namespace cq::testing
