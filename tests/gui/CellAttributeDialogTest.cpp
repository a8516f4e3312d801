/*
 * Drives the cell attribute dialog through the main window's command and checks what it shows on
 * opening and what it writes to the document. Tests prepare cells through the table editor, set
 * the selection, then pass Open a step that works on the dialog's fields. The selection decides
 * the opening values: one cell shows its own, several show none. The last test also opens the
 * table attribute dialog, to compare captions under both tag cases.
 */
#include "dialogs/CellAttributeDialog.h"
#include "DialogChecks.h"
#include "GuiFixture.h"
#include "dialogs/TableAttributeDialog.h"
#include "model/CellMerge.h"
#include "model/ModelInvariant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace cq::testing {
namespace {

class CellAttributeDialogTest : public GuiTest {
protected:
    // The std::function parameter lets OpenThrough deduce the dialog's type; a bare lambda could
    // not, so the calls that pass one name the type.
    void Open(std::function<void(CellAttributeDialog&)> step) {
        OpenThrough("cellAttributes", std::move(step));
    }

    // Goes through the editor and not the dialog, so the starting values don't depend on what is
    // being tested.
    void SetCell(int c, int r, std::uint8_t h, std::uint8_t v, bool header) {
        Change([&](TableEditor& e) { e.SetCellAttributes(GridRect{c, r, c, r}, {h, v, header}); });
    }

    static void ExpectCell(const TableDocument& doc, int c, int r, std::uint8_t h, std::uint8_t v,
                           bool header) {
        const CellRecord& cell = doc.grid.Record(c, r);
        EXPECT_EQ(cell.align, h) << c << "," << r;
        EXPECT_EQ(cell.valign, v) << c << "," << r;
        EXPECT_EQ(cell.header, header) << c << "," << r;
    }
};

TEST_F(CellAttributeDialogTest, OneCellOpensAtItsOwnValues) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(3, 3));
    const TableDocument& doc = w.Document();
    SetCell(2, 2, 3, 4, true);
    SetCell(3, 2, 1, 1, false);
    w.SetSelection(GridRect{2, 2, 2, 2});
    auto* dialog = w.findChild<CellAttributeDialog*>(QStringLiteral("cellAttributeDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    Open([&](CellAttributeDialog& d) {
        // The dialog found before the command is the one that opens, so its fields must be filled
        // anew at each opening.
        EXPECT_EQ(&d, dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ｾﾙ属性設定"));
        EXPECT_EQ(d.size(), QSize(272, 157));
        EXPECT_EQ(Child<QLabel>(d, "horizontalLabel")->text(), QStringLiteral("水平位置合わせ"));
        EXPECT_EQ(Child<QLabel>(d, "verticalLabel")->text(), QStringLiteral("垂直位置合わせ"));
        ExpectAlignmentItems(Child<QComboBox>(d, "horizontalList"),
                             Child<QComboBox>(d, "verticalList"));
        ExpectOkAndCancel(Child<QPushButton>(d, "okButton"), Child<QPushButton>(d, "cancelButton"));
        EXPECT_LT(Child<QCheckBox>(d, "headerCheck")->y(),
                  Child<QComboBox>(d, "horizontalList")->y())
            << "the check box stands on top";
        EXPECT_EQ(d.focusWidget(), Child<QComboBox>(d, "horizontalList"));
        ExpectTidyLayout(d);

        // A list's index is the stored value itself: the 3 and 4 given to SetCell select items 3
        // and 4.
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 3);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 4);
        EXPECT_TRUE(Child<QCheckBox>(d, "headerCheck")->isChecked());
        // OK with nothing touched must write the same values back to a single cell.
        Click(d, "okButton");
    });
    ExpectCell(doc, 2, 2, 3, 4, true);
    ExpectCell(doc, 3, 2, 1, 1, false);

    Open([](CellAttributeDialog& d) {
        Choose(d, "horizontalList", 1);
        Choose(d, "verticalList", 2);
        Toggle(d, "headerCheck");
        Click(d, "okButton");
    });
    ExpectCell(doc, 2, 2, 1, 2, false);
    ExpectCell(doc, 3, 2, 1, 1, false);

    // The next cell opens at its own values, not at what the last command left.
    w.SetSelection(GridRect{3, 2, 3, 2});
    Open([](CellAttributeDialog& d) {
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 1);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 1);
        EXPECT_FALSE(Child<QCheckBox>(d, "headerCheck")->isChecked());
    });
}

TEST_F(CellAttributeDialogTest, SeveralCellsOpenAtNothingAndOkWritesEveryCellCoveredOnesToo) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(4, 4));
    const TableDocument& doc = w.Document();
    Change([](TableEditor& e) { ASSERT_TRUE(e.JoinCells(GridRect{2, 2, 3, 3})); });
    ASSERT_EQ(CheckModelInvariant(doc), "");
    // All sixteen cells get the same values, so the empty fields below show that several cells
    // open at nothing even when they agree.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            SetCell(c, r, 2, 3, true);
        }
    }

    w.SetSelection(GridRect{2, 1, 3, 3});
    Open([](CellAttributeDialog& d) {
        EXPECT_EQ(Child<QComboBox>(d, "horizontalList")->currentIndex(), 0);
        EXPECT_EQ(Child<QComboBox>(d, "verticalList")->currentIndex(), 0);
        EXPECT_FALSE(Child<QCheckBox>(d, "headerCheck")->isChecked());
        Choose(d, "horizontalList", 4);
        Choose(d, "verticalList", 1);
        Toggle(d, "headerCheck");
        Click(d, "okButton");
    });
    // The selection holds columns 2 to 3 of rows 1 to 3, six cells with the whole block among
    // them; the other ten must keep 2, 3 and true.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (GridRect{2, 1, 3, 3}.Contains(c, r)) {
                ExpectCell(doc, c, r, 4, 1, true);
            } else {
                ExpectCell(doc, c, r, 2, 3, true);
            }
        }
    }
    EXPECT_EQ(doc.grid.Record(2, 2).merge, MergeRole::origin);
    EXPECT_EQ(doc.grid.Record(3, 3).merge, MergeRole::covered);
    EXPECT_EQ(CheckModelInvariant(doc), "") << "spans untouched";

    // OK without touching anything clears them all.
    w.SetSelection(GridRect{1, 3, 4, 4});
    Open([](CellAttributeDialog& d) { Click(d, "okButton"); });
    for (int c = 1; c <= 4; ++c) {
        // Row 2 lies above the second selection and keeps its values: 2 and 3 in the outer
        // columns, 4 and 1 in the inner ones from the first OK. Row 3 is cleared although its
        // inner cells belong to the block whose origin is in row 2.
        ExpectCell(doc, c, 2, c == 1 || c == 4 ? 2 : 4, c == 1 || c == 4 ? 3 : 1, true);
        ExpectCell(doc, c, 3, 0, 0, false);
        ExpectCell(doc, c, 4, 0, 0, false);
    }
}

TEST_F(CellAttributeDialogTest, CancelAndTheFrameChangeNoCell) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    const TableDocument& doc = w.Document();
    SetCell(1, 1, 2, 2, true);
    // Each field ends up different from its opening value for both selections below: the lists
    // start at 2 or 0 and go to 3, and the check box flips either way.
    auto editEverything = [](CellAttributeDialog& d) {
        Choose(d, "horizontalList", 3);
        Choose(d, "verticalList", 3);
        Toggle(d, "headerCheck");
    };
    // One cell and several are both tried, as they open at different values.
    for (const GridRect& selection : {GridRect{1, 1, 1, 1}, GridRect{1, 1, 2, 2}}) {
        w.SetSelection(selection);
        Open([&](CellAttributeDialog& d) {
            editEverything(d);
            Click(d, "cancelButton");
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
        // The settings must be on disk before Start, as each case checks the window started after
        // its own file is written.
        folder.Write("WEFTPAD.INI", c.companionSettings);
        Start();
        OpenThrough<TableAttributeDialog>("tableAttributes", [&](TableAttributeDialog& d) {
            // Captions are compared whole, as they differ in more than case: the upper-case header
            // caption has a space before its bracket and the lower-case one has none.
            EXPECT_EQ(Child<QCheckBox>(d, "oneLineCheck")->text(), QString::fromUtf8(c.oneLine));
            ExpectTidyLayout(d);
        });
        OpenThrough<CellAttributeDialog>("cellAttributes", [&](CellAttributeDialog& d) {
            EXPECT_EQ(Child<QCheckBox>(d, "headerCheck")->text(), QString::fromUtf8(c.header));
            ExpectTidyLayout(d);
        });
    }
}

} // namespace
} // namespace cq::testing
