/*
 * Translates between the character offsets that assistive technology counts in and the byte
 * offsets in which the markup view keeps its anchor and cursor. Offsets coming in pass through
 * ByteOffset before the view selects, scrolls or looks up a box, and offsets going out pass
 * through CharacterOffset. No text or selection is stored here: each query reads the view anew, so
 * answers follow whatever the view holds at that moment.
 */
#include "app/MarkupViewAccessible.h"

#include "app/MarkupView.h"

#include <QDockWidget>

#include <algorithm>

namespace cq {

MarkupViewAccessible::MarkupViewAccessible(MarkupView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

// Qt offers every object to its installed factories in turn, so null for any other object leaves
// it to the next one. The cast decides, not the class name.
QAccessibleInterface* MarkupViewAccessible::Create(const QString&, QObject* object) {
    auto* view = qobject_cast<MarkupView*>(object);
    return view ? new MarkupViewAccessible(view) : nullptr;
}

// The static cast holds because the constructor accepts nothing but a MarkupView.
MarkupView* MarkupViewAccessible::View() const {
    return static_cast<MarkupView*>(widget());
}

// The result travels as void*, so the cast to the text base must happen here: that base lies at
// another address than the object's first base.
void* MarkupViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MarkupViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// Unnamed, the view takes the title of the pane it lies in.
QString MarkupViewAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return View()->Characters(0, View()->CharacterCount());
    }
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
        // The nearest dock widget wins, and a name that Qt already found is kept.
        for (QWidget* up = View()->parentWidget(); up; up = up->parentWidget()) {
            if (auto* pane = qobject_cast<QDockWidget*>(up)) {
                return pane->windowTitle();
            }
        }
    }
    return text;
}

void MarkupViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 here, which is the answer for an unknown index or an empty
    // selection.
    if (selectionIndex != 0 || selectionCount() == 0) {
        return;
    }
    // The anchor lies behind the cursor after selecting backwards: anchor 9 and cursor 4 are
    // reported as bytes 4 to 9, each converted to characters.
    const std::size_t anchor = View()->Anchor();
    const std::size_t cursor = View()->Cursor();
    *startOffset = View()->CharacterOffset(std::min(anchor, cursor));
    *endOffset = View()->CharacterOffset(std::max(anchor, cursor));
}

int MarkupViewAccessible::selectionCount() const {
    return View()->Anchor() != View()->Cursor() ? 1 : 0;
}

// The view holds one selection, which a new one replaces.
void MarkupViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void MarkupViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Collapses the selection onto the cursor, so the cursor stays where it is.
        View()->Select(View()->Cursor(), View()->Cursor());
    }
}

void MarkupViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        View()->Select(View()->ByteOffset(startOffset), View()->ByteOffset(endOffset));
    }
}

int MarkupViewAccessible::cursorPosition() const {
    return View()->CharacterOffset(View()->Cursor());
}

void MarkupViewAccessible::setCursorPosition(int position) {
    const std::size_t at = View()->ByteOffset(position);
    View()->Select(at, at);
}

QString MarkupViewAccessible::text(int startOffset, int endOffset) const {
    return View()->Characters(startOffset, endOffset);
}

int MarkupViewAccessible::characterCount() const {
    return View()->CharacterCount();
}

QRect MarkupViewAccessible::characterRect(int offset) const {
    // The box is in viewport coordinates, while Qt's accessibility interface expects screen
    // coordinates.
    const QRect box = View()->CharacterBox(View()->ByteOffset(offset));
    return QRect(View()->viewport()->mapToGlobal(box.topLeft()), box.size());
}

int MarkupViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inside = View()->viewport()->mapFromGlobal(point);
    // A point outside the visible viewport gets -1 and not the nearest character.
    if (!View()->viewport()->rect().contains(inside)) {
        return -1;
    }
    return View()->CharacterOffset(View()->OffsetAt(inside));
}

void MarkupViewAccessible::scrollToSubstring(int startIndex, int) {
    // Only the start is brought into view; the end index is ignored.
    View()->ScrollTo(View()->ByteOffset(startIndex));
}

// The text has no attributes of its own: one run over all of it.
QString MarkupViewAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace cq
