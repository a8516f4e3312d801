/*
 * Turns the row and column commands into edits of the table, each inside an EditUnit that carries
 * the command's name, and sets the selection the editor gives back after inserts and deletions.
 * Row and column variants share InsertLines, DeleteLines and ShiftLines, which take a flag or a
 * member pointer to tell them apart. When the editor refuses a move, the model is asked again
 * which block stands in the way, and that goes to the status note. Sorting asks for its keys
 * before its unit is opened.
 */
#include "app/RowColumnCommands.h"

#include "app/AskDialog.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/StatusTexts.h"
#include "dialogs/SortDialog.h"
#include "import/ReadableText.h"
#include "qt/QtText.h"

#include <QCollator>
#include <QLocale>

namespace cq {

RowColumnCommands::RowColumnCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                                     PlatformServices& services)
    : CommandGroup(window, editor, status), services_(services) {}

void RowColumnCommands::CreateDialog() {
    sortDialog_ = new SortDialog(&window_);
}

void RowColumnCommands::AppendRow() {
    // The unit lasts until the end of the scope, so the edit has to happen while this object
    // lives. QT_TRANSLATE_NOOP only marks the name for translation and passes the literal on
    // unchanged.
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行追加"));
    editor_.AppendRow();
}

void RowColumnCommands::DeleteLastRow() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行削除"));
    // The editor takes the current selection and returns the one to show after the deletion; with
    // no result the selection stays as it is.
    if (const auto deleted = editor_.DeleteLastRow(Selection())) {
        SetSelection(deleted->selection);
    }
}

void RowColumnCommands::AppendColumn() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列追加"));
    editor_.AppendColumn();
}

void RowColumnCommands::DeleteLastColumn() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列削除"));
    if (const auto deleted = editor_.DeleteLastColumn(Selection())) {
        SetSelection(deleted->selection);
    }
}

void RowColumnCommands::InsertRowAbove() {
    const GridRect selection = Selection();
    // As many rows go in as are selected, since bottom is inclusive: rows 2 to 4 give 4 - 2 + 1 =
    // 3 rows, inserted at 2.
    InsertLines(false, selection.top, selection.bottom - selection.top + 1);
}

void RowColumnCommands::InsertRowBelow() {
    const GridRect selection = Selection();
    // The same count goes in after the last selected row: for rows 2 to 4, three rows at 5.
    InsertLines(false, selection.bottom + 1, selection.bottom - selection.top + 1);
}

void RowColumnCommands::DeleteSelectedRows() {
    DeleteLines(&TableEditor::DeleteRows, QT_TRANSLATE_NOOP("EditUnit", "選択行削除"));
}

void RowColumnCommands::InsertColumnLeft() {
    const GridRect selection = Selection();
    InsertLines(true, selection.left, selection.right - selection.left + 1);
}

void RowColumnCommands::InsertColumnRight() {
    const GridRect selection = Selection();
    InsertLines(true, selection.right + 1, selection.right - selection.left + 1);
}

void RowColumnCommands::DeleteSelectedColumns() {
    DeleteLines(&TableEditor::DeleteColumns, QT_TRANSLATE_NOOP("EditUnit", "選択列削除"));
}

void RowColumnCommands::InsertLines(bool byColumn, int at, int count) {
    // The size is checked before the unit is opened, so a refused insert returns without starting
    // one.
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

void RowColumnCommands::DeleteLines(std::optional<Deleted> (TableEditor::*remove)(const GridRect&),
                                    std::string_view unitName) {
    const EditUnit unit(editor_, unitName);
    if (const auto deleted = (editor_.*remove)(Selection())) {
        SetSelection(deleted->selection);
    }
}

void RowColumnCommands::MoveRowsUp() {
    ShiftLines(false, -1);
}

void RowColumnCommands::MoveRowsDown() {
    ShiftLines(false, 1);
}

void RowColumnCommands::MoveColumnsLeft() {
    ShiftLines(true, -1);
}

void RowColumnCommands::MoveColumnsRight() {
    ShiftLines(true, 1);
}

// The selection's rows (columns) move as the one move of their neighbour, which the view's
// selection follows. A refusal names the selected row (column) at the side they would go to.
void RowColumnCommands::ShiftLines(bool byColumn, int step) {
    // The cell editor is closed before the selection is read and the unit opened, so whatever
    // closing it changes is in place first and stays outside the move's unit.
    window_.Grid()->CloseEditor();
    const GridRect selection = Selection();
    const int first = byColumn ? selection.left : selection.top;
    const int last = byColumn ? selection.right : selection.bottom;
    const EditUnit unit(editor_, byColumn ? QT_TRANSLATE_NOOP("EditUnit", "列移動")
                                          : QT_TRANSLATE_NOOP("EditUnit", "行移動"));
    if (!(byColumn ? editor_.ShiftColumns(first, last, step)
                   : editor_.ShiftRows(first, last, step))) {
        ShowShiftRefused(byColumn, first, last, step);
    }
}

// ShiftRows and ShiftColumns only say that they failed, so the shift is worked out again here as
// the move of one neighbour and checked for a block it would cut. Where there is no such move, or
// it cuts no block, no note is shown.
void RowColumnCommands::ShowShiftRefused(bool byColumn, int first, int last, int step) {
    const auto move = (byColumn ? ColumnShift : RowShift)(Document(), first, last, step);
    if (!move) {
        return;
    }
    const auto cut =
        (byColumn ? BlockCutByColumnMove : BlockCutByRowMove)(Document(), move->from, move->to);
    if (cut) {
        // With rows 3 to 5 selected, a refused move up names row 3 and a refused move down names
        // row 5.
        const int named = step < 0 ? first : last;
        status_.ShowNote(byColumn ? ColumnMoveRefusedText(named, *cut)
                                  : RowMoveRefusedText(named, *cut));
    }
}

void RowColumnCommands::MoveRowDragged(int from, int to) {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "行移動"));
    if (editor_.MoveRow(from, to)) {
        return;
    }
    // The cut is looked up only after the move has failed; a failure that cuts no block passes
    // without a note.
    if (const auto cut = BlockCutByRowMove(Document(), from, to)) {
        status_.ShowNote(RowMoveRefusedText(from, *cut));
    }
}

void RowColumnCommands::MoveColumnDragged(int from, int to) {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "列移動"));
    if (editor_.MoveColumn(from, to)) {
        return;
    }
    if (const auto cut = BlockCutByColumnMove(Document(), from, to)) {
        status_.ShowNote(ColumnMoveRefusedText(from, *cut));
    }
}

void RowColumnCommands::SortRows() {
    std::optional<RowSort> sort = BodyRowsToSort(Document(), Selection());
    if (!sort) {
        status_.ShowNote(NothingToSortText());
        return;
    }
    // The dialog runs before the unit is opened, so cancelling it leaves the table and the note
    // untouched.
    if (!AskSortKeys(*sort)) {
        return;
    }
    const char* const unitName = QT_TRANSLATE_NOOP("EditUnit", "並べ替え");
    const EditUnit unit(editor_, unitName);
    const auto sorted = editor_.SortRows(*sort);
    // The result is a variant: a BlockCut in it means the sort was refused because of that block.
    if (const auto* cut = std::get_if<BlockCut>(&sorted)) {
        status_.ShowNote(RangeCutsBlockText(unitName, cut->block));
        return;
    }
    // A sort that went through takes away the note an earlier command may have left.
    status_.ClearNote();
}

bool RowColumnCommands::AskSortKeys(RowSort& sort) {
    const SortChoice shown = sortChoice_.value_or(SortChoice{{SortKey{Selection().left}}, false});
    const std::optional<SortChoice> chosen =
        AskDialog(services_, *sortDialog_, RowRangeText(sort.first, sort.last),
                  Document().DataColCount(), shown);
    if (!chosen) {
        return false;
    }
    // Remembered before the sort runs, so a sort that is then refused still opens the dialog with
    // these keys the next time.
    sortChoice_ = *chosen;
    sort.keys = chosen->keys;
    sort.shownText = ShownTextOfCell;
    if (chosen->dictionaryOrder) {
        // The closure owns the collator, so it is built once for the whole sort and lives as long
        // as the order does. Both texts are converted from UTF-8 for each comparison.
        sort.textOrder = [collator = QCollator(QLocale(QLocale::Japanese, QLocale::Japan))](
                             std::string_view a, std::string_view b) {
            return collator.compare(FromUtf8(a), FromUtf8(b));
        };
    }
    return true;
}

} // namespace cq
