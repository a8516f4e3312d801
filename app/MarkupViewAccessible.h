#pragma once

#include <QAccessibleWidget>

namespace cq {

class MarkupView;

// The markup view as assistive technology sees it: a read-only multi-line text named after its
// pane, whose text interface reads the view's bytes as characters, with the view's cursor and
// its one selection. Setting the cursor or a selection selects in the view.
class MarkupViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MarkupViewAccessible(MarkupView* view);

    // The factory for QAccessible::installFactory: this interface for a markup view.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    MarkupView* View() const;
};

} // namespace cq
