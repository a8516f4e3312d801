#include "dialogs/CellAttribute.h"

#include "app/MainWindow.h"
#include "dialogs/DialogLayout.h"
#include "model/Alignment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace cq {

TFCellAtt::TFCellAtt(TFMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("FCellAtt"));
    SetUpFixedDialog(*this, QStringLiteral("ｾﾙ属性設定"), 272, 157);

    CBHeaderCell = new QCheckBox(QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"), this);
    Place(CBHeaderCell, "CBHeaderCell", 16, 16, 240, 18);
    Label1 = PlaceLabel(this, "Label1", QStringLiteral("水平位置合わせ"), 16, 52);
    CBHorAlign = PlaceList(this, "CBHorAlign", kHorizontalAlignItems, 112, 48, 144);
    Label2 = PlaceLabel(this, "Label2", QStringLiteral("垂直位置合わせ"), 16, 84);
    CBVerAlign = PlaceList(this, "CBVerAlign", kVerticalAlignItems, 112, 80, 144);

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 104, 120);
    BCancel = PlaceButton(this, "BCancel", QStringLiteral("ｷｬﾝｾﾙ"), 189, 120);
    connect(BOK, &QPushButton::clicked, this, &TFCellAtt::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &TFCellAtt::BCancelClick);

    SetTabOrder({CBHorAlign, CBVerAlign, BOK, BCancel, CBHeaderCell});
}

void TFCellAtt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
        FormShow();
        CBHorAlign->setFocus();
    }
}

void TFCellAtt::FormShow() {
    const TableDocument& doc = main_.Document();
    CBHorAlign->setCurrentIndex(doc.FDlgHAlign);
    CBVerAlign->setCurrentIndex(doc.FDlgVAlign);
    CBHeaderCell->setChecked(doc.FDlgHeader);
    CBHeaderCell->setText(doc.FTagLower ? QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする(<th></th>)")
                                        : QStringLiteral("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"));
}

void TFCellAtt::BOKClick() {
    TableDocument& doc = main_.Document();
    doc.FDlgHAlign = static_cast<std::uint8_t>(CBHorAlign->currentIndex());
    doc.FDlgVAlign = static_cast<std::uint8_t>(CBVerAlign->currentIndex());
    doc.FDlgHeader = CBHeaderCell->isChecked();
    accept();
}

void TFCellAtt::BCancelClick() {
    reject();
}

} // namespace cq
