#include "app/MainWindow.h"
#include "app/QtText.h"

#include <QAction>
#include <QLabel>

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

void TFMain::MTRowClick() {
    MTRowDeleteSelected->setEnabled(CanDeleteRows(Document(), Selection()));
}

void TFMain::MTRowInsertAboveClick() {
    const GridRect selection = Selection();
    InsertLines(false, selection.Top, selection.Bottom - selection.Top + 1);
}

void TFMain::MTRowInsertBelowClick() {
    const GridRect selection = Selection();
    InsertLines(false, selection.Bottom + 1, selection.Bottom - selection.Top + 1);
}

void TFMain::MTRowDeleteSelectedClick() {
    DeleteLines(&TableEditor::DeleteRows, "選択行削除");
}

void TFMain::MTColClick() {
    MTColDeleteSelected->setEnabled(CanDeleteColumns(Document(), Selection()));
}

void TFMain::MTColInsertLeftClick() {
    const GridRect selection = Selection();
    InsertLines(true, selection.Left, selection.Right - selection.Left + 1);
}

void TFMain::MTColInsertRightClick() {
    const GridRect selection = Selection();
    InsertLines(true, selection.Right + 1, selection.Right - selection.Left + 1);
}

void TFMain::MTColDeleteSelectedClick() {
    DeleteLines(&TableEditor::DeleteColumns, "選択列削除");
}

void TFMain::InsertLines(bool byColumn, int at, int count) {
    if (!(byColumn ? CanInsertColumns : CanInsertRows)(Document(), count)) {
        panel1_->setText(FromUtf8(kInsertTooLarge));
        return;
    }
    const EditUnit unit(editor_, byColumn ? "列挿入" : "行挿入");
    const auto inserted =
        byColumn ? editor_.InsertColumns(at, count) : editor_.InsertRows(at, count);
    if (inserted) {
        SetSelection(inserted->selection);
    }
}

void TFMain::DeleteLines(std::optional<Deleted> (TableEditor::*remove)(const GridRect&),
                         std::string_view unitName) {
    const EditUnit unit(editor_, unitName);
    if (const auto deleted = (editor_.*remove)(Selection())) {
        SetSelection(deleted->selection);
    }
}

void TFMain::SGTableRowMoved(int from, int to) {
    const EditUnit unit(editor_, "行移動");
    if (editor_.MoveRow(from, to)) {
        return;
    }
    if (const auto cut = BlockCutByRowMove(Document(), from, to)) {
        panel1_->setText(FromUtf8(RefusedRowMoveMessage(from, *cut)));
    }
}

void TFMain::SGTableColumnMoved(int from, int to) {
    const EditUnit unit(editor_, "列移動");
    if (editor_.MoveColumn(from, to)) {
        return;
    }
    if (const auto cut = BlockCutByColumnMove(Document(), from, to)) {
        panel1_->setText(FromUtf8(RefusedColumnMoveMessage(from, *cut)));
    }
}

} // namespace cq
