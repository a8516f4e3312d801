#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/TableAttribute.h"
#include "dialogs/UpDown.h"
#include "model/RowColumnOperations.h"
#include "model/TableAttributes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class TableAttributeDialog : public GuiTest {
protected:
    void Open(std::function<void(TFTableAttribute&)> step) {
        OpenThrough("MTTAttribute", std::move(step));
    }
};

using Controls = std::initializer_list<QWidget*>;

TEST_F(TableAttributeDialog, ShowsTheFieldsAndOkStoresAllNine) {
    TFMain& w = Start(QStringLiteral("HTML4.01"),
                      StartWith(3, 4, QStringLiteral("表"), QStringLiteral("要約")));
    auto* dialog = w.findChild<TFTableAttribute*>(QStringLiteral("FTableAttribute"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Open([&](TFTableAttribute& d) {
        EXPECT_EQ(&d, dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾃｰﾌﾞﾙ属性設定"));
        EXPECT_EQ(d.size(), QSize(360, 415));
        EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("ﾃｰﾌﾞﾙ設定"));
        EXPECT_EQ(d.GroupBox2->title(), QStringLiteral("ﾃｰﾌﾞﾙ属性"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"));
        EXPECT_EQ(d.Label3->text(), QStringLiteral("ﾍｯﾀﾞ行数"));
        EXPECT_EQ(d.Label4->text(), QStringLiteral("ﾌｯﾀ行数"));
        EXPECT_EQ(d.Label5->text(), QStringLiteral("ﾎﾞｰﾀﾞｰ"));
        EXPECT_EQ(d.Label6->text(), QStringLiteral("ﾃｰﾌﾞﾙ幅"));
        EXPECT_EQ(d.Label7->text(), QStringLiteral("外枠"));
        EXPECT_EQ(d.Label8->text(), QStringLiteral("罫線"));
        ExpectOkAndCancel(d.BOK, d.BCancel);
        EXPECT_EQ(ListItems(d.CBtaFrame), (QStringList{"無指定", "なし", "上のみ", "下のみ", "上下",
                                                       "左と上下", "右と上下", "左右", "四方"}));
        EXPECT_EQ(d.CBtaFrame->maxVisibleItems(), 9);
        EXPECT_EQ(ListItems(d.CBtaRules),
                  (QStringList{"無指定", "なし", "ｸﾞﾙｰﾌﾟ間に線引き", "行間", "列間", "格子状"}));
        EXPECT_EQ(d.UDtaBorder->Min(), 0);
        EXPECT_EQ(d.UDtaBorder->Max(), 100);
        EXPECT_EQ(d.UDHeaderLine->Min(), 0);
        EXPECT_EQ(d.focusWidget(), d.BOK);
        ExpectTidyLayout(d);

        EXPECT_EQ(d.ECaption->text(), QStringLiteral("表"));
        EXPECT_TRUE(d.CBShortOutput->isChecked());
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("0"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("0"));
        EXPECT_EQ(d.ESummary->text(), QStringLiteral("要約"));
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("0"));
        EXPECT_EQ(d.EtaWidth->text(), QString());
        EXPECT_EQ(d.CBtaFrame->currentIndex(), 0);
        EXPECT_EQ(d.CBtaRules->currentIndex(), 0);

        Type(d, "ECaption", QStringLiteral(" <i>新</i> "));
        Toggle(d, "CBShortOutput");
        Type(d, "EHeaderLine", QStringLiteral("1"));
        Type(d, "EFooterLine", QStringLiteral("2"));
        Type(d, "ESummary", QStringLiteral("新しい要約"));
        Type(d, "EtaBorder", QStringLiteral("3"));
        Type(d, "EtaWidth", QStringLiteral("80%"));
        Choose(d, "CBtaFrame", 8);
        Choose(d, "CBtaRules", 5);
        Click(d, "BOK");
    });
    EXPECT_FALSE(dialog->isVisible());
    const TableDocument& doc = w.Document();
    EXPECT_EQ(doc.FTableCaption, " <i>新</i> ");
    EXPECT_FALSE(doc.FShortOutput);
    EXPECT_EQ(doc.FHeaderLines, 1);
    EXPECT_EQ(doc.FFooterLines, 2);
    EXPECT_EQ(doc.FTableSummary, "新しい要約");
    EXPECT_EQ(doc.FBorder, 3);
    EXPECT_EQ(doc.FTableWidth, "80%");
    EXPECT_EQ(doc.FFrame, 8);
    EXPECT_EQ(doc.FRules, 5);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" <i>新</i>  - Cellquilt"));
    EXPECT_EQ(w.StatusPanel(0)->text(), QStringLiteral("ｻﾏﾘｰ : 新しい要約"));

    // The next showing opens at what was stored; an emptied width is stored empty.
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.ECaption->text(), QStringLiteral(" <i>新</i> "));
        EXPECT_FALSE(d.CBShortOutput->isChecked());
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("1"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("2"));
        EXPECT_EQ(d.EtaWidth->text(), QStringLiteral("80%"));
        EXPECT_EQ(d.CBtaFrame->currentIndex(), 8);
        EXPECT_EQ(d.CBtaRules->currentIndex(), 5);
        Type(d, "EtaWidth", QString());
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FTableWidth, "");
    EXPECT_EQ(doc.FFrame, 8);
}

TEST_F(TableAttributeDialog, CancelAndTheFrameStoreNothingButTheTitleIsRewritten) {
    TFMain& w = Start(QStringLiteral("HTML4.01"),
                      StartWith(2, 5, QStringLiteral("表"), QStringLiteral("要約")));
    const TableDocument& doc = w.Document();
    SetAttributes([](TableAttributes& a) {
        a.FHeaderLines = 1;
        a.FBorder = 2;
        a.FTableWidth = "50%";
        a.FFrame = 3;
        a.FRules = 4;
    });
    auto editEverything = [](TFTableAttribute& d) {
        Type(d, "ECaption", QStringLiteral("別"));
        Toggle(d, "CBShortOutput");
        Type(d, "EHeaderLine", QStringLiteral("2"));
        Type(d, "EFooterLine", QStringLiteral("1"));
        Type(d, "ESummary", QStringLiteral("別の要約"));
        Type(d, "EtaBorder", QStringLiteral("9"));
        Type(d, "EtaWidth", QStringLiteral("10"));
        Choose(d, "CBtaFrame", 1);
        Choose(d, "CBtaRules", 1);
    };
    const TableDocument before = doc;
    auto expectUnchanged = [&] {
        EXPECT_EQ(doc.FTableCaption, before.FTableCaption);
        EXPECT_EQ(doc.FShortOutput, before.FShortOutput);
        EXPECT_EQ(doc.FHeaderLines, before.FHeaderLines);
        EXPECT_EQ(doc.FFooterLines, before.FFooterLines);
        EXPECT_EQ(doc.FTableSummary, before.FTableSummary);
        EXPECT_EQ(doc.FBorder, before.FBorder);
        EXPECT_EQ(doc.FTableWidth, before.FTableWidth);
        EXPECT_EQ(doc.FFrame, before.FFrame);
        EXPECT_EQ(doc.FRules, before.FRules);
    };

    w.setWindowTitle(QStringLiteral("古い"));
    w.StatusPanel(0)->setText(QStringLiteral("古い"));
    Open([&](TFTableAttribute& d) {
        editEverything(d);
        Click(d, "BCancel");
    });
    expectUnchanged();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表 - Cellquilt"));
    EXPECT_EQ(w.StatusPanel(0)->text(), QStringLiteral("ｻﾏﾘｰ : 要約"));

    w.setWindowTitle(QStringLiteral("古い"));
    Open(editEverything); // then closed by its frame
    expectUnchanged();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表 - Cellquilt"));

    // Cancel left edited controls behind; the next showing loads the fields again.
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.ECaption->text(), QStringLiteral("表"));
        EXPECT_TRUE(d.CBShortOutput->isChecked());
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("1"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("0"));
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("2"));
        EXPECT_EQ(d.CBtaFrame->currentIndex(), 3);
        EXPECT_EQ(d.CBtaRules->currentIndex(), 4);
    });
}

TEST_F(TableAttributeDialog, Html32DisablesTheHtml4OnlyControlsButShowsAndKeepsTheirValues) {
    TFMain& w = Start(QStringLiteral("HTML3.2"), StartWith(2, 4));
    const TableDocument& doc = w.Document();
    SetAttributes([](TableAttributes& a) {
        a.FHeaderLines = 1;
        a.FFooterLines = 2;
        a.FTableSummary = "要約";
        a.FFrame = 5;
        a.FRules = 2;
    });
    Open([](TFTableAttribute& d) {
        for (QWidget* control : Controls{d.Label3, d.EHeaderLine, d.UDHeaderLine, d.Label4,
                                         d.EFooterLine, d.UDFooterLine, d.Label2, d.ESummary,
                                         d.Label7, d.CBtaFrame, d.Label8, d.CBtaRules}) {
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        for (QWidget* control :
             Controls{d.Label1, d.ECaption, d.CBShortOutput, d.Label5, d.EtaBorder, d.UDtaBorder,
                      d.Label6, d.EtaWidth, d.BOK, d.BCancel}) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("1"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("2"));
        EXPECT_EQ(d.ESummary->text(), QStringLiteral("要約"));
        EXPECT_EQ(d.CBtaFrame->currentIndex(), 5);
        EXPECT_EQ(d.CBtaRules->currentIndex(), 2);
        Type(d, "ECaption", QStringLiteral("表"));
        Toggle(d, "CBShortOutput");
        Type(d, "EtaBorder", QStringLiteral("1"));
        Type(d, "EtaWidth", QStringLiteral("100"));
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FTableCaption, "表");
    EXPECT_FALSE(doc.FShortOutput);
    EXPECT_EQ(doc.FBorder, 1);
    EXPECT_EQ(doc.FTableWidth, "100");
    EXPECT_EQ(doc.FHeaderLines, 1);
    EXPECT_EQ(doc.FFooterLines, 2);
    EXPECT_EQ(doc.FTableSummary, "要約");
    EXPECT_EQ(doc.FFrame, 5);
    EXPECT_EQ(doc.FRules, 2);

    // In HTML 4 the same controls are enabled again.
    Start(QStringLiteral("HTML4.01"), StartWith(2, 4));
    Open([](TFTableAttribute& d) {
        for (QWidget* control :
             Controls{d.EHeaderLine, d.EFooterLine, d.ESummary, d.CBtaFrame, d.CBtaRules}) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
    });
}

TEST_F(TableAttributeDialog, EachCountLimitsTheOtherToTheRemainingRows) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 4));
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.UDHeaderLine->Max(), 3);
        EXPECT_EQ(d.UDFooterLine->Max(), 3);
        KeyIn(d, "EHeaderLine", QStringLiteral("2"));
        EXPECT_EQ(d.UDFooterLine->Max(), 2);
        EXPECT_EQ(d.UDHeaderLine->Max(), 3) << "until the footer count changes";
        // The arrow keys change the text too, and stop at the maximum.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(d.EFooterLine, Qt::Key_Up);
        }
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("2"));
        EXPECT_EQ(d.UDHeaderLine->Max(), 2);
        QTest::keyClick(d.EHeaderLine, Qt::Key_Down);
        EXPECT_EQ(d.UDHeaderLine->Position(), 1);
        EXPECT_EQ(d.UDFooterLine->Max(), 3);
        // Text that is no count leaves the position, and the other maximum, as they were.
        KeyIn(d, "EHeaderLine", QStringLiteral("x"));
        EXPECT_EQ(d.UDHeaderLine->Position(), 1);
        EXPECT_EQ(d.UDFooterLine->Max(), 3);
        // Each key is a change: "1" then "13", which is too many and leaves 1.
        KeyIn(d, "EFooterLine", QStringLiteral("13"));
        EXPECT_EQ(d.UDFooterLine->Position(), 1);
        EXPECT_EQ(d.UDHeaderLine->Max(), 3);
        KeyIn(d, "EFooterLine", QStringLiteral("3"));
        EXPECT_EQ(d.UDHeaderLine->Max(), 1);
        Click(d, "BOK");
    });
    EXPECT_EQ(w.Document().FHeaderLines, 1);
    EXPECT_EQ(w.Document().FFooterLines, 3);
}

// A showing gives both counts the maximum one below the data rows; only a loaded count that
// changes its edit's text lowers the other's maximum. A count raised past what the other leaves
// pulls the other down.
TEST_F(TableAttributeDialog, ShowingLimitsTheCountsOnlyThroughTheTextsItChanges) {
    struct Case {
        int dataRows;
        HeadFootCounts typedFirst;
        const char* headerTypedNext;
        HeadFootCounts stored;
    };
    const Case cases[] = {
        {6, {1, 4}, "4", {4, 2}},
        {4, {2, 2}, "3", {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataRows);
        TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, c.dataRows));
        const TableDocument& doc = w.Document();
        Open([&](TFTableAttribute& d) {
            KeyIn(d, "EHeaderLine", QString::number(c.typedFirst.header));
            KeyIn(d, "EFooterLine", QString::number(c.typedFirst.footer));
            Click(d, "BOK");
        });
        ASSERT_EQ((HeadFootCounts{doc.FHeaderLines, doc.FFooterLines}), c.typedFirst);
        Open([&](TFTableAttribute& d) {
            EXPECT_EQ(d.UDHeaderLine->Max(), c.dataRows - 1);
            EXPECT_EQ(d.UDFooterLine->Max(), c.dataRows - 1);
            KeyIn(d, "EHeaderLine", QString::fromLatin1(c.headerTypedNext));
            EXPECT_EQ(d.EFooterLine->text(), QString::number(c.stored.footer));
            Click(d, "BOK");
        });
        EXPECT_EQ((HeadFootCounts{doc.FHeaderLines, doc.FFooterLines}), c.stored);
    }

    // Counts the edits do not show yet are loaded into them, and each lowers the other maximum:
    // a header of 4 is then refused until the footer count is lowered.
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 6));
    SetAttributes([](TableAttributes& a) {
        a.FHeaderLines = 1;
        a.FFooterLines = 4;
    });
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.UDHeaderLine->Max(), 2);
        EXPECT_EQ(d.UDFooterLine->Max(), 5);
        KeyIn(d, "EHeaderLine", QStringLiteral("4"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("4"));
        Click(d, "BOK");
    });
    EXPECT_EQ(w.Document().FHeaderLines, 1);
    EXPECT_EQ(w.Document().FFooterLines, 4);
}

TEST_F(TableAttributeDialog, OneDataRowAllowsNoHeaderOrFooterRow) {
    Start(QStringLiteral("HTML4.01"), StartWith(3, 1));
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.UDHeaderLine->Max(), 0);
        EXPECT_EQ(d.UDFooterLine->Max(), 0);
        QTest::keyClick(d.EHeaderLine, Qt::Key_Up);
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("0"));
    });
}

TEST_F(TableAttributeDialog, CountsAboveTheirMaximumAtShowArePulledDown) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 6));
    // Once the footer count has changed to 0, the header may take every data row.
    Open([](TFTableAttribute& d) {
        KeyIn(d, "EFooterLine", QStringLiteral("1"));
        KeyIn(d, "EFooterLine", QStringLiteral("0"));
        EXPECT_EQ(d.UDHeaderLine->Max(), 6);
        KeyIn(d, "EHeaderLine", QStringLiteral("6"));
        Click(d, "BOK");
    });
    const TableDocument& doc = w.Document();
    ASSERT_EQ(doc.FHeaderLines, 6);
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("5"));
        EXPECT_EQ(d.UDHeaderLine->Max(), 5);
        // A footer count typed now pulls the header count down to what it leaves.
        KeyIn(d, "EFooterLine", QStringLiteral("2"));
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("4"));
        Click(d, "BCancel");
    });
    EXPECT_EQ(doc.FHeaderLines, 6) << "only OK stores the pulled-down count";

    // Deleting rows lowers the count to the rows left, and the dialog again below that.
    Change([&](TableEditor& e) {
        ASSERT_TRUE(e.DeleteLastRow(w.Selection()));
        ASSERT_TRUE(e.DeleteLastRow(w.Selection()));
    });
    ASSERT_EQ(doc.FHeaderLines, 4);
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.EHeaderLine->text(), QStringLiteral("3"));
        EXPECT_EQ(d.EFooterLine->text(), QStringLiteral("0"));
        Click(d, "BOK");
    });
    EXPECT_EQ(doc.FHeaderLines, 3);
    EXPECT_EQ(doc.FFooterLines, 0);
}

// The border has no change handler: the spinner takes the edit's text only when OK reads it.
TEST_F(TableAttributeDialog, BorderTypedKeyByKeyIsTakenWhenOkReadsIt) {
    struct Case {
        const char* typed;
        int stored;
    };
    const Case cases[] = {{"150", 7}, {"1000", 7}, {"50", 50}, {"", 7}, {"-1", 7}, {"0", 0}};
    TFMain& w = Start();
    for (const Case& c : cases) {
        SetAttributes([](TableAttributes& a) { a.FBorder = 7; });
        Open([&](TFTableAttribute& d) {
            KeyIn(d, "EtaBorder", QString::fromLatin1(c.typed));
            EXPECT_EQ(d.EtaBorder->text(), QString::fromLatin1(c.typed));
            Click(d, "BOK");
        });
        EXPECT_EQ(w.Document().FBorder, c.stored) << '"' << c.typed << '"';
    }
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("0")) << "the stored value is shown again";
    });
}

TEST_F(TableAttributeDialog, UpAndDownInTheBorderEditStepFromItsTextWithinTheRange) {
    TFMain& w = Start();
    Open([](TFTableAttribute& d) {
        KeyIn(d, "EtaBorder", QStringLiteral("99"));
        QTest::keyClick(d.EtaBorder, Qt::Key_Up);
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("100"));
        QTest::keyClick(d.EtaBorder, Qt::Key_Up);
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("100"));
        Click(d, "BOK");
    });
    EXPECT_EQ(w.Document().FBorder, 100);
    Open([](TFTableAttribute& d) {
        KeyIn(d, "EtaBorder", QStringLiteral("1"));
        QTest::keyClick(d.EtaBorder, Qt::Key_Down);
        QTest::keyClick(d.EtaBorder, Qt::Key_Down);
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("0"));
        // From text out of range the step starts at the last position.
        KeyIn(d, "EtaBorder", QStringLiteral("150"));
        QTest::keyClick(d.EtaBorder, Qt::Key_Up);
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("1"));
        Click(d, "BOK");
    });
    EXPECT_EQ(w.Document().FBorder, 1);
}

TEST_F(TableAttributeDialog, SettingsOutsideTheControlsShowAndStoreAsTheirNearestValue) {
    folder.Write("cellquilt.INI", "[TableAttribute]\nBorder=150\nFrame=9\nRules=6\n");
    TFMain& w = Start();
    ASSERT_EQ(w.Document().FBorder, 150);
    ASSERT_EQ(w.Document().FFrame, 9);
    Open([](TFTableAttribute& d) {
        EXPECT_EQ(d.EtaBorder->text(), QStringLiteral("100"));
        EXPECT_EQ(d.CBtaFrame->currentIndex(), 0);
        EXPECT_EQ(d.CBtaRules->currentIndex(), 0);
        Click(d, "BOK");
    });
    EXPECT_EQ(w.Document().FBorder, 100);
    EXPECT_EQ(w.Document().FFrame, 0);
    EXPECT_EQ(w.Document().FRules, 0);
}

} // namespace
} // namespace cq::testing
