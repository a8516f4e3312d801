#include "dialogs/FixedDialog.h"

#include <QScreen>
#include <QShowEvent>

namespace cq {

namespace {

void CenterOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

FixedDialog::FixedDialog(QWidget* parent, const char* name, const QString& caption, int width,
                         int height)
    : QDialog(parent) {
    setObjectName(QLatin1String(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(caption);
    setFixedSize(width, height);
}

void FixedDialog::FocusOnShow(QWidget* control, bool everyShowing) {
    focus_ = control;
    focusEveryShowing_ = everyShowing;
}

void FixedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    if (centred_) {
        CenterOnScreen(*this);
    }
    FormShow();
    if (focus_ && (focusEveryShowing_ || !shownBefore_)) {
        focus_->setFocus();
    }
    shownBefore_ = true;
}

} // namespace cq
