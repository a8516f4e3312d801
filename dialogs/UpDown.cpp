/*
 * Keeps an integer position and the text of a line edit in step. Buttons, arrow keys and the
 * setters move the position through SetPosition, which clamps it, stores it and then writes the
 * text. That write comes back through textChanged to FollowText, the same path typed text takes,
 * and TextChanged goes out last, so a listener already reads the new position.
 */
#include "dialogs/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cq {

TUpDown::TUpDown(QLineEdit* associate, QWidget* parent)
    : QWidget(parent), edit_(associate), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // A click on an arrow leaves the focus where it was; Tab reaches the spinner as a whole.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
    connect(edit_, &QLineEdit::textChanged, this, &TUpDown::FollowText);
    edit_->installEventFilter(this);
    edit_->setText(QString::number(position_));
}

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: (5, 3)
    // becomes 5 to 5.
    max_ = std::max(min, max);
    if (position_ < min_ || position_ > max_) {
        SetPosition(position_);
    }
}

void TUpDown::SetMax(int max) {
    SetRange(min_, max);
}

void TUpDown::SetPosition(int position) {
    const int clamped = std::clamp(position, min_, max_);
    // The text is compared too: with "abc" typed at position 7, setting 7 again must still restore
    // "7".
    if (clamped == position_ && edit_->text() == QString::number(position_)) {
        return;
    }
    position_ = clamped;
    edit_->setText(QString::number(position_));
}

void TUpDown::SetMaxAndPosition(int max, int position) {
    max_ = std::max(min_, max);
    SetPosition(position);
}

void TUpDown::StepBy(int delta) {
    // Steps from the last valid position, not from the text: at 7 in 0 to 100, typing "250" and
    // stepping up gives 8.
    SetPosition(position_ + delta);
}

void TUpDown::FollowText(const QString& text) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber, 10);
    if (isNumber && value >= min_ && value <= max_) {
        position_ = value;
    }
    emit TextChanged();
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            // Handled here, so the edit does not see the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        edit_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

} // namespace cq
