#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/TableAttribute.h"
#include "model/CellMerge.h"
#include "model/ModelInvariant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class CellAttributeDialog : public GuiTest {
protected:
    void Open(std::function<void(TFCellAtt&)> step) { OpenThrough("MCAttribute", std::move(step)); }

    void SetCell(int c, int r, std::uint8_t h, std::uint8_t v, bool header) {
        Change([&](TableEditor& e) { e.StoreCellTransfer(GridRect{c, r, c, r}, {h, v, header}); });
    }

    static void ExpectCell(const TableDocument& doc, int c, int r, std::uint8_t h, std::uint8_t v,
                           bool header) {
        const TCellAttribute& cell = doc.SGTable.Objects(c, r);
        EXPECT_EQ(cell.HAlign, h) << c << "," << r;
        EXPECT_EQ(cell.VAlign, v) << c << "," << r;
        EXPECT_EQ(cell.IsHeader, header) << c << "," << r;
    }
};

TEST_F(CellAttributeDialog, OneCellOpensAtItsOwnValues) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 3));
    const TableDocument& doc = w.Document();
    SetCell(2, 2, 3, 4, true);
    SetCell(3, 2, 1, 1, false);
    w.SetSelection(GridRect{2, 2, 2, 2});
    auto* dialog = w.findChild<TFCellAtt*>(QStringLiteral("FCellAtt"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Open([&](TFCellAtt& d) {
        EXPECT_EQ(&d, dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ｾﾙ属性設定"));
        EXPECT_EQ(d.size(), QSize(272, 157));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("水平位置合わせ"));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("垂直位置合わせ"));
        ExpectAlignmentItems(d.CBHorAlign, d.CBVerAlign);
        ExpectOkAndCancel(d.BOK, d.BCancel);
        EXPECT_LT(d.CBHeaderCell->y(), d.CBHorAlign->y()) << "the check box stands on top";
        EXPECT_EQ(d.focusWidget(), d.CBHorAlign);
        ExpectTidyLayout(d);

        EXPECT_EQ(d.CBHorAlign->currentIndex(), 3);
        EXPECT_EQ(d.CBVerAlign->currentIndex(), 4);
        EXPECT_TRUE(d.CBHeaderCell->isChecked());
        Click(d, "BOK");
    });
    ExpectCell(doc, 2, 2, 3, 4, true);
    ExpectCell(doc, 3, 2, 1, 1, false);

    Open([](TFCellAtt& d) {
        Choose(d, "CBHorAlign", 1);
        Choose(d, "CBVerAlign", 2);
        Toggle(d, "CBHeaderCell");
        Click(d, "BOK");
    });
    ExpectCell(doc, 2, 2, 1, 2, false);
    ExpectCell(doc, 3, 2, 1, 1, false);

    // The next cell opens at its own values, not at what the last command left.
    w.SetSelection(GridRect{3, 2, 3, 2});
    Open([](TFCellAtt& d) {
        EXPECT_EQ(d.CBHorAlign->currentIndex(), 1);
        EXPECT_EQ(d.CBVerAlign->currentIndex(), 1);
        EXPECT_FALSE(d.CBHeaderCell->isChecked());
    });
}

TEST_F(CellAttributeDialog, SeveralCellsOpenAtNothingAndOkWritesEveryCellCoveredOnesToo) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 4));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { ASSERT_TRUE(e.JoinCells(GridRect{2, 2, 3, 3})); });
    ASSERT_EQ(CheckModelInvariant(doc), "");
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            SetCell(c, r, 2, 3, true);
        }
    }

    w.SetSelection(GridRect{2, 1, 3, 3});
    Open([](TFCellAtt& d) {
        EXPECT_EQ(d.CBHorAlign->currentIndex(), 0);
        EXPECT_EQ(d.CBVerAlign->currentIndex(), 0);
        EXPECT_FALSE(d.CBHeaderCell->isChecked());
        Choose(d, "CBHorAlign", 4);
        Choose(d, "CBVerAlign", 1);
        Toggle(d, "CBHeaderCell");
        Click(d, "BOK");
    });
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (GridRect{2, 1, 3, 3}.Contains(c, r)) {
                ExpectCell(doc, c, r, 4, 1, true);
            } else {
                ExpectCell(doc, c, r, 2, 3, true);
            }
        }
    }
    EXPECT_EQ(doc.SGTable.Objects(2, 2).SpanKind, skOrigin);
    EXPECT_EQ(doc.SGTable.Objects(3, 3).SpanKind, skCovered);
    EXPECT_EQ(CheckModelInvariant(doc), "") << "spans untouched";

    // OK without touching anything clears them all.
    w.SetSelection(GridRect{1, 3, 4, 4});
    Open([](TFCellAtt& d) { Click(d, "BOK"); });
    for (int c = 1; c <= 4; ++c) {
        ExpectCell(doc, c, 2, c == 1 || c == 4 ? 2 : 4, c == 1 || c == 4 ? 3 : 1, true);
        ExpectCell(doc, c, 3, 0, 0, false);
        ExpectCell(doc, c, 4, 0, 0, false);
    }
}

TEST_F(CellAttributeDialog, CancelAndTheFrameChangeNoCell) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    const TableDocument& doc = w.Document();
    SetCell(1, 1, 2, 2, true);
    auto editEverything = [](TFCellAtt& d) {
        Choose(d, "CBHorAlign", 3);
        Choose(d, "CBVerAlign", 3);
        Toggle(d, "CBHeaderCell");
    };
    for (const GridRect& selection : {GridRect{1, 1, 1, 1}, GridRect{1, 1, 2, 2}}) {
        w.SetSelection(selection);
        Open([&](TFCellAtt& d) {
            editEverything(d);
            Click(d, "BCancel");
        });
        Open(editEverything); // then closed by its frame
        ExpectCell(doc, 1, 1, 2, 2, true);
        ExpectCell(doc, 2, 1, 0, 0, false);
        ExpectCell(doc, 2, 2, 0, 0, false);
    }
}

// The check boxes name the tags in the case the markup will have.
TEST_F(GuiTest, AttributeDialogCaptionsFollowTheTagCase) {
    struct Case {
        const char* companionSettings;
        const char* oneLine;
        const char* header;
    };
    const Case cases[] = {
        {"", "<TR>から</TR>までを一行で出力", "選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"},
        {"[Prog]\nTagLower=1\n", "<tr>から</tr>までを一行で出力",
         "選択ｾﾙをﾍｯﾀﾞｾﾙとする(<th></th>)"},
    };
    for (const Case& c : cases) {
        folder.Write("WEFTPAD.INI", c.companionSettings);
        Start();
        OpenThrough<TFTableAttribute>("MTTAttribute", [&](TFTableAttribute& d) {
            EXPECT_EQ(d.CBShortOutput->text(), QString::fromUtf8(c.oneLine));
            ExpectTidyLayout(d);
        });
        OpenThrough<TFCellAtt>("MCAttribute", [&](TFCellAtt& d) {
            EXPECT_EQ(d.CBHeaderCell->text(), QString::fromUtf8(c.header));
            ExpectTidyLayout(d);
        });
    }
}

} // namespace
} // namespace cq::testing
