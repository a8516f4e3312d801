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
    EColCount = new QLineEdit(this);
    Place(EColCount, "EColCount", 37, 16, 41, 20);
    UDColCount = new TUpDown(EColCount, this);
    Place(UDColCount, "UDColCount", 78, 16, 15, 20);
    UDColCount->SetRange(1, 200);
    UDColCount->SetPosition(1);

    PlaceLabel(this, "Label1", QStringLiteral("行"), 109, 20);
    ERowCount = new QLineEdit(this);
    Place(ERowCount, "ERowCount", 133, 16, 41, 20);
    UDRowCount = new TUpDown(ERowCount, this);
    Place(UDRowCount, "UDRowCount", 174, 16, 15, 20);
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

    setTabOrder(EColCount, ERowCount);
    setTabOrder(ERowCount, ETableCaption);
    setTabOrder(ETableCaption, ETableSummary);
    setTabOrder(ETableSummary, BOK);
    setTabOrder(BOK, UDColCount);
    setTabOrder(UDColCount, UDRowCount);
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
