#pragma once

#include <QStyledItemDelegate>

namespace cq {

// The grid's in-place editor: the item view's own line edit, holding a text of any length (a
// line edit keeps at most 32,767 characters unless told otherwise, and would cut a longer text
// pasted into it or loaded from its cell). The undo and redo keys are the window's there too:
// the text typed so far is stored and taken back as the newest step, rather than undone inside
// the line edit, which the table's undo would then leave showing a text its cell no longer has.
class CellEditorDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace cq
