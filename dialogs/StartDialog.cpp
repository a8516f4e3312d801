/*
 * Collects the size, caption and summary for a new table. Present copies the starting table into
 * chosen_, LoadControls enables or disables the summary field by the flag, and OkClicked writes
 * the four entries back into chosen_ before accepting. Closing without OK leaves chosen_ as
 * Present set it.
 */
#include "dialogs/StartDialog.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/SpinButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cq {

StartDialog::StartDialog(QWidget* parent)
    : FixedDialog(parent, "startDialog", tr("開始時ﾃｰﾌﾞﾙ情報ﾞ指定"), 314, 191) {
    QLabel* columnsLabel = PlaceLabel(this, "columnsLabel", tr("桁"), 13, 20);
    columnsSpin_ =
        PlaceUpDown(this, columnsEdit_, "columnsEdit", "columnsSpin", columnsLabel, 37, 16);
    // A new spinner stands at 0, so this range already pulls it to 1.
    columnsSpin_->SetRange(1, 200);
    columnsSpin_->SetPosition(1);

    QLabel* rowsLabel = PlaceLabel(this, "rowsLabel", tr("行"), 109, 20);
    rowsSpin_ = PlaceUpDown(this, rowsEdit_, "rowsEdit", "rowsSpin", rowsLabel, 133, 16);
    rowsSpin_->SetRange(1, 1000);
    rowsSpin_->SetPosition(1);

    QLabel* captionLabel = PlaceLabel(this, "captionLabel", tr("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"), 16, 48);
    captionEdit_ = PlaceEdit(this, "captionEdit", captionLabel, 24, 64, 281);

    summaryLabel_ = PlaceLabel(this, "summaryLabel", tr("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"), 16, 96);
    summaryEdit_ = PlaceEdit(this, "summaryEdit", summaryLabel_, 24, 112, 281);

    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 120, 152);
    connect(okButton_, &QPushButton::clicked, this, &StartDialog::OkClicked);

    SetTabOrder({columnsEdit_, rowsEdit_, captionEdit_, summaryEdit_, okButton_});
    FocusOnShow(okButton_);
}

void StartDialog::Present(const TableStart& shown, bool html4Fields) {
    chosen_ = shown;
    html4Fields_ = html4Fields;
}

// Sets the enabled state alone; counts and texts stay as the controls last held them.
void StartDialog::LoadControls() {
    summaryLabel_->setEnabled(html4Fields_);
    summaryEdit_->setEnabled(html4Fields_);
}

void StartDialog::OkClicked() {
    // Position falls back to the last valid count: with 1 current and 300 typed, 1 is stored. A
    // disabled summary field is read as well.
    chosen_.columns = columnsSpin_->Position();
    chosen_.rows = rowsSpin_->Position();
    chosen_.attributes.caption = captionEdit_->text().toStdString();
    chosen_.attributes.summary = summaryEdit_->text().toStdString();
    accept();
}

} // namespace cq
