#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace cq::testing {
namespace {

const QColor kMark(0xD0, 0x20, 0x20);

class MarkupCheck : public GuiTest {
protected:
    // Whether the grid draws the fault mark in the top right corner of cell (c, r).
    bool Marked(MainWindow& w, int c, int r) {
        QCoreApplication::processEvents();
        const QRect cell = w.Grid()->visualRect(CellIndex(w, c, r));
        const QImage image = w.Grid()->viewport()->grab().toImage();
        return image.pixelColor(cell.topRight() + QPoint(-1, 1)) == kMark;
    }
};

// A cell whose text is not well-formed markup is marked in the format view only, the status bar
// names it while the selection is on it, and the markup pane always names the first of them;
// nothing changes the text.
TEST_F(MarkupCheck, CellsOfBrokenMarkupAreMarkedAndNamed) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 2));
    SetText(2, 1, "Q&A <beta> a<b");
    SetText(3, 2, "<b>fine</b> &amp;");
    EXPECT_FALSE(Marked(w, 2, 1)) << "the format is not shown";
    Action("showFormat")->trigger();
    EXPECT_TRUE(Marked(w, 2, 1));
    EXPECT_FALSE(Marked(w, 3, 2));
    EXPECT_FALSE(Marked(w, 1, 1));

    ClickCell(w, 2, 1);
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("ｾﾙ 2,1 のﾏｰｸｱｯﾌﾟ: 参照でない & (文字なら &amp;)"));
    ClickCell(w, 3, 2);
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    DragCells(w, 1, 1, 3, 2);
    EXPECT_TRUE(w.Status().NotePanel()->text().startsWith(QStringLiteral("ｾﾙ 2,1 ")));

    Action("showMarkup")->trigger();
    QCoreApplication::processEvents();
    auto* pane = w.findChild<MarkupPane*>(QStringLiteral("markupPane"));
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->FaultLabel()->isVisible());
    EXPECT_EQ(
        pane->FaultLabel()->text(),
        QStringLiteral("ﾏｰｸｱｯﾌﾟとして正しくないｾﾙ: 1 個\n最初はｾﾙ 2,1 のﾏｰｸｱｯﾌﾟ: 参照でない & "
                       "(文字なら &amp;)"));
    EXPECT_EQ(w.Document().grid.Text(2, 1), "Q&A <beta> a<b") << "the text stays as typed";

    // Mended, the mark, the status text and the pane's line go.
    ClickCell(w, 2, 1);
    SetText(2, 1, "Q&amp;A");
    QCoreApplication::processEvents();
    EXPECT_FALSE(Marked(w, 2, 1));
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    EXPECT_FALSE(pane->FaultLabel()->isVisible());
}

// 文字として入力 makes "&", "<" and ">" typed, pasted (by key or by the editor's menu) or dropped
// into a cell go in as references and
// leaves what the cell held; off, they go in as typed. TypedTextIsText=1 starts with it on.
TEST_F(MarkupCheck, TypedTextIsTextTakesCharactersAsReferences) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    QAction* typed = Action("typedTextIsText");
    EXPECT_TRUE(typed->isCheckable());
    EXPECT_FALSE(typed->isChecked());
    Action("cellEditing")->trigger();

    w.SetSelection(GridRect{1, 1, 1, 1});
    TypeInCell(w, QStringLiteral("a<b"));
    QTest::keyClick(OpenCellEditor(w), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits when the key's handling is done
    EXPECT_EQ(w.Document().grid.Text(1, 1), "a<b");

    typed->trigger();
    EXPECT_TRUE(typed->isChecked());
    SetText(2, 1, "<b>x</b>");
    w.SetSelection(GridRect{2, 1, 2, 1});
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    QLineEdit* editor = OpenCellEditor(w);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" Q&A <1> "));
    QGuiApplication::clipboard()->setText(QStringLiteral("x<y")); // the editor's own paste
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);

    // A text dropped from outside the editor goes in as text, and the editor's own menu pastes
    // as text too; leaving the editor stores what it holds.
    QMimeData dropped;
    dropped.setText(QStringLiteral("&"));
    const QPoint end(editor->width() - 2, editor->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &drop);
    EXPECT_TRUE(drop.isAccepted());

    QGuiApplication::clipboard()->setText(QStringLiteral(" <i>"));
    bool pasted = false;
    QTimer::singleShot(0, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);

        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("貼り付け")) ||
                action->text().startsWith(QStringLiteral("&Paste"))) {
                action->trigger();
                pasted = true;
            }
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                editor->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(editor, &menuEvent);
    EXPECT_TRUE(pasted);
    w.Grid()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Document().grid.Text(2, 1), "<b>x</b> Q&amp;A &lt;1&gt; x&lt;y&amp; &lt;i&gt;");

    main.reset();
    folder.Write("cellquilt.INI", "[setting]\nTypedTextIsText=1\n");
    Start();
    EXPECT_TRUE(Action("typedTextIsText")->isChecked());
}

} // namespace
} // namespace cq::testing
