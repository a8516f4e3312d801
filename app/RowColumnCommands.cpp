#include "app/MainWindow.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

namespace cq {

void TFMain::MTRowAddClick() {
    const EditUnit unit(editor_, "行追加");
    editor_.AppendRow();
}

void TFMain::MTRowDeleteClick() {
    const EditUnit unit(editor_, "行削除");
    if (const auto deleted = editor_.DeleteLastRow(Selection())) {
        SetSelection(deleted->selection);
    }
}

void TFMain::MTColAddClick() {
    const EditUnit unit(editor_, "列追加");
    editor_.AppendColumn();
}

void TFMain::MTColDeleteClick() {
    const EditUnit unit(editor_, "列削除");
    if (const auto deleted = editor_.DeleteLastColumn(Selection())) {
        SetSelection(deleted->selection);
    }
}

void TFMain::SGTableRowMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    ApplyHeaderMove(grid_->verticalHeader(), &TableEditor::MoveRow, "行移動", logicalIndex,
                    oldVisualIndex, newVisualIndex);
}

void TFMain::SGTableColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    ApplyHeaderMove(grid_->horizontalHeader(), &TableEditor::MoveColumn, "列移動", logicalIndex,
                    oldVisualIndex, newVisualIndex);
}

// A header drag moves the section in the header only. The move is taken back there and made in
// the document instead, which the view then follows, so that the header's order stays the
// table's order. A refused move leaves everything as it was. A selection that the move split
// becomes the one rectangle around its parts.
void TFMain::ApplyHeaderMove(QHeaderView* header, bool (TableEditor::*move)(int, int),
                             std::string_view unitName, int logicalIndex, int oldVisualIndex,
                             int newVisualIndex) {
    if (undoingHeaderMove_) {
        return;
    }
    {
        const QScopedValueRollback undoing(undoingHeaderMove_, true);
        header->moveSection(newVisualIndex, oldVisualIndex);
    }
    const EditUnit unit(editor_, unitName);
    if ((editor_.*move)(logicalIndex + 1, newVisualIndex + 1)) {
        SetSelection(Selection());
    }
}

} // namespace cq
