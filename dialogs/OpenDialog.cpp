#include "dialogs/OpenDialog.h"

#include "app/MainWindow.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace cq {

TFOpenDIalog::TFOpenDIalog(TFMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("FOpenDIalog"));
    SetUpFixedDialog(*this, QStringLiteral("開始時ﾃｰﾌﾞﾙ情報ﾞ指定"), 314, 191);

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

    SetTabOrder({EColCount, ERowCount, ETableCaption, ETableSummary, BOK, UDColCount, UDRowCount});
}

void TFOpenDIalog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
        FormShow();
        BOK->setFocus();
    }
}

void TFOpenDIalog::FormShow() {
    const bool html4 = main_.Document().FHtml4;
    Label4->setEnabled(html4);
    ETableSummary->setEnabled(html4);
}

void TFOpenDIalog::BOKClick() {
    TableDocument& doc = main_.Document();
    doc.SGTable.Reset(UDColCount->Position() + 1, UDRowCount->Position() + 1);
    doc.FTableCaption = ETableCaption->text().toStdString();
    doc.FTableSummary = ETableSummary->text().toStdString();
    accept();
}

} // namespace cq
