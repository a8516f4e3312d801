#pragma once

#include <QStyledItemDelegate>

namespace cq {

// The grid's in-place editor: the item view's own line edit, holding a text of any length (a
// line edit keeps at most 32,767 characters unless told otherwise, and would cut a longer text
// pasted into it or loaded from its cell).
class CellEditorDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace cq
