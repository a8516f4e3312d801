/*
 * Sorts the rows of a small sample table through the sort dialog and checks the resulting order,
 * the undo steps and the messages. A test passes Sort() a function that works the open dialog and
 * ends it by OK, Cancel or a key; Column() then reads one column back as a single string. Only the
 * body rows, 2 to 5, may change places, so the head and foot rows stay at the ends of each
 * expected string. The dialog keeps the choices of the last sort, so later sorts in a test depend
 * on earlier ones.
 */
#include "dialogs/SortDialog.h"
#include "DialogChecks.h"
#include "GuiFixture.h"
#include "model/TableFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

// Each test starts from StartSample(), whose rows differ in order by column, so the result shows
// which key was used.
class SortDialogTest : public GuiTest {
protected:
    // 3 x 6 cells: a head row, four body rows and a foot row; column 2 holds numbers as people
    // write them, column 3 Japanese texts.
    MainWindow& StartSample() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 6));
        const char* const texts[6][3] = {
            {"名前", "数", "読み"}, {"b", "1,200", "う"}, {"a", "９", "イ"},
            {"c", "-3", "あ"},      {"a", "", "え"},      {"計", "", ""},
        };
        Change([&](TableEditor& e) {
            for (int r = 1; r <= 6; ++r) {
                for (int c = 1; c <= 3; ++c) {
                    e.SetCellText(c, r, texts[r - 1][c - 1]);
                }
            }
            // Starts from the document's present attributes, so that setting them again changes
            // only the two counts.
            TableAttributes counts = e.Document();
            counts.headerRows = counts.footerRows = 1;
            e.SetTableAttributes(counts);
        });
        return w;
    }

    // Column `c` of every row, top to bottom.
    std::string Column(int c) const {
        // Texts are joined by one space, and an empty cell adds nothing of its own. It shows as a
        // doubled space, or as a trailing one in the last row.
        std::string texts;
        for (int r = 1; r <= main->Document().DataRowCount(); ++r) {
            texts += std::string(r > 1 ? " " : "") + std::string(main->Document().grid.Text(c, r));
        }
        return texts;
    }

    void Sort(std::function<void(SortDialog&)> step) {
        OpenThrough<SortDialog>("sortRows", std::move(step));
    }
};

TEST_F(SortDialogTest, SortsTheBodyRowsByTheKeysChosenAsOneStep) {
    MainWindow& w = StartSample();
    w.SetSelection(GridRect{2, 2, 2, 2});
    Sort([&](SortDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("並べ替え"));
        EXPECT_EQ(Child<QLabel>(d, "rangeLabel")->text(), QStringLiteral("2 - 5 行"));
        EXPECT_EQ(Child<QComboBox>(d, "firstKeyColumn")->currentText(), QStringLiteral("列 2"))
            << "the selection's column";
        EXPECT_EQ(Child<QComboBox>(d, "firstKeyColumn")->count(), 3);
        EXPECT_EQ(Child<QComboBox>(d, "secondKeyColumn")->currentText(), QStringLiteral("なし"));
        // One entry more than the first list, as "なし" comes before the three columns. Column 3 is
        // therefore index 3 here, while column 1 is index 0 in the first list.
        EXPECT_EQ(Child<QComboBox>(d, "secondKeyColumn")->count(), 4);
        EXPECT_EQ(d.focusWidget(), Child<QComboBox>(d, "firstKeyColumn"));
        ExpectOkAndCancel(Child<QPushButton>(d, "okButton"), Child<QPushButton>(d, "cancelButton"));
        ExpectTidyLayout(d);
        EXPECT_EQ(Child<QComboBox>(d, "secondKeyKind")->accessibleName(),
                  QStringLiteral("2番目のｷｰ の比べ方"));
        // Kind 1 compares numbers: -3, full-width ９ as 9, then "1,200" as 1200, with the empty
        // cell after them.
        Choose(d, "firstKeyKind", 1);
        Click(d, "okButton");
    });
    EXPECT_EQ(Column(2), "数 -3 ９ 1,200  ") << "numbers, the empty cell last, the foot row kept";
    EXPECT_EQ(Column(1), "名前 c a b a 計");
    EXPECT_EQ(w.Editor().History().UndoName(), "並べ替え");
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());

    // The next sort opens at the choice made; two keys, the second descending.
    w.SetSelection(GridRect{1, 1, 1, 6});
    Sort([&](SortDialog& d) {
        EXPECT_EQ(Child<QComboBox>(d, "firstKeyColumn")->currentText(), QStringLiteral("列 2"));
        EXPECT_EQ(Child<QComboBox>(d, "firstKeyKind")->currentIndex(), 1);
        Choose(d, "firstKeyColumn", 0);
        Choose(d, "firstKeyKind", 0);
        Choose(d, "secondKeyColumn", 3);
        Choose(d, "secondKeyOrder", 1);
        Click(d, "okButton");
    });
    EXPECT_EQ(Column(1), "名前 a a b c 計");
    // The two rows with "a" are ordered by column 3 descending: katakana イ has a higher code point
    // than hiragana え and comes first.
    EXPECT_EQ(Column(3), "読み イ え う あ ");

    Action("undo")->trigger();
    EXPECT_EQ(Column(1), "名前 c a b a 計");
    Action("undo")->trigger();
    EXPECT_EQ(Column(1), "名前 b a c a 計");

    // Cancel sorts nothing.
    Sort([](SortDialog& d) { Click(d, "cancelButton"); });
    EXPECT_EQ(Column(1), "名前 b a c a 計");
    // A new step would have emptied the redo list, so a redo name still being there shows that
    // Cancel recorded nothing.
    EXPECT_EQ(w.Editor().History().RedoName(), "並べ替え");
}

TEST_F(SortDialogTest, JapaneseDictionaryOrderInPlaceOfCodePoints) {
    StartSample();
    main->SetSelection(GridRect{3, 3, 3, 3});
    Sort([](SortDialog& d) { Click(d, "okButton"); });
    EXPECT_EQ(Column(3), "読み あ う え イ ") << "code points: hiragana before katakana";
    // Only the box is toggled; the key column is still 3 from the sort before. Dictionary order
    // puts イ between あ and う.
    Sort([](SortDialog& d) {
        Toggle(d, "dictionaryBox");
        Click(d, "okButton");
    });
    EXPECT_EQ(Column(3), "読み あ イ う え ");
}

TEST_F(SortDialogTest, KeysAloneWorkTheDialog) {
    StartSample();
    Sort([](SortDialog& d) {
        EXPECT_EQ(TabChain(d.focusWidget()),
                  (QStringList{"firstKeyColumn", "firstKeyOrder", "firstKeyKind", "secondKeyColumn",
                               "secondKeyOrder", "secondKeyKind", "dictionaryBox", "okButton",
                               "cancelButton"}));
        QWidget* list = Child<QComboBox>(d, "firstKeyOrder");
        list->setFocus(Qt::TabFocusReason);
        // In a closed list, Down goes to the next entry, here from ascending to descending.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter in a list presses nothing";
        QWidget* ok = Child<QPushButton>(d, "okButton");
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Column(1), "名前 c b a a 計") << "descending";
    Sort([](SortDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(Column(1), "名前 c b a a 計");
}

TEST_F(SortDialogTest, ASortThatWouldCutABlockOrHasNothingToSortSaysWhy) {
    MainWindow& w = StartSample();
    // The block covers rows 3 to 4 of column 1, inside the sorted rows 2 to 5, so moving its rows
    // apart would cut it. Change() records its step as "test", which is still the latest one after
    // the refusal.
    Change([](TableEditor& e) { e.JoinCells(GridRect{1, 3, 1, 4}); });
    Sort([](SortDialog& d) { Click(d, "okButton"); });
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("選択範囲は連結ｾﾙ 1,3 - 1,4 を分けるため並べ替えできません"));
    EXPECT_EQ(w.Editor().History().UndoName(), "test");

    // Of six rows, four head rows and one foot row leave a single body row, too few to sort.
    SetAttributes([](TableAttributes& a) { a.headerRows = 4; });
    // The count already includes the dialogs shown earlier in this test, so only the difference
    // matters.
    const int shown = services.dialogsShown;
    Action("sortRows")->trigger();
    EXPECT_EQ(services.dialogsShown, shown) << "no dialog";
    EXPECT_EQ(w.Status().NotePanel()->text(), QStringLiteral("並べ替える本体の行が 2 行以上ありません"));
}

} // namespace
} // namespace cq::testing
