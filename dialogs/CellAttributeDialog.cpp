/*
 * Builds the dialog for the selected cells' alignments and header flag and carries the values
 * through it. Present must come before showing, as it only stores what LoadControls later puts
 * into the controls; OkClicked reads them back into `chosen_` before it accepts. Cancelling leaves
 * `chosen_` as it was.
 */
#include "dialogs/CellAttributeDialog.h"

#include "dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace cq {

CellAttributeDialog::CellAttributeDialog(QWidget* parent)
    : FixedDialog(parent, "cellAttributeDialog", tr("ｾﾙ属性設定"), 272, 157) {
    headerCheck_ = new QCheckBox(tr("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"), this);
    Place(headerCheck_, "headerCheck", 16, 16, 240, 18);
    const AlignmentLists lists =
        PlaceAlignmentRows(this, tr("水平位置合わせ"), tr("垂直位置合わせ"), 144);
    horizontalList_ = lists.horizontal;
    verticalList_ = lists.vertical;

    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 104, 120);
    cancelButton_ = PlaceButton(this, "cancelButton", tr("ｷｬﾝｾﾙ"), 189, 120);
    connect(okButton_, &QPushButton::clicked, this, &CellAttributeDialog::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The check box comes last in the tab order although it stands at the top.
    SetTabOrder({horizontalList_, verticalList_, okButton_, cancelButton_, headerCheck_});
    FocusOnShow(horizontalList_);
}

void CellAttributeDialog::Present(const CellAttributes& shown, bool lowerCaseTags) {
    shown_ = shown;
    lowerCaseTags_ = lowerCaseTags;
}

void CellAttributeDialog::LoadControls() {
    // The alignment values are list positions, so the order of the lists' items must match them
    // here and in OkClicked.
    horizontalList_->setCurrentIndex(shown_.align);
    verticalList_->setCurrentIndex(shown_.valign);
    headerCheck_->setChecked(shown_.header);
    // Set at each loading, since the case of the tags may have changed since the last.
    headerCheck_->setText(lowerCaseTags_ ? tr("選択ｾﾙをﾍｯﾀﾞｾﾙとする(<th></th>)")
                                         : tr("選択ｾﾙをﾍｯﾀﾞｾﾙとする (<TH></TH>)"));
}

void CellAttributeDialog::OkClicked() {
    chosen_.align = static_cast<std::uint8_t>(horizontalList_->currentIndex());
    chosen_.valign = static_cast<std::uint8_t>(verticalList_->currentIndex());
    chosen_.header = headerCheck_->isChecked();
    accept();
}

} // namespace cq
