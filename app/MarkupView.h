#pragma once

#include <QAbstractScrollArea>
#include <QHash>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// A read-only view of a long UTF-8 text whose lines end with CR LF or LF, in a fixed-pitch font.
// Setting a text only finds its line starts and its widest line; a paint decodes the lines in
// sight, and of a long line the part in sight. Text is selected with the mouse (Shift extends the
// selection) or whole with Ctrl+A; Ctrl+C and the context menu ask for the selection to be copied.
class MarkupView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MarkupView(QWidget* parent = nullptr);

    // Shows `text` where the view is scrolled to, as far as it reaches, with nothing selected.
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }

    // The selected bytes as they are in the text, line ends included.
    std::string SelectedText() const;
    void SelectAll();

    QSize sizeHint() const override;

signals:
    void CopyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::size_t LineCount() const { return lineStarts_.size(); }
    std::size_t LineEnd(std::size_t line) const; // before its CR LF or LF
    // The width of the code point at `at`, and the byte after it.
    qreal Advance(std::size_t& at) const;
    // The byte offset of the code point boundary nearest to `x` in `line`, in content pixels.
    std::size_t OffsetAt(std::size_t line, qreal x) const;
    std::size_t OffsetAt(const QPoint& viewportPoint) const;
    void MoveCursorTo(const QPoint& viewportPoint, bool extend);
    void PaintLine(QPainter& painter, std::size_t line, int top);
    void MeasureFont();
    void MeasureText();
    void UpdateScrollBars();

    std::string text_;
    std::vector<std::size_t> lineStarts_{0};
    qreal widest_ = 0; // the widest line, in pixels
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
    // Advances of the ASCII characters and of the other code points met so far.
    std::array<qreal, 128> asciiAdvance_{};
    qreal asciiPitch_ = 0; // their one width, 0 when they differ
    mutable QHash<char32_t, qreal> otherAdvance_;
};

} // namespace cq
