#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupView.h"
#include "dialogs/CellAttributeDialog.h"
#include "dialogs/LineAttributeDialog.h"
#include "dialogs/TableAttributeDialog.h"
#include "model/TableFixture.h"
#include "qt/QtText.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include <utility>
#include <vector>

namespace cq::testing {
namespace {

// What assistive technology is told, read through the interfaces Qt gives the platform bridge.
class Accessibility : public GuiTest {
protected:
    void SetUp() override { QAccessible::setActive(true); }
    void TearDown() override { QAccessible::setActive(false); }

    static QAccessibleInterface* Of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    static QString Name(QAccessibleInterface* iface) { return iface->text(QAccessible::Name); }

    // Each field of the dialog with the label that names it; every field is named by its own
    // label, told as the first label of the field (a group box it lies in is the next one), and
    // no two fields share a name.
    static void ExpectNamedFields(QDialog& dialog,
                                  const std::vector<std::pair<const char*, QString>>& fields) {
        QStringList names;
        for (const auto& [fieldName, caption] : fields) {
            auto* field = Child<QWidget>(dialog, fieldName);
            QAccessibleInterface* iface = Of(field);
            const auto labels = iface->relations(QAccessible::Label);
            ASSERT_FALSE(labels.isEmpty()) << fieldName;
            EXPECT_EQ(Name(labels.front().first), caption) << fieldName;
            // Qt names a list on this platform by its current item, and its label only through
            // the relation.
            if (qobject_cast<QLineEdit*>(field)) {
                EXPECT_EQ(Name(iface), caption) << fieldName;
            }
            EXPECT_FALSE(names.contains(caption)) << fieldName;
            names << caption;
        }
    }

    static void ExpectCount(QDialog& dialog, const char* editName, const QString& value,
                            const QString& range) {
        QAccessibleInterface* iface = Of(Child<QLineEdit>(dialog, editName));
        EXPECT_EQ(iface->text(QAccessible::Value), value) << editName;
        EXPECT_EQ(iface->text(QAccessible::Description), range) << editName;
    }
};

TEST_F(Accessibility, EveryDialogFieldIsNamedByItsLabel) {
    Start(QStringLiteral("HTML4"), [](QDialog& dialog) {
        ExpectNamedFields(dialog, {{"columnsEdit", QStringLiteral("桁")},
                                   {"rowsEdit", QStringLiteral("行")},
                                   {"captionEdit", QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ")},
                                   {"summaryEdit", QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)")}});
        ExpectCount(dialog, "columnsEdit", QStringLiteral("1"), QStringLiteral("範囲 1 - 200"));
        ExpectCount(dialog, "rowsEdit", QStringLiteral("1"), QStringLiteral("範囲 1 - 1000"));
        Type(dialog, "rowsEdit", QStringLiteral("5"));
        Click(dialog, "okButton");
    });
    const std::vector<std::pair<const char*, QString>> alignments = {
        {"horizontalList", QStringLiteral("水平位置合わせ")},
        {"verticalList", QStringLiteral("垂直位置合わせ")}};
    OpenThrough<CellAttributeDialog>("cellAttributes", [&](CellAttributeDialog& dialog) {
        ExpectNamedFields(dialog, alignments);
        EXPECT_EQ(Name(Of(Child<QWidget>(dialog, "headerCheck"))),
                  QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"));
    });
    OpenThrough<LineAttributeDialog>("rowAlignment", [&](LineAttributeDialog& dialog) {
        ExpectNamedFields(dialog, alignments);
    });
    OpenThrough<TableAttributeDialog>("tableAttributes", [](TableAttributeDialog& dialog) {
        ExpectNamedFields(dialog, {{"captionEdit", QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ")},
                                   {"headerRowsEdit", QStringLiteral("ﾍｯﾀﾞ行数")},
                                   {"footerRowsEdit", QStringLiteral("ﾌｯﾀ行数")},
                                   {"summaryEdit", QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)")},
                                   {"borderEdit", QStringLiteral("ﾎﾞｰﾀﾞｰ")},
                                   {"widthEdit", QStringLiteral("ﾃｰﾌﾞﾙ幅")},
                                   {"frameList", QStringLiteral("外枠")},
                                   {"rulesList", QStringLiteral("罫線")}});
        ExpectCount(dialog, "borderEdit", QStringLiteral("0"), QStringLiteral("範囲 0 - 100"));
        // Each count's range follows the other count.
        ExpectCount(dialog, "headerRowsEdit", QStringLiteral("0"), QStringLiteral("範囲 0 - 4"));
        Type(dialog, "headerRowsEdit", QStringLiteral("3"));
        ExpectCount(dialog, "footerRowsEdit", QStringLiteral("0"), QStringLiteral("範囲 0 - 2"));
        // The captions on the screen stay as they were.
        EXPECT_EQ(Child<QLabel>(dialog, "borderLabel")->text(), QStringLiteral("ﾎﾞｰﾀﾞｰ"));
        // The lists carry their labels as their names, for the platforms that read them.
        EXPECT_EQ(Child<QWidget>(dialog, "frameList")->accessibleName(), QStringLiteral("外枠"));
        EXPECT_EQ(Child<QWidget>(dialog, "rulesList")->accessibleName(), QStringLiteral("罫線"));
    });
    EXPECT_TRUE(services.dialogSteps.empty());
}

// The pane is read as the bytes it shows, a character beyond the basic plane counting two
// units as in every Qt text; the cursor and the selection go both ways.
TEST_F(Accessibility, ThePaneReadsItsMarkupAsText) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 1));
    SetText(1, 1, "表😀");
    SetText(2, 1, "x");
    Action("showMarkup")->setChecked(true);
    MarkupView* view = w.Markup()->View();
    QAccessibleInterface* iface = Of(view);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_TRUE(iface->state().multiLine);
    EXPECT_EQ(Name(iface), QStringLiteral("ﾏｰｸｱｯﾌﾟ"));
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_TRUE(text);
    const QString markup = FromUtf8(w.Markup()->Markup());
    ASSERT_TRUE(markup.contains(QStringLiteral("表😀")));
    EXPECT_EQ(text->characterCount(), markup.size());
    EXPECT_EQ(text->text(0, text->characterCount()), markup);
    EXPECT_EQ(iface->text(QAccessible::Value), markup);

    const int at = static_cast<int>(markup.indexOf(QStringLiteral("表😀")));
    text->setSelection(0, at, at + 3);
    EXPECT_EQ(view->SelectedText(), "表😀");
    EXPECT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(at, at + 3));
    EXPECT_EQ(text->cursorPosition(), at + 3);
    // The character after the emoji lies on the same line, right of the character before it.
    const QRect before = text->characterRect(at);
    const QRect after = text->characterRect(at + 3);
    EXPECT_EQ(before.top(), after.top());
    EXPECT_GT(after.left(), before.left());
    EXPECT_EQ(text->offsetAtPoint(before.center()), at);
    const QString line = text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, markup.mid(start, end - start));
    EXPECT_TRUE(line.startsWith(QStringLiteral("<TR><TD>表😀</TD>"))) << line.toStdString();

    text->setCursorPosition(at + 1);
    EXPECT_EQ(text->selectionCount(), 0);
    view->SelectAll();
    EXPECT_EQ(text->cursorPosition(), markup.size());
}

TEST_F(Accessibility, FSixMovesTheFocusBetweenTheGridAndThePane) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2));
    QApplication::setActiveWindow(&w);
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_F6);
    EXPECT_TRUE(w.Grid()->hasFocus()) << "no pane shown: the focus stays";
    Action("showMarkup")->setChecked(true);
    QTest::keyClick(w.Grid(), Qt::Key_F6);
    EXPECT_TRUE(w.Markup()->View()->hasFocus());
    QTest::keyClick(w.Markup()->View(), Qt::Key_F6);
    EXPECT_TRUE(w.Grid()->hasFocus());
    QTest::keyClick(w.Grid(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(w.Markup()->View()->hasFocus());
}

// Headers are named by their numbers and drawn blank; a cell's description tells its block and
// whether it is a header cell.
TEST_F(Accessibility, TheGridTellsHeadersBlocksAndHeaderCells) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    Change([](TableEditor& e) {
        e.JoinCells(GridRect{1, 1, 2, 2});
        e.SetCellAttributes(GridRect{1, 1, 1, 1}, {0, 0, true});
        e.SetCellAttributes(GridRect{3, 3, 3, 3}, {0, 0, true});
    });
    // The table's children: the corner, the column headers, then each row's header and cells.
    QAccessibleInterface* grid = Of(w.Grid());
    EXPECT_EQ(Name(grid->child(3)), QStringLiteral("3"));
    EXPECT_EQ(grid->child(3)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(Name(grid->child(4 * 2)), QStringLiteral("2"));
    EXPECT_EQ(grid->child(4 * 2)->role(), QAccessible::RowHeader);
    EXPECT_EQ(w.Grid()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole), QString());

    const auto description = [&](int c, int r) {
        return grid->tableInterface()->cellAt(r - 1, c - 1)->text(QAccessible::Description);
    };
    EXPECT_EQ(description(2, 2), QStringLiteral("1,1 - 2,2 の連結ｾﾙ"));
    EXPECT_EQ(description(1, 1), QStringLiteral("ﾍｯﾀﾞｾﾙ、1,1 - 2,2 の連結ｾﾙ"));
    EXPECT_EQ(description(3, 3), QStringLiteral("ﾍｯﾀﾞｾﾙ"));
    EXPECT_EQ(description(3, 1), QString());
    EXPECT_EQ(Name(Of(w.Grid())->tableInterface()->cellAt(1, 1)), QStringLiteral("[連結]"));

    // The grid is named by its caption as a reader sees it, else as a table.
    EXPECT_EQ(Name(grid), QStringLiteral("表"));
    SetAttributes([](TableAttributes& a) { a.caption = "時間割 &amp; <b>予定</b>"; });
    w.ShowCaptionAndSummary();
    EXPECT_EQ(Name(grid), QStringLiteral("時間割 & 予定"));
}

// Only what has the keyboard focus reports it: the grid and its current cell while the grid
// has it, nothing of the grid while the pane or a dialog has it.
TEST_F(Accessibility, OnlyWhatHasTheFocusReportsIt) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    QApplication::setActiveWindow(&w);
    w.Grid()->setFocus();
    w.SetSelection(GridRect{2, 1, 2, 1});
    QAccessibleInterface* grid = Of(w.Grid());
    QAccessibleTableInterface* table = grid->tableInterface();
    const auto focused = [&](int c, int r) { return table->cellAt(r - 1, c - 1)->state().focused; };
    EXPECT_TRUE(grid->state().focused);
    EXPECT_TRUE(focused(2, 1));
    EXPECT_FALSE(focused(1, 1));
    EXPECT_EQ(grid->focusChild(), table->cellAt(0, 1));

    QTest::keyClick(w.Grid(), Qt::Key_Down);
    EXPECT_TRUE(focused(2, 2));
    EXPECT_FALSE(focused(2, 1));

    Action("showMarkup")->setChecked(true);
    w.Markup()->View()->setFocus();
    w.SetSelection(GridRect{3, 3, 3, 3});
    EXPECT_TRUE(Of(w.Markup()->View())->state().focused);
    EXPECT_FALSE(grid->state().focused);
    EXPECT_FALSE(focused(3, 3));
    EXPECT_EQ(grid->focusChild(), nullptr);

    w.Grid()->setFocus();
    EXPECT_TRUE(focused(3, 3));
    OpenThrough<CellAttributeDialog>("cellAttributes", [&](CellAttributeDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_FALSE(grid->state().focused);
        EXPECT_FALSE(focused(3, 3));
    });
}

// The grid's places follow its shape: a removed row's cells go, the others stay valid.
TEST_F(Accessibility, TheGridsPlacesFollowItsShape) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 3));
    SetText(2, 2, "b2");
    QAccessibleInterface* grid = Of(w.Grid());
    QAccessibleTableInterface* table = grid->tableInterface();
    EXPECT_EQ(grid->childCount(), 4 * 3);
    ASSERT_TRUE(table->cellAt(2, 1));
    Action("deleteLastRow")->trigger();
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(grid->childCount(), 3 * 3);
    EXPECT_EQ(table->cellAt(2, 1), nullptr);
    QAccessibleInterface* cell = table->cellAt(1, 1);
    EXPECT_EQ(Name(cell), QStringLiteral("b2"));
    EXPECT_EQ(grid->indexOfChild(cell), 2 * 3 + 2);
    EXPECT_EQ(Name(cell->tableCellInterface()->columnHeaderCells().front()), QStringLiteral("2"));
    EXPECT_EQ(table->rowDescription(1), QStringLiteral("2"));
}

// The keys reach a covered cell and stay there; the panel names the block as a click does.
TEST_F(Accessibility, ArrivingOnACoveredCellByKeyNamesItsBlock) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    Change([](TableEditor& e) { e.JoinCells(GridRect{1, 1, 2, 2}); });
    w.SetSelection(GridRect{3, 1, 3, 1});
    QTest::keyClick(w.Grid(), Qt::Key_Left);
    EXPECT_EQ(w.Status().NotePanel()->text(), QStringLiteral("ｾﾙ 2,1 は 1,1 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 1, 2, 1}));
    QTest::keyClick(w.Grid(), Qt::Key_Down);
    EXPECT_EQ(w.Status().NotePanel()->text(), QStringLiteral("ｾﾙ 2,2 は 1,1 と連結されています"));
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
}

} // namespace
} // namespace cq::testing
