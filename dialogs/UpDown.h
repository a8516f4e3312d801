#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace cq {

// An up-down spinner bound to an edit. Setting a position that differs from the current one
// rewrites the edit's text; typing moves the position only while the text is a whole number
// within the range, so other text leaves the position at its last value. No wrap-around.
// A range that no longer holds the position pulls it to the nearest end.
class TUpDown final : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit* associate, QWidget* parent);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }

    void SetRange(int min, int max);
    void SetMax(int max);
    // Clamped to the range.
    void SetPosition(int position);
    // The new maximum and position together, so that the old position is never pulled to the
    // new maximum on the way.
    void SetMaxAndPosition(int max, int position);
    void StepBy(int delta);

    QLineEdit* Associate() const { return edit_; }

signals:
    // The edit's text changed, by typing, the arrows or a position set from code; the
    // position has already followed it.
    void TextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FollowText(const QString& text);

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

} // namespace cq
