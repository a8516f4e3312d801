#include "app/CellEditor.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace cq {

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setMaxLength(std::numeric_limits<int>::max());
    }
    return editor;
}

// A line edit claims the undo and redo keys before any shortcut sees them; left unclaimed, they
// reach the window's undo and redo items.
bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace cq
