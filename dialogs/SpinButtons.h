#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace cq {

// An up-down spinner bound to an edit. Setting a position rewrites the edit's text when it
// shows another. The position follows the edit's text when it is read, while that text is a
// whole number within the range; other text leaves it at its last value. The arrows, and Up
// and Down in the edit, step it by one without wrap-around. A range that no longer holds the
// position pulls it to the nearest end. The arrows are no tab stop: the edit is. Assistive
// technology reads the range in the edit's description.
class SpinButtons final : public QWidget {
    Q_OBJECT
public:
    SpinButtons(QLineEdit* associate, QWidget* parent);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // Takes the edit's text first.
    int Position();

    void SetRange(int min, int max);
    void SetMax(int max);
    // Clamped to the range.
    void SetPosition(int position);
    void StepBy(int delta);

    QLineEdit* Associate() const { return edit_; }

signals:
    // The edit's text changed, by typing, the arrows or a position set from code.
    void TextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DescribeRange();

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

} // namespace cq
