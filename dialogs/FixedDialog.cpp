#include "dialogs/FixedDialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace cq {

namespace {

// In the middle of the window it belongs to while that is shown, else of the screen.
void Center(QWidget& window) {
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = window.screen();
    QRect frame = window.frameGeometry();
    if (owner && owner->isVisible()) {
        frame.moveCenter(owner->frameGeometry().center());
    } else if (screen) {
        frame.moveCenter(screen->availableGeometry().center());
    } else {
        return;
    }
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
        Center(*this);
        // A window is framed only once it is on the screen; then it is centred frame and all.
        frameUnknown_ = frameGeometry().size() == size();
        if (frameUnknown_ && windowHandle()) {
            windowHandle()->installEventFilter(this);
        }
    }
    LoadControls();
    if (focus_ && (focusEveryShowing_ || !shownBefore_)) {
        focus_->setFocus();
    }
    shownBefore_ = true;
}

bool FixedDialog::eventFilter(QObject* watched, QEvent* event) {
    if (frameUnknown_ && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        frameUnknown_ = false;
        Center(*this);
    }
    return QDialog::eventFilter(watched, event);
}

// A button leaves Enter to its dialog, which would press the default button.
void FixedDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
        button->click();
    }
}

} // namespace cq
