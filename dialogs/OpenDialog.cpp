/*
 * Asks for the column and row counts, caption and summary of a table. Present keeps the whole
 * TableStart in chosen_ together with the HTML 4 flag. The OK handler overwrites four values of
 * chosen_ from the controls and accepts; the rest comes back through Chosen as Present was given
 * it.
 */
#include "dialogs/OpenDialog.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cq {

TFOpenDIalog::TFOpenDIalog(QWidget* parent)
    : FixedDialog(parent, "FOpenDIalog", QStringLiteral("開始時ﾃｰﾌﾞﾙ情報ﾞ指定"), 314, 191) {
    PlaceLabel(this, "Label2", QStringLiteral("桁"), 13, 20);
    UDColCount = PlaceUpDown(this, EColCount, "EColCount", "UDColCount", 37, 16);
    UDColCount->SetRange(1, 200);
    UDColCount->SetPosition(1);

    PlaceLabel(this, "Label1", QStringLiteral("行"), 109, 20);
    UDRowCount = PlaceUpDown(this, ERowCount, "ERowCount", "UDRowCount", 133, 16);
    UDRowCount->SetRange(1, 1000);
    UDRowCount->SetPosition(1);

    PlaceLabel(this, "Label3", QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"), 16, 48);
    ETableCaption = new QLineEdit(this);
    Place(ETableCaption, "ETableCaption", 24, 64, 281, 20);

    Label4 = PlaceLabel(this, "Label4", QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"), 16, 96);
    ETableSummary = new QLineEdit(this);
    Place(ETableSummary, "ETableSummary", 24, 112, 281, 20);

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 120, 152);
    connect(BOK, &QPushButton::clicked, this, &TFOpenDIalog::BOKClick);

    SetTabOrder({EColCount, ERowCount, ETableCaption, ETableSummary, BOK});
    FocusOnShow(BOK);
}

void TFOpenDIalog::Present(const TableStart& shown, bool html4) {
    chosen_ = shown;
    html4_ = html4;
}

// Applies the flag to the summary field and its label. The counts and texts are left alone, so the
// controls keep what they held.
void TFOpenDIalog::FormShow() {
    Label4->setEnabled(html4_);
    ETableSummary->setEnabled(html4_);
}

void TFOpenDIalog::BOKClick() {
    // The values are stored before accept(), because the caller may read Chosen as soon as the
    // dialog closes.
    chosen_.columns = UDColCount->Position();
    chosen_.rows = UDRowCount->Position();
    chosen_.attributes.FTableCaption = ETableCaption->text().toStdString();
    chosen_.attributes.FTableSummary = ETableSummary->text().toStdString();
    accept();
}

} // namespace cq
