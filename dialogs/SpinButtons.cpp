/*
 * Keeps a bounded integer in step with a line edit. The text and position_ may differ for a while:
 * typing changes the text alone, and Position takes it over when asked. Arrow clicks and the Up
 * and Down keys go through StepBy to SetPosition, which clamps the value and writes the text.
 * TextChanged is forwarded from the edit, so typing and code are reported alike.
 */
#include "dialogs/SpinButtons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cq {

SpinButtons::SpinButtons(QLineEdit* associate, QWidget* parent)
    : QWidget(parent), edit_(associate), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("増やす"));
    down_->setAccessibleName(tr("減らす"));
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
    connect(edit_, &QLineEdit::textChanged, this, &SpinButtons::TextChanged);
    edit_->installEventFilter(this);
    edit_->setText(QString::number(position_));
    DescribeRange();
}

void SpinButtons::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum collapses the range: SetMax(-1) with a minimum of 0 gives 0 to
    // 0. This also keeps the bounds in the order std::clamp requires.
    max_ = std::max(min, max);
    DescribeRange();
    if (position_ < min_ || position_ > max_) {
        SetPosition(position_);
    }
}

void SpinButtons::SetMax(int max) {
    SetRange(min_, max);
}

int SpinButtons::Position() {
    bool isNumber = false;
    // Empty, non-numeric and overflowing text fails the conversion. With a range of 0 to 4 and
    // position 1, the text 12 is not taken and 1 is returned.
    const int value = edit_->text().toInt(&isNumber, 10);
    if (isNumber && value >= min_ && value <= max_) {
        position_ = value;
    }
    return position_;
}

void SpinButtons::SetPosition(int position) {
    // Stored before the text is written, because setText runs the TextChanged handlers at once and
    // they may call back into this spinner.
    position_ = std::clamp(position, min_, max_);
    const QString text = QString::number(position_);
    if (edit_->text() != text) {
        edit_->setText(text);
    }
}

void SpinButtons::StepBy(int delta) {
    // Position takes typed text first: with 7 typed over 3, one step up gives 8.
    SetPosition(Position() + delta);
}

// The edit's value is its text; the range goes into its description.
void SpinButtons::DescribeRange() {
    edit_->setAccessibleDescription(tr("範囲 %1 - %2").arg(min_).arg(max_));
}

bool SpinButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButtons::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // The edit is not a child of the spinner, so the enabled state has to be passed on by
        // hand.
        edit_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

} // namespace cq
