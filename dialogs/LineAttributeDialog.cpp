/*
 * Edits one horizontal and one vertical alignment, using the list indexes themselves as the codes
 * of the pair. Present writes straight into the controls and Chosen reads them as they stand, also
 * after Cancel, so the caller must check that the dialog was accepted.
 */
#include "dialogs/LineAttributeDialog.h"

#include "dialogs/DialogLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace cq {

LineAttributeDialog::LineAttributeDialog(QWidget* parent)
    : FixedDialog(parent, "lineAttributeDialog", tr("行／列属性"), 264, 159) {
    // Not centred: it opens where it was put, and stays wherever the user moves it.
    KeepPlace();
    // Screen coordinates, since a dialog is a window of its own. Being set once, they do not pull
    // back a dialog the user has moved.
    move(520, 230);

    selectionLabel_ = PlaceLabel(this, "selectionLabel", tr("選択範囲 ："), 16, 16);
    rangeLabel_ = PlaceLabel(this, "rangeLabel", QString(), 88, 16);
    // The label is created empty, so it needs a width that can hold the range set later.
    rangeLabel_->setFixedWidth(160);
    const AlignmentLists lists =
        PlaceAlignmentRows(this, tr("水平位置合わせ"), tr("垂直位置合わせ"), 136);
    horizontalList_ = lists.horizontal;
    verticalList_ = lists.vertical;

    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 96, 122);
    cancelButton_ = PlaceButton(this, "cancelButton", tr("ｷｬﾝｾﾙ"), 181, 122);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    SetTabOrder({horizontalList_, verticalList_, cancelButton_, okButton_});
    // Later showings keep the focus where the user left it.
    FocusOnShow(okButton_, false);
}

void LineAttributeDialog::Present(const QString& caption, const QString& range, AlignPair shown) {
    setWindowTitle(caption);
    rangeLabel_->setText(range);
    horizontalList_->setCurrentIndex(shown.h);
    verticalList_->setCurrentIndex(shown.v);
}

AlignPair LineAttributeDialog::Chosen() const {
    return {static_cast<std::uint8_t>(horizontalList_->currentIndex()),
            static_cast<std::uint8_t>(verticalList_->currentIndex())};
}

} // namespace cq
