/*
 * Sets two labels and an OK button at fixed positions and lets the button accept the dialog; the
 * window title goes through translation, while the name line and the button text are shown as
 * written.
 */
#include "dialogs/AboutDialog.h"

#include "dialogs/DialogLayout.h"
#include "product/Credits.h"
#include "qt/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace cq {

AboutDialog::AboutDialog(QWidget* parent)
    : FixedDialog(parent, "aboutDialog", tr("ﾊﾞｰｼﾞｮﾝ情報"), 260, 111) {
    nameLabel_ = PlaceLabel(this, "nameLabel", QStringLiteral("Cellquilt  ver 1.0"), 8, 16);
    creditLabel_ = PlaceLabel(this, "creditLabel", FromUtf8(CreditLine()), 8, 40);
    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 92, 72);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    FocusOnShow(okButton_);
}

} // namespace cq
