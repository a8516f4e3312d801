/*
 * Takes one set of cell attributes through a round trip: Present stores the values, FormShow
 * copies them into the controls, and BOKClick reads the controls into chosen_ before it accepts.
 * Cancel rejects without touching chosen_, which then still holds what the last OK stored.
 */
#include "dialogs/CellAttribute.h"

#include "dialogs/DialogLayout.h"
#include "model/Alignment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace cq {

TFCellAtt::TFCellAtt(QWidget* parent)
    : FixedDialog(parent, "FCellAtt", QStringLiteral("ｾﾙ属性設定"), 272, 157) {
    CBHeaderCell = new QCheckBox(QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"), this);
    Place(CBHeaderCell, "CBHeaderCell", 16, 16, 240, 18);
    Label1 = PlaceLabel(this, "Label1", QStringLiteral("水平位置合わせ"), 16, 52);
    CBHorAlign = PlaceList(this, "CBHorAlign", kHorizontalAlignItems, 112, 48, 144);
    Label2 = PlaceLabel(this, "Label2", QStringLiteral("垂直位置合わせ"), 16, 84);
    CBVerAlign = PlaceList(this, "CBVerAlign", kVerticalAlignItems, 112, 80, 144);

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 104, 120);
    BCancel = PlaceButton(this, "BCancel", QStringLiteral("ｷｬﾝｾﾙ"), 189, 120);
    connect(BOK, &QPushButton::clicked, this, &TFCellAtt::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Without this, Tab would follow the order of creation and start at the check box; here it
    // comes last, after the buttons.
    SetTabOrder({CBHorAlign, CBVerAlign, BOK, BCancel, CBHeaderCell});
    FocusOnShow(CBHorAlign);
}

void TFCellAtt::Present(const CellTransfer& shown, bool tagLower) {
    shown_ = shown;
    tagLower_ = tagLower;
}

// Overwrites whatever the controls held, edits from a cancelled showing included.
void TFCellAtt::FormShow() {
    CBHorAlign->setCurrentIndex(shown_.FDlgHAlign);
    CBVerAlign->setCurrentIndex(shown_.FDlgVAlign);
    CBHeaderCell->setChecked(shown_.FDlgHeader);
    CBHeaderCell->setText(tagLower_ ? QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする(<th></th>)")
                                    : QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"));
}

void TFCellAtt::BOKClick() {
    // The list position is itself the stored code, so the first item gives 0 and reordering the
    // items would change what is stored.
    chosen_.FDlgHAlign = static_cast<std::uint8_t>(CBHorAlign->currentIndex());
    chosen_.FDlgVAlign = static_cast<std::uint8_t>(CBVerAlign->currentIndex());
    chosen_.FDlgHeader = CBHeaderCell->isChecked();
    accept();
}

} // namespace cq
