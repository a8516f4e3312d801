#include "dialogs/About.h"

#include "app/QtText.h"
#include "dialogs/DialogLayout.h"
#include "product/Credits.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace cq {

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAbout"));
    SetUpFixedDialog(*this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), 260, 111);
    Label1 = PlaceLabel(this, "Label1", QStringLiteral("Cellquilt  ver 1.0"), 8, 16);
    Label2 = PlaceLabel(this, "Label2", FromUtf8(CreditLine()), 8, 40);
    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 92, 72);
    connect(BOK, &QPushButton::clicked, this, &TFAbout::BOKClick);
}

void TFAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
        BOK->setFocus();
    }
}

void TFAbout::BOKClick() {
    accept();
}

} // namespace cq
