#include "app/MainWindow.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

namespace cq {

void TFMain::MTRowAddClick() {
    model_.AppendRow();
}

void TFMain::MTRowDeleteClick() {
    if (const auto deleted = model_.DeleteLastRow(Selection())) {
        SetSelection(deleted->selection);
    }
}

void TFMain::MTColAddClick() {
    model_.AppendColumn();
}

void TFMain::MTColDeleteClick() {
    if (const auto deleted = model_.DeleteLastColumn(Selection())) {
        SetSelection(deleted->selection);
    }
}

void TFMain::SGTableRowMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    ApplyHeaderMove(grid_->verticalHeader(), &GridModel::MoveRow, logicalIndex, oldVisualIndex,
                    newVisualIndex);
}

void TFMain::SGTableColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    ApplyHeaderMove(grid_->horizontalHeader(), &GridModel::MoveColumn, logicalIndex, oldVisualIndex,
                    newVisualIndex);
}

// A header drag moves the section in the header only. The move is taken back there and made in
// the document instead, which the view then follows, so that the header's order stays the
// table's order. A refused move leaves everything as it was. A selection that the move split
// becomes the one rectangle around its parts.
void TFMain::ApplyHeaderMove(QHeaderView* header, bool (GridModel::*move)(int, int),
                             int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    if (undoingHeaderMove_) {
        return;
    }
    {
        const QScopedValueRollback undoing(undoingHeaderMove_, true);
        header->moveSection(newVisualIndex, oldVisualIndex);
    }
    if ((model_.*move)(logicalIndex + 1, newVisualIndex + 1)) {
        SetSelection(Selection());
    }
}

} // namespace cq
