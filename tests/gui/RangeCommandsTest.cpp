#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupView.h"
#include "clipboard/RangeClipboard.h"
#include "model/CellRange.h"
#include "model/TableFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

namespace cq::testing {
namespace {

class RangeCommands : public GuiTest {
protected:
    // A window of 3 x 3 cells with the fixture's texts, a block over 1,1 - 2,1 and a header cell
    // at 3,2, active and with the grid focused.
    MainWindow& StartActive() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
        Change([](TableEditor& e) {
            for (int r = 1; r <= 3; ++r) {
                for (int c = 1; c <= 3; ++c) {
                    e.SetCellText(c, r, std::to_string(c) + std::to_string(r));
                }
            }
            e.JoinCells(GridRect{1, 1, 2, 1});
            e.SetCellAttributes(GridRect{3, 2, 3, 2}, CellAttributes{.header = true});
        });
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Grid()->setFocus();
        return w;
    }

    void Press(Qt::Key key) const { QTest::keyClick(main->Grid(), key, Qt::ControlModifier); }

    QString Panel1() const { return main->Status().NotePanel()->text(); }
    std::string Cells() const { return Dump(main->Document()); }
};

// Copied, cut and pasted by the keys in the grid, the cells go round whole through the
// program's own form, each change one step.
TEST_F(RangeCommands, CopyCutAndPasteByTheKeysMoveTheCellsWhole) {
    MainWindow& w = StartActive();
    const TableDocument before = w.Document();
    w.SetSelection(GridRect{1, 1, 3, 2});
    Press(Qt::Key_C);
    ASSERT_EQ(services.clipboardRanges.size(), 1U);
    EXPECT_EQ(services.clipboardRanges[0].text, "11\t\t31\n12\t22\t32\n");
    EXPECT_NE(services.clipboardRanges[0].markup.find("<TD colspan=\"2\">11</TD>"),
              std::string::npos);
    EXPECT_EQ(Cells(), Dump(before)) << "a copy changes nothing";
    EXPECT_EQ(w.Editor().History().UndoName(), "test");

    Press(Qt::Key_X);
    ASSERT_EQ(services.clipboardRanges.size(), 2U);
    EXPECT_TRUE(CellsAreFresh(w.Document().grid, GridRect{1, 1, 3, 2}));
    EXPECT_EQ(w.Editor().History().UndoName(), "切り取り");

    w.SetSelection(GridRect{1, 2, 1, 2});
    Press(Qt::Key_V);
    EXPECT_EQ(w.Editor().History().UndoName(), "貼り付け");
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 3, 3}));
    EXPECT_EQ(Picture(w.Document()), "  \n"
                                     "11[2x1] ^12 31\n"
                                     "12 22 32\n");
    EXPECT_TRUE(w.Document().grid.Record(3, 3).header);

    Action("undo")->trigger();
    Action("undo")->trigger();
    EXPECT_EQ(Cells(), Dump(before));
}

// The same range goes to another program as HTML and tab-separated text on the real clipboard,
// beside the program's own type, which a second window pastes.
TEST_F(RangeCommands, TheClipboardCarriesTheRangeForEveryProgram) {
    MainWindow& w = StartActive();
    QtPlatformServices qt;
    qt.SetClipboardRange(RangeForClipboard(w.Document(), GridRect{1, 1, 3, 2}, w.Output()));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(),
              (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html"),
                           QStringLiteral("application/x-cellquilt-cells")}));
    EXPECT_EQ(data->text(), QStringLiteral("11\t\t31\n12\t22\t32\n"));
    EXPECT_TRUE(data->html().startsWith(QStringLiteral("<meta charset=\"utf-8\"><TABLE>")));
    const QByteArray own = qt.ClipboardCells();
    const std::optional<PastedCells> cells =
        CellsOfClipboard(std::string_view(own.constData(), own.size()));
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->cells.Record(1, 1).span.cols, 2);
    EXPECT_TRUE(cells->cells.Record(3, 2).header);
}

TEST_F(RangeCommands, ASelectionThatCutsABlockIsNeitherCopiedNorCut) {
    MainWindow& w = StartActive();
    const std::string before = Cells();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X}) {
        w.SetSelection(GridRect{2, 1, 3, 3});
        Press(key);
        EXPECT_EQ(
            Panel1(),
            key == Qt::Key_C
                ? QStringLiteral("選択範囲は連結ｾﾙ 1,1 - 2,1 を分けるためｺﾋﾟｰできません")
                : QStringLiteral("選択範囲は連結ｾﾙ 1,1 - 2,1 を分けるため切り取りできません"));
    }
    EXPECT_TRUE(services.clipboardRanges.empty());
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(w.Editor().History().UndoName(), "test");
}

// Ctrl+D and Ctrl+R fill the selection as one step each; a refusal says why.
TEST_F(RangeCommands, FillKeysCopyTheFirstRowOrColumn) {
    MainWindow& w = StartActive();
    w.SetSelection(GridRect{1, 1, 3, 3});
    Press(Qt::Key_D);
    EXPECT_EQ(Picture(w.Document()), "11[2x1] ^11 31\n"
                                     "11[2x1] ^12 31\n"
                                     "11[2x1] ^13 31\n");
    EXPECT_EQ(w.Editor().History().UndoName(), "下方向にｺﾋﾟｰ");
    Action("undo")->trigger();

    w.SetSelection(GridRect{3, 1, 3, 3});
    Press(Qt::Key_R);
    EXPECT_EQ(Panel1(),
              QStringLiteral("選択範囲は連結ｾﾙ 1,1 - 2,1 を分けるため右方向にｺﾋﾟｰできません"));
    w.SetSelection(GridRect{2, 2, 3, 3});
    Press(Qt::Key_R);
    EXPECT_EQ(Panel1(), QString());
    EXPECT_EQ(Picture(w.Document()), "11[2x1] ^11 31\n"
                                     "12 22 22\n"
                                     "13 23 23\n");
    EXPECT_FALSE(w.Document().grid.Record(3, 2).header);
    EXPECT_EQ(w.Editor().History().UndoName(), "右方向にｺﾋﾟｰ");
    EXPECT_EQ(w.Editor().History().UndoCount(), 2U) << "the table's making and the fill";

    w.SetSelection(GridRect{1, 1, 3, 1});
    Action("fillDown")->trigger();
    EXPECT_EQ(Panel1(), QStringLiteral("ｺﾋﾟｰ元の行または列がありません"));
}

// In the cell editor and in the markup pane the keys are theirs: the editor copies its text and
// fills nothing, the pane copies its selected text.
TEST_F(RangeCommands, KeysOutsideTheGridAreNotTheRangeCommands) {
    MainWindow& w = StartActive();
    const std::string before = Cells();
    Action("cellEditing")->trigger();
    w.SetSelection(GridRect{3, 3, 3, 3});
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    QLineEdit* editor = OpenCellEditor(w);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_R}) {
        QTest::keyClick(editor, key, Qt::ControlModifier);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("33"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(services.clipboardRanges.empty());
    EXPECT_EQ(Cells(), before);

    Action("showMarkup")->trigger();
    QWidget* pane = w.Markup()->View();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(services.clipboardRanges.empty());
    ASSERT_EQ(services.clipboard.size(), 1);
    EXPECT_TRUE(services.clipboard.last().startsWith(QStringLiteral("<TABLE>")));

    // Chosen from the menu, the item copies the grid's selection wherever the focus is.
    Action("copyRange")->trigger();
    EXPECT_EQ(services.clipboardRanges.size(), 1U);
}

} // namespace
} // namespace cq::testing
