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
// Assistive technology reads the text, the cursor and the selection through the text interface
// of MarkupViewAccessible.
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

    // The selection from `anchor` to the cursor at `cursor`, byte offsets on code point
    // boundaries; the view scrolls the cursor into sight.
    void Select(std::size_t anchor, std::size_t cursor);
    std::size_t Anchor() const { return anchor_; }
    std::size_t Cursor() const { return cursor_; }

    // The text as assistive technology counts it, in UTF-16 code units of the decoded text, a
    // byte that is no UTF-8 being one replacement character.
    int CharacterCount() const;
    int CharacterOffset(std::size_t byte) const;
    // The byte where that character begins (the text's end past the last one).
    std::size_t ByteOffset(int character) const;
    QString Characters(int from, int to) const;
    // The box of the character at byte `at`, in viewport coordinates; the byte nearest to a
    // viewport point.
    QRect CharacterBox(std::size_t at) const;
    std::size_t OffsetAt(const QPoint& viewportPoint) const;
    void ScrollTo(std::size_t at);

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
    std::size_t LineOf(std::size_t at) const;
    // Walks the text from its start up to the byte or the number of UTF-16 units given, whichever
    // comes first.
    struct TextPlace {
        std::size_t byte = 0;
        int units = 0;
    };
    TextPlace Walk(std::size_t byteLimit, int unitLimit) const;
    // Tells assistive technology where the cursor and the selection are.
    void TellSelection();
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
