#include "app/MainWindow.h"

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

void TFMain::SGTableRowMoved(int from, int to) {
    const EditUnit unit(editor_, "行移動");
    editor_.MoveRow(from, to);
}

void TFMain::SGTableColumnMoved(int from, int to) {
    const EditUnit unit(editor_, "列移動");
    editor_.MoveColumn(from, to);
}

} // namespace cq
