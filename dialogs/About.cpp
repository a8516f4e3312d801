/*
 * Builds a fixed-size dialog of two text lines and an OK button that accepts it; the second line
 * is the credit text, converted from UTF-8 when the dialog is constructed.
 */
#include "dialogs/About.h"

#include "app/QtText.h"
#include "dialogs/DialogLayout.h"
#include "product/Credits.h"

#include <QLabel>
#include <QPushButton>

namespace cq {

TFAbout::TFAbout(QWidget* parent)
    : FixedDialog(parent, "FAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), 260, 111) {
    Label1 = PlaceLabel(this, "Label1", QStringLiteral("Cellquilt  ver 1.0"), 8, 16);
    Label2 = PlaceLabel(this, "Label2", FromUtf8(CreditLine()), 8, 40);
    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 92, 72);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    FocusOnShow(BOK);
}

} // namespace cq
