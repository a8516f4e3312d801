/*
 * Draws a long UTF-8 text straight from its bytes and lets the user select in it, with every
 * position held as a byte offset. MeasureFont fills the character widths, MeasureText uses them to
 * find the line starts and the widest line, and UpdateScrollBars turns those into ranges, so the
 * three depend on that order. Painting, hit testing and CharacterBox add up widths through the
 * same Advance, which keeps what is drawn and what is clicked in agreement. The selection lies
 * between anchor_ and cursor_, in either order, and TellSelection reports its changes in UTF-16
 * units.
 */
#include "app/MarkupView.h"

#include "app/MarkupViewAccessible.h"

#include "qt/QtText.h"
#include "text/TextCodec.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace cq {

namespace {

constexpr int kMargin = 4; // pixels left of every line

// Control characters take the place of a blank, so that what is drawn keeps the widths
// measured.
QString Drawable(std::string_view bytes) {
    QString text = FromUtf8(bytes);
    for (QChar& ch : text) {
        // A tab is among these, and so is a CR with no LF after it, since LineEnd leaves out only
        // a CR right before the LF.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            ch = QLatin1Char(' ');
        }
    }
    return text;
}

} // namespace

MarkupView::MarkupView(QWidget* parent) : QAbstractScrollArea(parent) {
    QFont fixed(font());
    fixed.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                       QStringLiteral("IPAGothic")});
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    // Widths are added up one character at a time, and kerning would make a drawn piece differ
    // from that sum.
    fixed.setKerning(false);
    fixed.setPixelSize(12);
    setFont(fixed);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // changeEvent measures only when a font change is reported, so the first widths are taken here
    // in any case.
    MeasureFont();
    // A local static is initialised once, so the factory is installed once however many views are
    // made. The comma operator supplies the value, as installFactory returns none.
    static const bool accessible =
        (QAccessible::installFactory(MarkupViewAccessible::Create), true);
    Q_UNUSED(accessible);
}

QSize MarkupView::sizeHint() const {
    return QSize(240, 240);
}

// The text is copied into the room the view kept from the text before.
void MarkupView::SetText(std::string_view text) {
    // The old text has to be decoded before the assignment overwrites it. Decoding all of it is
    // costly, so it is done only while assistive technology listens.
    const QString before = QAccessible::isActive() ? Characters(0, CharacterCount()) : QString();
    text_.assign(text);
    // The old offsets could lie past the end of a shorter text.
    anchor_ = cursor_ = 0;
    MeasureText();
    UpdateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, 0, before, Characters(0, CharacterCount()));
        QAccessible::updateAccessibility(&update);
        TellSelection();
    }
}

std::string MarkupView::SelectedText() const {
    // The cursor may stand before the anchor: anchor 9 and cursor 4 give the five bytes from 4 to
    // 8.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    return text_.substr(from, to - from);
}

void MarkupView::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
    TellSelection();
}

void MarkupView::Select(std::size_t anchor, std::size_t cursor) {
    // Offsets past the end are brought back to it, but nothing here moves an offset to a code
    // point boundary; that is up to the caller.
    anchor_ = std::min(anchor, text_.size());
    cursor_ = std::min(cursor, text_.size());
    ScrollTo(cursor_);
    viewport()->update();
    TellSelection();
}

void MarkupView::TellSelection() {
    // Each CharacterOffset below walks the text from its start, which is wasted work when nobody
    // listens.
    if (!QAccessible::isActive()) {
        return;
    }
    const int cursor = CharacterOffset(cursor_);
    QAccessibleTextCursorEvent moved(this, cursor);
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(this, CharacterOffset(std::min(anchor_, cursor_)),
                                           CharacterOffset(std::max(anchor_, cursor_)));
    selected.setCursorPosition(cursor);
    QAccessible::updateAccessibility(&selected);
}

// Each code point is one UTF-16 unit or, beyond the basic plane, two.
int MarkupView::CharacterCount() const {
    return CharacterOffset(text_.size());
}

int MarkupView::CharacterOffset(std::size_t byte) const {
    // The unit limit is set out of reach, so that the byte offset ends the walk.
    return Walk(byte, std::numeric_limits<int>::max()).units;
}

std::size_t MarkupView::ByteOffset(int character) const {
    return Walk(text_.size(), character).byte;
}

MarkupView::TextPlace MarkupView::Walk(std::size_t byteLimit, int unitLimit) const {
    const std::string_view text(text_);
    TextPlace place;
    // Limits are tested between code points, so one that falls inside a code point is passed by
    // the whole of it. With "a", a four-byte character and "b", byte 5 is unit 3, and a unit limit
    // of 2 also stops at byte 5. An undecodable byte counts as one unit; Characters must step in
    // the same way or the offsets drift apart.
    for (const std::size_t end = std::min(byteLimit, text.size());
         place.byte < end && place.units < unitLimit;) {
        if (static_cast<unsigned char>(text[place.byte]) < 0x80) {
            ++place.byte;
            ++place.units;
            continue;
        }
        const auto decoded = DecodeUtf8Char(text.substr(place.byte));
        place.byte += decoded ? decoded.length : 1;
        place.units += decoded && decoded.codePoint > 0xFFFF ? 2 : 1;
    }
    return place;
}

QString MarkupView::Characters(int from, int to) const {
    const std::size_t start = ByteOffset(from);
    const std::string_view bytes = std::string_view(text_).substr(start, ByteOffset(to) - start);
    QString characters;
    // The byte count is enough room: one to three bytes give one UTF-16 unit, four give two, and a
    // bad byte gives one.
    characters.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const auto decoded = DecodeUtf8Char(bytes.substr(at));
        const char32_t codePoint = decoded ? decoded.codePoint : U'\uFFFD';
        at += decoded ? decoded.length : 1;
        characters.append(QString::fromUcs4(&codePoint, 1));
    }
    return characters;
}

std::size_t MarkupView::LineOf(std::size_t at) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at);
    return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

QRect MarkupView::CharacterBox(std::size_t at) const {
    const std::size_t line = LineOf(at);
    qreal left = kMargin;
    for (std::size_t walk = lineStarts_[line]; walk < at;) {
        left += Advance(walk);
    }
    std::size_t next = at;
    // At the line's end there is no character to measure, so the box gets a blank's width. Advance
    // moves its argument, hence the copy.
    const qreal width = at < LineEnd(line) ? Advance(next) : asciiAdvance_[' '];
    const int lineHeight = fontMetrics().lineSpacing();
    const int top = (static_cast<int>(line) - verticalScrollBar()->value()) * lineHeight;
    return QRectF(left - horizontalScrollBar()->value(), top, width, lineHeight).toAlignedRect();
}

// The line comes into sight at the top or the bottom, the character at the left or the right.
void MarkupView::ScrollTo(std::size_t at) {
    const int line = static_cast<int>(LineOf(std::min(at, text_.size())));
    QScrollBar* vertical = verticalScrollBar();
    if (line < vertical->value()) {
        vertical->setValue(line);
    } else if (line >= vertical->value() + vertical->pageStep()) {
        vertical->setValue(line - vertical->pageStep() + 1);
    }
    const QRect box = CharacterBox(at);
    QScrollBar* horizontal = horizontalScrollBar();
    if (box.left() < 0) {
        horizontal->setValue(horizontal->value() + box.left() - kMargin);
    } else if (box.right() >= viewport()->width()) {
        // A box whose right edge is at 230 in a viewport 200 wide scrolls by 31, which puts that
        // edge on the last pixel, 199.
        horizontal->setValue(horizontal->value() + box.right() - viewport()->width() + 1);
    }
}

std::size_t MarkupView::LineEnd(std::size_t line) const {
    if (line + 1 >= LineCount()) {
        return text_.size();
    }
    const std::size_t lf = lineStarts_[line + 1] - 1;
    // In "ab", CR, LF, "cd" the LF is at 3 and the line ends at 2. On an empty line the byte
    // before the LF belongs to the line above, or does not exist on the first line, so the
    // comparison must come first.
    return lf > lineStarts_[line] && text_[lf - 1] == '\r' ? lf - 1 : lf;
}

qreal MarkupView::Advance(std::size_t& at) const {
    const auto byte = static_cast<unsigned char>(text_[at]);
    if (byte < 0x80) {
        ++at;
        return asciiAdvance_[byte];
    }
    const auto decoded = DecodeUtf8Char(std::string_view(text_).substr(at));
    const char32_t codePoint = decoded ? decoded.codePoint : U'\uFFFD';
    at += decoded ? decoded.length : 1;
    // Each width is measured once per font and then looked up; MeasureFont empties the table when
    // the font changes.
    auto known = otherAdvance_.constFind(codePoint);
    if (known == otherAdvance_.constEnd()) {
        known = otherAdvance_.insert(
            codePoint, QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&codePoint, 1)));
    }
    return *known;
}

void MarkupView::MeasureText() {
    lineStarts_.assign(1, 0);
    for (std::size_t at = text_.find('\n'); at != std::string::npos;
         at = text_.find('\n', at + 1)) {
        lineStarts_.push_back(at + 1);
    }
    // With one width for every ASCII character, a line's ASCII bytes are only counted.
    widest_ = 0;
    for (std::size_t line = 0; line < LineCount(); ++line) {
        qreal width = 0;
        std::size_t ascii = 0;
        for (std::size_t at = lineStarts_[line], end = LineEnd(line); at < end;) {
            // A pitch of 0 means that ASCII widths differ, and then each character is measured by
            // Advance.
            if (asciiPitch_ > 0 && static_cast<unsigned char>(text_[at]) < 0x80) {
                ++ascii;
                ++at;
            } else {
                width += Advance(at);
            }
        }
        widest_ = std::max(widest_, width + static_cast<qreal>(ascii) * asciiPitch_);
    }
}

void MarkupView::UpdateScrollBars() {
    const int lineHeight = fontMetrics().lineSpacing();
    // Only whole lines count: a height of 100 with lines of 16 shows 6, so 20 lines give the range
    // 0 to 14. The minimum of 1 keeps the page step above zero in a very low viewport.
    const int shownLines = std::max(1, viewport()->height() / lineHeight);
    const int lines = static_cast<int>(LineCount());
    verticalScrollBar()->setRange(0, std::max(0, lines - shownLines));
    verticalScrollBar()->setPageStep(shownLines);
    verticalScrollBar()->setSingleStep(1);
    const int width = static_cast<int>(widest_) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 2);
}

std::size_t MarkupView::OffsetAt(std::size_t line, qreal x) const {
    qreal left = kMargin;
    std::size_t at = lineStarts_[line];
    for (const std::size_t end = LineEnd(line); at < end;) {
        std::size_t next = at;
        const qreal width = Advance(next);
        // The middle of a character decides the side. With the margin of 4 and a width of 6, x = 6
        // gives the place before the first character and x = 7 the one after it.
        if (x < left + width / 2) {
            break;
        }
        left += width;
        at = next;
    }
    return at;
}

std::size_t MarkupView::OffsetAt(const QPoint& viewportPoint) const {
    // A drag above the viewport has a negative y. In an unscrolled view a negative row would
    // become a huge unsigned number and pick the last line instead of the first.
    const int row = std::max(0, viewportPoint.y()) / fontMetrics().lineSpacing();
    const std::size_t line =
        std::min(static_cast<std::size_t>(verticalScrollBar()->value() + row), LineCount() - 1);
    return OffsetAt(line, viewportPoint.x() + horizontalScrollBar()->value());
}

void MarkupView::MoveCursorTo(const QPoint& viewportPoint, bool extend) {
    cursor_ = OffsetAt(viewportPoint);
    if (!extend) {
        anchor_ = cursor_;
    }
    viewport()->update();
    TellSelection();
}

void MarkupView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setFont(font());
    const int lineHeight = fontMetrics().lineSpacing();
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    for (std::size_t line = first; line < LineCount(); ++line) {
        const int top = static_cast<int>(line - first) * lineHeight;
        if (top >= viewport()->height()) {
            break;
        }
        PaintLine(painter, line, top);
    }
}

// Walks the line from its start to the part in sight, then draws that part in pieces split at
// the selection's ends, the selected piece on the highlight. A selection that goes on past the
// line's end shows a blank's width of highlight after it.
void MarkupView::PaintLine(QPainter& painter, std::size_t line, int top) {
    const qreal scrolled = horizontalScrollBar()->value();
    const qreal shownRight = scrolled + viewport()->width();
    const std::size_t end = LineEnd(line);
    const auto [selFrom, selTo] = std::minmax(anchor_, cursor_);
    const int lineHeight = fontMetrics().lineSpacing();
    const int baseline = top + fontMetrics().ascent();

    qreal x = kMargin;
    std::size_t at = lineStarts_[line];
    while (at < end) {
        std::size_t next = at;
        const qreal width = Advance(next);
        // A character cut by the left edge stays in the part to draw.
        if (x + width > scrolled) {
            break;
        }
        x += width;
        at = next;
    }
    while (at < end && x < shownRight) {
        const bool selected = at >= selFrom && at < selTo;
        // Ends the piece at the next selection edge or the line's end. With a line of bytes 0 to
        // 10 and bytes 3 to 6 selected, the pieces are 0 to 3, 3 to 6 and 6 to 10. Each end lies
        // beyond its start, so the loop moves on.
        const std::size_t pieceEnd = std::min(end, selected ? selTo : at < selFrom ? selFrom : end);
        const qreal pieceLeft = x;
        const std::size_t pieceStart = at;
        while (at < pieceEnd && x < shownRight) {
            x += Advance(at);
        }
        const QRectF box(pieceLeft - scrolled, top, x - pieceLeft, lineHeight);
        if (selected) {
            painter.fillRect(box, palette().highlight());
        }
        painter.setPen(selected ? palette().color(QPalette::HighlightedText)
                                : palette().color(QPalette::Text));
        painter.drawText(QPointF(pieceLeft - scrolled, baseline),
                         Drawable(std::string_view(text_).substr(pieceStart, at - pieceStart)));
    }
    // A selection starting right at the line's end counts too, as it holds the line break. On an
    // empty line inside a selection this is the only highlight.
    if (at == end && selFrom <= end && selTo > end && x < shownRight) {
        painter.fillRect(QRectF(x - scrolled, top, asciiAdvance_[' '], lineHeight),
                         palette().highlight());
    }
}

void MarkupView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void MarkupView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        MoveCursorTo(event->position().toPoint(), event->modifiers().testFlag(Qt::ShiftModifier));
    }
}

// A drag past an edge scrolls that way.
void MarkupView::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (at.y() < 0 || at.y() >= viewport()->height()) {
        // Scrolling comes before MoveCursorTo, which reads the scroll bars, so the selection
        // reaches into the part just brought into sight.
        verticalScrollBar()->triggerAction(at.y() < 0 ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);
    }
    if (at.x() < 0 || at.x() >= viewport()->width()) {
        horizontalScrollBar()->triggerAction(at.x() < 0 ? QAbstractSlider::SliderSingleStepSub
                                                        : QAbstractSlider::SliderSingleStepAdd);
    }
    MoveCursorTo(at, true);
}

void MarkupView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void MarkupView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("ｺﾋﾟｰ(&C)"), this, &MarkupView::CopyRequested);
    copy->setEnabled(anchor_ != cursor_);
    menu.addAction(tr("すべて選択(&A)"), this, &MarkupView::SelectAll);
    menu.exec(event->globalPos());
}

void MarkupView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureFont();
    }
}

void MarkupView::MeasureFont() {
    const QFontMetricsF metrics(font());
    for (std::size_t ch = 0; ch < asciiAdvance_.size(); ++ch) {
        // Controls get a blank's width because Drawable draws them as blanks.
        const bool control = ch < 0x20 || ch == 0x7F;
        asciiAdvance_[ch] = metrics.horizontalAdvance(QLatin1Char(control ? ' ' : char(ch)));
    }
    const bool fixedPitch = std::all_of(asciiAdvance_.begin(), asciiAdvance_.end(),
                                        [&](qreal width) { return width == asciiAdvance_[0]; });
    // MeasureText below reads the pitch and the widths, so both must be set by then.
    asciiPitch_ = fixedPitch ? asciiAdvance_[0] : 0;
    // These widths belong to the old font.
    otherAdvance_.clear();
    MeasureText();
    UpdateScrollBars();
}

} // namespace cq
