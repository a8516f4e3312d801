/*
 * Drives the table attribute dialog through its own widgets and checks what it loads from the
 * document, how it limits the entered values and what it writes back. A test starts a main window
 * with a known table, then passes Open a step that reads and edits the controls while the dialog
 * is showing; the document is examined once Open has returned. The window keeps one dialog object
 * and shows it again, so texts from an earlier showing are still in the edits when the next one
 * loads. The header and footer count limits depend on that, which makes the order of showings and
 * edits part of several tests.
 */
#include "dialogs/TableAttributeDialog.h"
#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/SpinButtons.h"
#include "model/RowColumnOperations.h"
#include "model/TableAttributes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class TableAttributeDialogTest : public GuiTest {
protected:
    // Checks placed after this call see the state left once the dialog has closed. A step may
    // return without clicking a button; the dialog is then closed by its frame, which stores
    // nothing.
    void Open(std::function<void(TableAttributeDialog&)> step) {
        OpenThrough("tableAttributes", std::move(step));
    }
};

using Controls = std::initializer_list<QWidget*>;

// Follows one full round trip: the loaded values are compared with the starting document, every
// field is changed, OK stores them, and a second showing must load the stored values. Each new
// value differs from the one loaded, so a field that OK failed to store would show up.
TEST_F(TableAttributeDialogTest, ShowsTheFieldsAndOkStoresAllNine) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"),
                          StartWith(3, 4, QStringLiteral("表"), QStringLiteral("要約")));
    // Looked up before the first showing, so the dialog must already exist, hidden, once the
    // window has started. The pointer is compared with the dialog passed to the step to prove that
    // the same object is shown rather than a new one.
    auto* dialog = w.findChild<TableAttributeDialog*>(QStringLiteral("tableAttributeDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Open([&](TableAttributeDialog& d) {
        EXPECT_EQ(&d, dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾃｰﾌﾞﾙ属性設定"));
        EXPECT_EQ(d.size(), QSize(360, 415));
        EXPECT_EQ(Child<QGroupBox>(d, "settingsGroup")->title(), QStringLiteral("ﾃｰﾌﾞﾙ設定"));
        EXPECT_EQ(Child<QGroupBox>(d, "attributesGroup")->title(), QStringLiteral("ﾃｰﾌﾞﾙ属性"));
        EXPECT_EQ(Child<QLabel>(d, "captionLabel")->text(), QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"));
        EXPECT_EQ(Child<QLabel>(d, "summaryLabel")->text(), QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"));
        EXPECT_EQ(Child<QLabel>(d, "headerRowsLabel")->text(), QStringLiteral("ﾍｯﾀﾞ行数"));
        EXPECT_EQ(Child<QLabel>(d, "footerRowsLabel")->text(), QStringLiteral("ﾌｯﾀ行数"));
        EXPECT_EQ(Child<QLabel>(d, "borderLabel")->text(), QStringLiteral("ﾎﾞｰﾀﾞｰ"));
        EXPECT_EQ(Child<QLabel>(d, "widthLabel")->text(), QStringLiteral("ﾃｰﾌﾞﾙ幅"));
        EXPECT_EQ(Child<QLabel>(d, "frameLabel")->text(), QStringLiteral("外枠"));
        EXPECT_EQ(Child<QLabel>(d, "rulesLabel")->text(), QStringLiteral("罫線"));
        ExpectOkAndCancel(Child<QPushButton>(d, "okButton"), Child<QPushButton>(d, "cancelButton"));
        // The position of an item in these lists is the number stored in the document, so
        // reordering them would change the meaning of stored values. The expected list needs its
        // own parentheses because the macro would otherwise split it at the commas inside the
        // braces.
        EXPECT_EQ(ListItems(Child<QComboBox>(d, "frameList")),
                  (QStringList{"無指定", "なし", "上のみ", "下のみ", "上下", "左と上下", "右と上下",
                               "左右", "四方"}));
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->maxVisibleItems(), 9);
        EXPECT_EQ(ListItems(Child<QComboBox>(d, "rulesList")),
                  (QStringList{"無指定", "なし", "ｸﾞﾙｰﾌﾟ間に線引き", "行間", "列間", "格子状"}));
        EXPECT_EQ(Child<SpinButtons>(d, "borderSpin")->Min(), 0);
        EXPECT_EQ(Child<SpinButtons>(d, "borderSpin")->Max(), 100);
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Min(), 0);
        EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, "okButton"));
        ExpectTidyLayout(d);

        EXPECT_EQ(Child<QLineEdit>(d, "captionEdit")->text(), QStringLiteral("表"));
        EXPECT_TRUE(Child<QCheckBox>(d, "oneLineCheck")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(Child<QLineEdit>(d, "summaryEdit")->text(), QStringLiteral("要約"));
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(Child<QLineEdit>(d, "widthEdit")->text(), QString());
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->currentIndex(), 0);
        EXPECT_EQ(Child<QComboBox>(d, "rulesList")->currentIndex(), 0);

        // The spaces at both ends and the markup characters must reach the document as typed,
        // neither trimmed nor escaped.
        Type(d, "captionEdit", QStringLiteral(" <i>新</i> "));
        Toggle(d, "oneLineCheck");
        // With 4 data rows both counts fit: a header of 1 leaves up to 3 footer rows, and a footer
        // of 2 then leaves up to 2 header rows. A larger pair could be refused or pulled down, and
        // the stored values would differ from the typed ones.
        Type(d, "headerRowsEdit", QStringLiteral("1"));
        Type(d, "footerRowsEdit", QStringLiteral("2"));
        Type(d, "summaryEdit", QStringLiteral("新しい要約"));
        Type(d, "borderEdit", QStringLiteral("3"));
        Type(d, "widthEdit", QStringLiteral("80%"));
        // Index 8 is the last of the nine frame items, and 5 is the last of the six rules items,
        // so the upper end of both lists is stored.
        Choose(d, "frameList", 8);
        Choose(d, "rulesList", 5);
        Click(d, "okButton");
    });
    EXPECT_FALSE(dialog->isVisible());
    // Held by reference, so the checks after the second showing read the live document and not a
    // copy of the first result.
    const TableDocument& doc = w.Document();
    EXPECT_EQ(doc.caption, " <i>新</i> ");
    EXPECT_FALSE(doc.oneLineRows);
    EXPECT_EQ(doc.headerRows, 1);
    EXPECT_EQ(doc.footerRows, 2);
    EXPECT_EQ(doc.summary, "新しい要約");
    EXPECT_EQ(doc.border, 3);
    EXPECT_EQ(doc.width, "80%");
    EXPECT_EQ(doc.frame, 8);
    EXPECT_EQ(doc.rules, 5);
    // The two spaces before the hyphen are right: one is the caption's own trailing space, the
    // other belongs to the separator.
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" <i>新</i>  - Cellquilt"));
    EXPECT_EQ(w.Status().SummaryPanel()->text(), QStringLiteral("ｻﾏﾘｰ : 新しい要約"));

    // The next showing opens at what was stored; an emptied width is stored empty.
    Open([](TableAttributeDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "captionEdit")->text(), QStringLiteral(" <i>新</i> "));
        EXPECT_FALSE(Child<QCheckBox>(d, "oneLineCheck")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("1"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("2"));
        EXPECT_EQ(Child<QLineEdit>(d, "widthEdit")->text(), QStringLiteral("80%"));
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->currentIndex(), 8);
        EXPECT_EQ(Child<QComboBox>(d, "rulesList")->currentIndex(), 5);
        Type(d, "widthEdit", QString());
        Click(d, "okButton");
    });
    EXPECT_EQ(doc.width, "");
    EXPECT_EQ(doc.frame, 8);
}

// Both ways of leaving without OK must keep all nine fields, yet the window title is written again
// from the unchanged caption.
TEST_F(TableAttributeDialogTest, CancelAndTheFrameStoreNothingButTheTitleIsRewritten) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"),
                          StartWith(2, 5, QStringLiteral("表"), QStringLiteral("要約")));
    const TableDocument& doc = w.Document();
    // Sets the document directly, without the dialog, so that most fields hold something other
    // than their starting value and a wrongly stored or reset field can be told apart.
    SetAttributes([](TableAttributes& a) {
        a.headerRows = 1;
        a.border = 2;
        a.width = "50%";
        a.frame = 3;
        a.rules = 4;
    });
    // Each value differs from the stored one and would be acceptable: 2 header rows and 1 footer
    // row fit into 5 data rows. An unchanged document is therefore due to the way the dialog was
    // closed, not to refused input.
    auto editEverything = [](TableAttributeDialog& d) {
        Type(d, "captionEdit", QStringLiteral("別"));
        Toggle(d, "oneLineCheck");
        Type(d, "headerRowsEdit", QStringLiteral("2"));
        Type(d, "footerRowsEdit", QStringLiteral("1"));
        Type(d, "summaryEdit", QStringLiteral("別の要約"));
        Type(d, "borderEdit", QStringLiteral("9"));
        Type(d, "widthEdit", QStringLiteral("10"));
        Choose(d, "frameList", 1);
        Choose(d, "rulesList", 1);
    };
    // This has to be a copy. The doc reference follows the live document, so comparing it with
    // another reference would succeed whatever the dialog stored.
    const TableDocument before = doc;
    auto expectUnchanged = [&] {
        EXPECT_EQ(doc.caption, before.caption);
        EXPECT_EQ(doc.oneLineRows, before.oneLineRows);
        EXPECT_EQ(doc.headerRows, before.headerRows);
        EXPECT_EQ(doc.footerRows, before.footerRows);
        EXPECT_EQ(doc.summary, before.summary);
        EXPECT_EQ(doc.border, before.border);
        EXPECT_EQ(doc.width, before.width);
        EXPECT_EQ(doc.frame, before.frame);
        EXPECT_EQ(doc.rules, before.rules);
    };

    // A stale text is planted first; otherwise the title would already be correct and the check
    // below could not show that closing the dialog rewrites it. The summary panel is treated the
    // same way.
    w.setWindowTitle(QStringLiteral("古い"));
    w.Status().SummaryPanel()->setText(QStringLiteral("古い"));
    Open([&](TableAttributeDialog& d) {
        editEverything(d);
        Click(d, "cancelButton");
    });
    expectUnchanged();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表 - Cellquilt"));
    EXPECT_EQ(w.Status().SummaryPanel()->text(), QStringLiteral("ｻﾏﾘｰ : 要約"));

    w.setWindowTitle(QStringLiteral("古い"));
    Open(editEverything); // then closed by its frame
    expectUnchanged();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表 - Cellquilt"));

    // Cancel left edited controls behind; the next showing loads the fields again.
    Open([](TableAttributeDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "captionEdit")->text(), QStringLiteral("表"));
        EXPECT_TRUE(Child<QCheckBox>(d, "oneLineCheck")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("1"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("2"));
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->currentIndex(), 3);
        EXPECT_EQ(Child<QComboBox>(d, "rulesList")->currentIndex(), 4);
    });
}

// Disabled controls still take part in loading and storing: they show the document's values, and
// OK must leave those values as they were while the enabled fields are changed.
TEST_F(TableAttributeDialogTest, Html32DisablesTheHtml4OnlyControlsButShowsAndKeepsTheirValues) {
    MainWindow& w = Start(QStringLiteral("HTML3.2"), StartWith(2, 4));
    const TableDocument& doc = w.Document();
    SetAttributes([](TableAttributes& a) {
        a.headerRows = 1;
        a.footerRows = 2;
        a.summary = "要約";
        a.frame = 5;
        a.rules = 2;
    });
    Open([](TableAttributeDialog& d) {
        // The labels are disabled together with their fields. Controls gives the different widget
        // classes one common pointer type, so one loop can check them, and the object name in the
        // message tells which one failed.
        for (QWidget* control : Controls{
                 Child<QLabel>(d, "headerRowsLabel"), Child<QLineEdit>(d, "headerRowsEdit"),
                 Child<SpinButtons>(d, "headerRowsSpin"), Child<QLabel>(d, "footerRowsLabel"),
                 Child<QLineEdit>(d, "footerRowsEdit"), Child<SpinButtons>(d, "footerRowsSpin"),
                 Child<QLabel>(d, "summaryLabel"), Child<QLineEdit>(d, "summaryEdit"),
                 Child<QLabel>(d, "frameLabel"), Child<QComboBox>(d, "frameList"),
                 Child<QLabel>(d, "rulesLabel"), Child<QComboBox>(d, "rulesList")}) {
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        for (QWidget* control :
             Controls{Child<QLabel>(d, "captionLabel"), Child<QLineEdit>(d, "captionEdit"),
                      Child<QCheckBox>(d, "oneLineCheck"), Child<QLabel>(d, "borderLabel"),
                      Child<QLineEdit>(d, "borderEdit"), Child<SpinButtons>(d, "borderSpin"),
                      Child<QLabel>(d, "widthLabel"), Child<QLineEdit>(d, "widthEdit"),
                      Child<QPushButton>(d, "okButton"), Child<QPushButton>(d, "cancelButton")}) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("1"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("2"));
        EXPECT_EQ(Child<QLineEdit>(d, "summaryEdit")->text(), QStringLiteral("要約"));
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->currentIndex(), 5);
        EXPECT_EQ(Child<QComboBox>(d, "rulesList")->currentIndex(), 2);
        Type(d, "captionEdit", QStringLiteral("表"));
        Toggle(d, "oneLineCheck");
        Type(d, "borderEdit", QStringLiteral("1"));
        Type(d, "widthEdit", QStringLiteral("100"));
        Click(d, "okButton");
    });
    EXPECT_EQ(doc.caption, "表");
    EXPECT_FALSE(doc.oneLineRows);
    EXPECT_EQ(doc.border, 1);
    EXPECT_EQ(doc.width, "100");
    // These five were never typed in this showing. They must survive OK instead of being cleared
    // because their controls are disabled.
    EXPECT_EQ(doc.headerRows, 1);
    EXPECT_EQ(doc.footerRows, 2);
    EXPECT_EQ(doc.summary, "要約");
    EXPECT_EQ(doc.frame, 5);
    EXPECT_EQ(doc.rules, 2);

    // In HTML 4 the same controls are enabled again.
    Start(QStringLiteral("HTML4.01"), StartWith(2, 4));
    Open([](TableAttributeDialog& d) {
        for (QWidget* control :
             Controls{Child<QLineEdit>(d, "headerRowsEdit"), Child<QLineEdit>(d, "footerRowsEdit"),
                      Child<QLineEdit>(d, "summaryEdit"), Child<QComboBox>(d, "frameList"),
                      Child<QComboBox>(d, "rulesList")}) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
    });
}

// Traces the limits over 4 data rows. At show each maximum is 3, one below the row count; after
// that, a change to one count sets the other's maximum to 4 minus the new count and leaves its own
// maximum alone.
TEST_F(TableAttributeDialogTest, EachCountLimitsTheOtherToTheRemainingRows) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 4));
    Open([](TableAttributeDialog& d) {
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 3);
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 3);
        KeyIn(d, "headerRowsEdit", QStringLiteral("2"));
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 2);
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 3)
            << "until the footer count changes";
        // The arrow keys change the text too, and stop at the maximum.
        for (int i = 0; i < 3; ++i) {
            // Three presses against a maximum of 2 give 1, 2 and 2 again. The footer change then
            // sets the header maximum to 4 - 2 = 2.
            QTest::keyClick(Child<QLineEdit>(d, "footerRowsEdit"), Qt::Key_Up);
        }
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("2"));
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 2);
        // The header goes from 2 to 1, which gives a row back to the footer: 4 - 1 = 3.
        QTest::keyClick(Child<QLineEdit>(d, "headerRowsEdit"), Qt::Key_Down);
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Position(), 1);
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 3);
        // Text that is no count leaves the position, and the other maximum, as they were.
        KeyIn(d, "headerRowsEdit", QStringLiteral("x"));
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Position(), 1);
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 3);
        // Each key is a change: "1" then "13", which is too many and leaves 1.
        KeyIn(d, "footerRowsEdit", QStringLiteral("13"));
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Position(), 1);
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 3);
        KeyIn(d, "footerRowsEdit", QStringLiteral("3"));
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 1);
        Click(d, "okButton");
    });
    // The header edit was last given "x", so the stored 1 is the last valid position. Together the
    // counts use up the 4 rows.
    EXPECT_EQ(w.Document().headerRows, 1);
    EXPECT_EQ(w.Document().footerRows, 3);
}

// A showing gives both counts the maximum one below the data rows; only a loaded count that
// changes its edit's text lowers the other's maximum. A count raised past what the other leaves
// pulls the other down.
TEST_F(TableAttributeDialogTest, ShowingLimitsTheCountsOnlyThroughTheTextsItChanges) {
    // One round: the counts typed in the first showing, the header typed in the second, and the
    // pair that OK must store after that.
    struct Case {
        int dataRows;
        HeadFootCounts typedFirst;
        const char* headerTypedNext;
        HeadFootCounts stored;
    };
    // First case: after storing 1 and 4 the edits already show these texts, so the next showing
    // leaves both maxima at 5. A header of 4 is accepted, leaves 6 - 4 = 2, and the footer drops
    // from 4 to 2. Second case: with 4 rows, a header of 3 is within the maximum of 3 and leaves
    // 1, so the footer drops from 2 to 1.
    const Case cases[] = {
        {6, {1, 4}, "4", {4, 2}},
        {4, {2, 2}, "3", {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataRows);
        MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, c.dataRows));
        const TableDocument& doc = w.Document();
        Open([&](TableAttributeDialog& d) {
            KeyIn(d, "headerRowsEdit", QString::number(c.typedFirst.header));
            KeyIn(d, "footerRowsEdit", QString::number(c.typedFirst.footer));
            Click(d, "okButton");
        });
        // Stops the test if the first showing did not store the typed pair, since the second
        // depends on the edits already showing it. The extra parentheses keep the comma inside the
        // braces from splitting the macro's arguments.
        ASSERT_EQ((HeadFootCounts{doc.headerRows, doc.footerRows}), c.typedFirst);
        Open([&](TableAttributeDialog& d) {
            EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), c.dataRows - 1);
            EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), c.dataRows - 1);
            KeyIn(d, "headerRowsEdit", QString::fromLatin1(c.headerTypedNext));
            EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(),
                      QString::number(c.stored.footer));
            Click(d, "okButton");
        });
        EXPECT_EQ((HeadFootCounts{doc.headerRows, doc.footerRows}), c.stored);
    }

    // Counts the edits do not show yet are loaded into them, and each lowers the other maximum:
    // a header of 4 is then refused until the footer count is lowered.
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 6));
    SetAttributes([](TableAttributes& a) {
        a.headerRows = 1;
        a.footerRows = 4;
    });
    Open([](TableAttributeDialog& d) {
        // Loading 1 changes the header text and sets the footer maximum to 6 - 1 = 5; loading 4
        // changes the footer text and sets the header maximum to 6 - 4 = 2. The typed 4 exceeds
        // that, so the header position stays at 1 and the footer is not pulled down.
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 2);
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 5);
        KeyIn(d, "headerRowsEdit", QStringLiteral("4"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("4"));
        Click(d, "okButton");
    });
    EXPECT_EQ(w.Document().headerRows, 1);
    EXPECT_EQ(w.Document().footerRows, 4);
}

// The maximum at show is one below the data rows, here 1 - 1 = 0, so a step up has nowhere to go.
TEST_F(TableAttributeDialogTest, OneDataRowAllowsNoHeaderOrFooterRow) {
    Start(QStringLiteral("HTML4.01"), StartWith(3, 1));
    Open([](TableAttributeDialog& d) {
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 0);
        EXPECT_EQ(Child<SpinButtons>(d, "footerRowsSpin")->Max(), 0);
        QTest::keyClick(Child<QLineEdit>(d, "headerRowsEdit"), Qt::Key_Up);
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("0"));
    });
}

TEST_F(TableAttributeDialogTest, CountsAboveTheirMaximumAtShowArePulledDown) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 6));
    // Once the footer count has changed to 0, the header may take every data row.
    Open([](TableAttributeDialog& d) {
        // Typing 1 first is what makes the following 0 a change. The footer edit starts at 0, and
        // without a change the header maximum would remain at 5 and refuse the 6.
        KeyIn(d, "footerRowsEdit", QStringLiteral("1"));
        KeyIn(d, "footerRowsEdit", QStringLiteral("0"));
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 6);
        KeyIn(d, "headerRowsEdit", QStringLiteral("6"));
        Click(d, "okButton");
    });
    const TableDocument& doc = w.Document();
    ASSERT_EQ(doc.headerRows, 6);
    Open([](TableAttributeDialog& d) {
        // The stored 6 is above the maximum of 5 set at show, so the edit drops to 5 while the
        // document still holds 6.
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("5"));
        EXPECT_EQ(Child<SpinButtons>(d, "headerRowsSpin")->Max(), 5);
        // A footer count typed now pulls the header count down to what it leaves.
        KeyIn(d, "footerRowsEdit", QStringLiteral("2"));
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("4"));
        Click(d, "cancelButton");
    });
    EXPECT_EQ(doc.headerRows, 6) << "only OK stores the pulled-down count";

    // Deleting rows lowers the count to the rows left, and the dialog again below that.
    Change([&](TableEditor& e) {
        ASSERT_TRUE(e.DeleteLastRow(w.Selection()));
        ASSERT_TRUE(e.DeleteLastRow(w.Selection()));
    });
    ASSERT_EQ(doc.headerRows, 4);
    Open([](TableAttributeDialog& d) {
        // With 4 rows the maximum at show is 3, so the header count of 4 is lowered once more, and
        // this time OK stores it.
        EXPECT_EQ(Child<QLineEdit>(d, "headerRowsEdit")->text(), QStringLiteral("3"));
        EXPECT_EQ(Child<QLineEdit>(d, "footerRowsEdit")->text(), QStringLiteral("0"));
        Click(d, "okButton");
    });
    EXPECT_EQ(doc.headerRows, 3);
    EXPECT_EQ(doc.footerRows, 0);
}

// The border has no change handler: the spinner takes the edit's text only when OK reads it.
TEST_F(TableAttributeDialogTest, BorderTypedKeyByKeyIsTakenWhenOkReadsIt) {
    struct Case {
        const char* typed;
        int stored;
    };
    // The range is 0 to 100, and text outside it or without a number keeps the loaded 7. "150" is
    // the telling case: if each key were taken, as with the row counts, the "15" on the way would
    // remain and be stored.
    const Case cases[] = {{"150", 7}, {"1000", 7}, {"50", 50}, {"", 7}, {"-1", 7}, {"0", 0}};
    MainWindow& w = Start();
    for (const Case& c : cases) {
        // Restored before each case, so a refused text is recognised by the 7 and not confused
        // with the result of the case before.
        SetAttributes([](TableAttributes& a) { a.border = 7; });
        Open([&](TableAttributeDialog& d) {
            KeyIn(d, "borderEdit", QString::fromLatin1(c.typed));
            EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QString::fromLatin1(c.typed));
            Click(d, "okButton");
        });
        EXPECT_EQ(w.Document().border, c.stored) << '"' << c.typed << '"';
    }
    Open([](TableAttributeDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("0"))
            << "the stored value is shown again";
    });
}

TEST_F(TableAttributeDialogTest, UpAndDownInTheBorderEditStepFromItsTextWithinTheRange) {
    MainWindow& w = Start();
    Open([](TableAttributeDialog& d) {
        KeyIn(d, "borderEdit", QStringLiteral("99"));
        // The typed 99 is the starting point although typing alone does not move the spinner. The
        // first press gives 100, and the second stays at that maximum.
        QTest::keyClick(Child<QLineEdit>(d, "borderEdit"), Qt::Key_Up);
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("100"));
        QTest::keyClick(Child<QLineEdit>(d, "borderEdit"), Qt::Key_Up);
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("100"));
        Click(d, "okButton");
    });
    EXPECT_EQ(w.Document().border, 100);
    Open([](TableAttributeDialog& d) {
        KeyIn(d, "borderEdit", QStringLiteral("1"));
        QTest::keyClick(Child<QLineEdit>(d, "borderEdit"), Qt::Key_Down);
        QTest::keyClick(Child<QLineEdit>(d, "borderEdit"), Qt::Key_Down);
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("0"));
        // From text out of range the step starts at the last position.
        KeyIn(d, "borderEdit", QStringLiteral("150"));
        // The two steps down left the position at 0. Since 150 is refused as a starting point, one
        // step up from there gives 1.
        QTest::keyClick(Child<QLineEdit>(d, "borderEdit"), Qt::Key_Up);
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("1"));
        Click(d, "okButton");
    });
    EXPECT_EQ(w.Document().border, 1);
}

TEST_F(TableAttributeDialogTest, SettingsOutsideTheControlsShowAndStoreAsTheirNearestValue) {
    // The file must be written before Start, which reads it. Each value lies just outside its
    // control or well above it: the border ends at 100, the frame list at index 8 and the rules
    // list at index 5.
    folder.Write("cellquilt.INI", "[TableAttribute]\nBorder=150\nFrame=9\nRules=6\n");
    MainWindow& w = Start();
    // The settings reach the document unchanged, so it is the dialog that brings them into range,
    // and the document keeps 150 and 9 until OK is clicked.
    ASSERT_EQ(w.Document().border, 150);
    ASSERT_EQ(w.Document().frame, 9);
    Open([](TableAttributeDialog& d) {
        // The border is cut to its maximum, while a list index past the end selects the first
        // item, 0, and not the last one. OK then writes these shown values over the ones from the
        // settings.
        EXPECT_EQ(Child<QLineEdit>(d, "borderEdit")->text(), QStringLiteral("100"));
        EXPECT_EQ(Child<QComboBox>(d, "frameList")->currentIndex(), 0);
        EXPECT_EQ(Child<QComboBox>(d, "rulesList")->currentIndex(), 0);
        Click(d, "okButton");
    });
    EXPECT_EQ(w.Document().border, 100);
    EXPECT_EQ(w.Document().frame, 0);
    EXPECT_EQ(w.Document().rules, 0);
}

} // namespace
} // namespace cq::testing
