#include "app/MainWindow.h"
#include "app/Messages.h"
#include "dialogs/SortDialog.h"
#include "import/ReadableText.h"
#include "qt/QtText.h"

#include <QAction>
#include <QCollator>
#include <QLabel>
#include <QLocale>

namespace cq {

void MainWindow::AppendRow() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行追加"));
    editor_.AppendRow();
}

void MainWindow::DeleteLastRow() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行削除"));
    if (const auto deleted = editor_.DeleteLastRow(Selection())) {
        SetSelection(deleted->selection);
    }
}

void MainWindow::AppendColumn() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列追加"));
    editor_.AppendColumn();
}

void MainWindow::DeleteLastColumn() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列削除"));
    if (const auto deleted = editor_.DeleteLastColumn(Selection())) {
        SetSelection(deleted->selection);
    }
}

void MainWindow::UpdateRowMenu() {
    deleteRowsAction_->setEnabled(CanDeleteRows(Document(), Selection()));
}

void MainWindow::InsertRowAbove() {
    const GridRect selection = Selection();
    InsertLines(false, selection.top, selection.bottom - selection.top + 1);
}

void MainWindow::InsertRowBelow() {
    const GridRect selection = Selection();
    InsertLines(false, selection.bottom + 1, selection.bottom - selection.top + 1);
}

void MainWindow::DeleteSelectedRows() {
    DeleteLines(&TableEditor::DeleteRows, QT_TRANSLATE_NOOP("EditUnit", "選択行削除"));
}

void MainWindow::UpdateColumnMenu() {
    deleteColumnsAction_->setEnabled(CanDeleteColumns(Document(), Selection()));
}

void MainWindow::InsertColumnLeft() {
    const GridRect selection = Selection();
    InsertLines(true, selection.left, selection.right - selection.left + 1);
}

void MainWindow::InsertColumnRight() {
    const GridRect selection = Selection();
    InsertLines(true, selection.right + 1, selection.right - selection.left + 1);
}

void MainWindow::DeleteSelectedColumns() {
    DeleteLines(&TableEditor::DeleteColumns, QT_TRANSLATE_NOOP("EditUnit", "選択列削除"));
}

void MainWindow::InsertLines(bool byColumn, int at, int count) {
    if (!(byColumn ? CanInsertColumns : CanInsertRows)(Document(), count)) {
        status_.ShowNote(InsertRefusedText());
        return;
    }
    const EditUnit unit(editor_, byColumn ? QT_TRANSLATE_NOOP("EditUnit", "列挿入")
                                          : QT_TRANSLATE_NOOP("EditUnit", "行挿入"));
    const auto inserted =
        byColumn ? editor_.InsertColumns(at, count) : editor_.InsertRows(at, count);
    if (inserted) {
        SetSelection(inserted->selection);
    }
}

void MainWindow::DeleteLines(std::optional<Deleted> (TableEditor::*remove)(const GridRect&),
                             std::string_view unitName) {
    const EditUnit unit(editor_, unitName);
    if (const auto deleted = (editor_.*remove)(Selection())) {
        SetSelection(deleted->selection);
    }
}

void MainWindow::MoveRowsUp() {
    ShiftLines(false, -1);
}

void MainWindow::MoveRowsDown() {
    ShiftLines(false, 1);
}

void MainWindow::MoveColumnsLeft() {
    ShiftLines(true, -1);
}

void MainWindow::MoveColumnsRight() {
    ShiftLines(true, 1);
}

// The selection's rows (columns) move as the one move of their neighbour, which the view's
// selection follows. A refusal names the selected row (column) at the side they would go to.
void MainWindow::ShiftLines(bool byColumn, int step) {
    grid_->CloseEditor();
    const GridRect selection = Selection();
    const int first = byColumn ? selection.left : selection.top;
    const int last = byColumn ? selection.right : selection.bottom;
    const EditUnit unit(editor_, byColumn ? QT_TRANSLATE_NOOP("EditUnit", "列移動")
                                          : QT_TRANSLATE_NOOP("EditUnit", "行移動"));
    if (byColumn ? editor_.ShiftColumns(first, last, step) : editor_.ShiftRows(first, last, step)) {
        return;
    }
    const auto move = (byColumn ? ColumnShift : RowShift)(Document(), first, last, step);
    if (!move) {
        return;
    }
    const auto cut =
        (byColumn ? BlockCutByColumnMove : BlockCutByRowMove)(Document(), move->from, move->to);
    if (cut) {
        const int named = step < 0 ? first : last;
        status_.ShowNote(byColumn ? ColumnMoveRefusedText(named, *cut)
                                  : RowMoveRefusedText(named, *cut));
    }
}

void MainWindow::MoveRowDragged(int from, int to) {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行移動"));
    if (editor_.MoveRow(from, to)) {
        return;
    }
    if (const auto cut = BlockCutByRowMove(Document(), from, to)) {
        status_.ShowNote(RowMoveRefusedText(from, *cut));
    }
}

void MainWindow::MoveColumnDragged(int from, int to) {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列移動"));
    if (editor_.MoveColumn(from, to)) {
        return;
    }
    if (const auto cut = BlockCutByColumnMove(Document(), from, to)) {
        status_.ShowNote(ColumnMoveRefusedText(from, *cut));
    }
}

void MainWindow::SortRows() {
    const char* const unitName = QT_TRANSLATE_NOOP("EditUnit", "並べ替え");
    std::optional<RowSort> sort = BodyRowsToSort(Document(), Selection());
    if (!sort) {
        status_.ShowNote(NothingToSortText());
        return;
    }
    SortChoice shown = sortChoice_.value_or(SortChoice{{SortKey{Selection().left}}, false});
    const std::optional<SortChoice> chosen =
        Ask(*sortDialog_, RowRangeText(sort->first, sort->last), Document().DataColCount(), shown);
    if (!chosen) {
        return;
    }
    sortChoice_ = *chosen;
    sort->keys = chosen->keys;
    sort->shownText = ShownTextOfCell;
    if (chosen->dictionaryOrder) {
        sort->textOrder = [collator = QCollator(QLocale(QLocale::Japanese, QLocale::Japan))](
                              std::string_view a, std::string_view b) {
            return collator.compare(FromUtf8(a), FromUtf8(b));
        };
    }
    const EditUnit unit(editor_, unitName);
    const auto sorted = editor_.SortRows(*sort);
    if (const auto* cut = std::get_if<BlockCut>(&sorted)) {
        status_.ShowNote(RangeCutsBlockText(unitName, cut->block));
        return;
    }
    status_.ClearNote();
}

} // namespace cq
