#include "GridInput.h"
#include "GuiFixture.h"
#include "dialogs/CellAttributeDialog.h"
#include "html/TableHtml.h"

#include <QLabel>

#include <string>

namespace cq::testing {
namespace {

class UndoCommands : public GuiTest {
protected:
    // A 4 x 4 table with a text in every cell ("21" in cell 2,1), the window active and the grid
    // holding the focus, so that the keys reach the window's shortcuts.
    MainWindow& StartFilled() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(4, 4));
        Change([](TableEditor& e) {
            for (int r = 1; r <= 4; ++r) {
                for (int c = 1; c <= 4; ++c) {
                    e.SetCellText(c, r, std::to_string(c) + std::to_string(r));
                }
            }
        });
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Grid()->setFocus();
        return w;
    }

    std::string Markup() const { return BuildTableMarkup(main->Document(), main->Output()); }

    void PressUndo() { QTest::keySequence(main->Grid(), QKeySequence::Undo); }
    void PressRedo() { QTest::keySequence(main->Grid(), QKeySequence::Redo); }

    QString Caption(const char* name) const { return Action(name)->text(); }

    QLineEdit* Editor() const { return OpenCellEditor(*main); }

    void Join(const GridRect& cells) {
        main->SetSelection(cells);
        OpenMenu(*main, "cellMenu");
        Action("joinCells")->trigger();
    }
};

// The items name the step they would take and are enabled only while there is one; the keys
// take a join back and make it again, the grid told through ranged changes, with the drawn
// blocks and the selection following.
TEST_F(UndoCommands, CtrlZTakesBackAJoinAndRedoMakesItAgain) {
    MainWindow& w = StartFilled();
    Action("showBlocks")->trigger();
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) test"));
    EXPECT_EQ(Caption("redo"), QStringLiteral("やり直し(&R)"));
    EXPECT_FALSE(Action("redo")->isEnabled());
    const std::string before = Markup();

    Join(GridRect{1, 1, 2, 3});
    const std::string joined = Markup();
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) 連結"));
    EXPECT_EQ(w.Grid()->rowSpan(0, 0), 3);
    w.SetSelection(GridRect{4, 4, 4, 4});

    ModelSignals heard(w.Grid()->model());
    PressUndo();
    EXPECT_EQ(Markup(), before);
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("21"));
    EXPECT_EQ(w.Grid()->rowSpan(0, 0), 1) << "the drawn block goes with the join";
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 2, 3})) << "the selection the join started from";
    EXPECT_EQ(heard.reset.count(), 0);
    EXPECT_EQ(heard.LastChanged(), (GridRect{1, 1, 2, 3}));
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) test"));
    EXPECT_EQ(Caption("redo"), QStringLiteral("やり直し(&R) 連結"));
    EXPECT_TRUE(Action("redo")->isEnabled());

    PressRedo();
    EXPECT_EQ(Markup(), joined);
    EXPECT_EQ(w.Grid()->rowSpan(0, 0), 3);
    EXPECT_FALSE(Action("redo")->isEnabled());

    // Back to the start: nothing more to take back, and the key does nothing.
    PressUndo();
    PressUndo();
    EXPECT_FALSE(Action("undo")->isEnabled());
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U)"));
    PressUndo();
    EXPECT_EQ(ShownText(w, 1, 1), QString());
    EXPECT_EQ(Caption("redo"), QStringLiteral("やり直し(&R) test"));
}

// The cell dialog's OK writes every cell of the selection, covered cells of a block too; an
// undo gives every one back and keeps the block. A cancelled dialog is no step.
TEST_F(UndoCommands, CtrlZTakesBackACellDialogOverABlock) {
    MainWindow& w = StartFilled();
    Join(GridRect{2, 2, 3, 3});
    const std::string before = Markup();

    w.SetSelection(GridRect{1, 1, 4, 4});
    OpenThrough<CellAttributeDialog>("cellAttributes", [](CellAttributeDialog& d) {
        Toggle(d, "headerCheck");
        Choose(d, "horizontalList", 3);
        Click(d, "cancelButton");
    });
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) 連結"));
    OpenThrough<CellAttributeDialog>("cellAttributes", [](CellAttributeDialog& d) {
        Toggle(d, "headerCheck");
        Choose(d, "horizontalList", 3);
        Click(d, "okButton");
    });
    ASSERT_NE(Markup(), before);
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) ｾﾙ属性"));

    PressUndo();
    EXPECT_EQ(Markup(), before);
    EXPECT_EQ(w.Document().grid.Record(3, 3),
              (CellRecord{.merge = MergeRole::covered, .origin = {2, 2}}));
    EXPECT_EQ(BlockRect(w.Document().grid, 2, 2), (GridRect{2, 2, 3, 3}));
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) 連結"));
}

// Deleting the last row shrinks the block reaching into it and lowers the footer count; undo
// brings the row back as one inserted row, the block whole and the count.
TEST_F(UndoCommands, CtrlZTakesBackARowDeleteThatShrankABlock) {
    MainWindow& w = StartFilled();
    Join(GridRect{1, 3, 2, 4});
    SetAttributes([](TableAttributes& a) {
        a.headerRows = 2;
        a.footerRows = 2;
    });
    const std::string before = Markup();

    w.SetSelection(GridRect{4, 4, 4, 4});
    Action("deleteLastRow")->trigger();
    ASSERT_EQ(w.Document().DataRowCount(), 3);
    ASSERT_EQ(BlockRect(w.Document().grid, 1, 3), (GridRect{1, 3, 2, 3}));
    ASSERT_EQ(w.Document().footerRows, 1);
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) 行削除"));

    ModelSignals heard(w.Grid()->model());
    PressUndo();
    EXPECT_EQ(Markup(), before);
    EXPECT_EQ(w.Grid()->model()->rowCount(), 4);
    EXPECT_EQ(heard.rowsInserted.count(), 1);
    EXPECT_EQ(heard.reset.count(), 0);
    EXPECT_EQ(ShownText(w, 4, 4), QStringLiteral("44"));
    EXPECT_EQ(w.Selection(), (GridRect{4, 4, 4, 4}));

    PressRedo();
    EXPECT_EQ(w.Document().DataRowCount(), 3);
    EXPECT_EQ(w.Selection(), (GridRect{4, 3, 4, 3})) << "the selection the delete left";
}

// Text being typed is stored before an undo, by the menu or by the keys in the editor, so the
// undo takes that text back first and closes the editor; a redo types it again.
TEST_F(UndoCommands, UndoTakesBackTypedTextFirst) {
    MainWindow& w = StartFilled();
    Action("cellEditing")->trigger();
    w.SetSelection(GridRect{1, 1, 1, 1});
    TypeInCell(w, QStringLiteral("new"));

    OpenMenu(w, "editMenu");
    EXPECT_EQ(Caption("undo"), QStringLiteral("元に戻す(&U) 入力"));
    Action("undo")->trigger();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(w.Document().grid.Text(1, 1), "11");
    Action("redo")->trigger();
    EXPECT_EQ(w.Document().grid.Text(1, 1), "new");

    w.SetSelection(GridRect{2, 1, 2, 1});
    TypeInCell(w, QStringLiteral("typed"));
    QTest::keySequence(Editor(), QKeySequence::Undo);
    EXPECT_FALSE(Editor());
    EXPECT_EQ(w.Document().grid.Text(2, 1), "21");
    EXPECT_EQ(Caption("redo"), QStringLiteral("やり直し(&R) 入力"));
    PressRedo();
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("typed"));
}

// Steps are dropped only when the history's memory needs it, and the status bar says so once,
// after the command's own status text: here two texts of 33 MiB, kept as what the last two
// changes overwrote, pass the 64 MiB budget.
TEST_F(UndoCommands, TheFirstStepDroppedForMemoryIsToldOnce) {
    MainWindow& w = StartFilled();
    w.hide(); // a cell of 33 MiB is not drawn
    const std::size_t budget = w.Editor().History().BudgetBytes();
    ASSERT_EQ(budget, std::size_t{64} << 20);
    for (char letter : {'a', 'b'}) {
        SetText(1, 1, std::string(33u << 20, letter));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Editor().History().DroppedCount(), 0u);
    EXPECT_EQ(main->Status().NotePanel()->text(), QString());

    w.SetSelection(GridRect{1, 1, 1, 1});
    services.clipboardText = QStringLiteral("pasted");
    Action("paste")->trigger(); // keeps the second text as what it overwrote
    QCoreApplication::processEvents();
    EXPECT_GT(w.Editor().History().DroppedCount(), 0u);
    EXPECT_LE(w.Editor().History().Bytes(), budget);
    EXPECT_EQ(
        main->Status().NotePanel()->text(),
        QStringLiteral("元に戻せる操作が 64 MiB を超えたため、古い操作から取り消せなくなります"));

    Action("paste")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->Status().NotePanel()->text(), QString()) << "said once";
    PressUndo();
    EXPECT_EQ(w.Document().grid.Text(1, 1), "pasted");
}

} // namespace
} // namespace cq::testing
