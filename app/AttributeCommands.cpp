/*
 * Runs the attribute commands, which share one pattern: the current values go from the document
 * into a dialog through AskDialog, and only an accepted dialog opens an EditUnit and writes the
 * chosen values back through the editor. The row and column commands first widen the selection and
 * then share EditLineAlignment, which differs between them only in the list it reads and the
 * editor method it calls.
 */
#include "app/AttributeCommands.h"

#include "app/AskDialog.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "dialogs/CellAttributeDialog.h"
#include "dialogs/LineAttributeDialog.h"
#include "dialogs/TableAttributeDialog.h"
#include "model/CellAttributes.h"
#include "model/LineAlignment.h"
#include "qt/QtText.h"

#include <QCoreApplication>

namespace cq {

AttributeCommands::AttributeCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                                     PlatformServices& services, const OutputSettings& output)
    : CommandGroup(window, editor, status), services_(services), output_(output) {}

// Must run before any of the edit commands: they dereference these pointers, which are null until
// then.
void AttributeCommands::CreateDialogs() {
    tableAttributeDialog_ = new TableAttributeDialog(&window_);
    cellAttributeDialog_ = new CellAttributeDialog(&window_);
    lineAttributeDialog_ = new LineAttributeDialog(&window_);
}

// The title and summary are shown afresh however the dialog was closed.
void AttributeCommands::EditTableAttributes() {
    const TableDocument& doc = Document();
    // The cast hands the dialog only the attributes part of the document, by reference. AskDialog
    // returns the choice as a value of its own, so nothing chosen is tied to the dialog
    // afterwards.
    if (const auto chosen = AskDialog(services_, *tableAttributeDialog_,
                                      static_cast<const TableAttributes&>(doc), doc.DataRowCount(),
                                      HoldsHtml4Attributes(output_.form), output_.lowerCaseTags)) {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "ﾃｰﾌﾞﾙ属性"));
        editor_.SetTableAttributes(*chosen);
    }
    window_.ShowCaptionAndSummary();
}

// Only the transferred values pass between the dialog and the cells; the cells change on OK
// only.
void AttributeCommands::EditCellAttributes() {
    // Taken once, before the dialog opens, so that the cells whose attributes were read are the
    // same ones written on OK.
    const GridRect selection = Selection();
    if (const auto chosen =
            AskDialog(services_, *cellAttributeDialog_, ReadCellAttributes(Document(), selection),
                      output_.lowerCaseTags)) {
        // Opened only after OK, so a cancelled dialog begins no unit; it ends with this block,
        // after the change.
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "ｾﾙ属性"));
        editor_.SetCellAttributes(selection, *chosen);
    }
}

// The selection is widened to whole rows (columns) and stays so whatever the outcome.
void AttributeCommands::EditRowAlignment() {
    const GridRect rows = WholeRows(Selection(), Document().grid.ColCount());
    SetSelection(rows);
    // If the widened rectangle runs from row 4 to row 5, entries 4 to 5 of rowAlignments give the
    // dialog its starting pair, and StoreRowAlignments is called with 4, 5 and the chosen pair.
    EditLineAlignment(Document().rowAlignments, &TableEditor::StoreRowAlignments, rows.top,
                      rows.bottom, QT_TRANSLATE_NOOP("EditUnit", "行属性"),
                      RowRangeText(rows.top, rows.bottom));
}

void AttributeCommands::EditColumnAlignment() {
    const GridRect columns = WholeColumns(Selection(), Document().grid.RowCount());
    SetSelection(columns);
    // For columns the bounds are left and right; the list and the store method must be of the same
    // axis, as nothing in the helper checks that they match.
    EditLineAlignment(Document().columnAlignments, &TableEditor::StoreColumnAlignments,
                      columns.left, columns.right, QT_TRANSLATE_NOOP("EditUnit", "列属性"),
                      ColumnRangeText(columns.left, columns.right));
}

// `unitName` arrives untranslated, marked by QT_TRANSLATE_NOOP in the "EditUnit" context. The
// caption is looked up in that same context, while EditUnit gets the raw name.
void AttributeCommands::EditLineAlignment(const std::vector<std::int32_t>& list,
                                          void (TableEditor::*store)(int, int, AlignPair),
                                          int first, int last, const char* unitName,
                                          const QString& range) {
    // The dialog is captioned by the command's name, which also names its undo step.
    if (const auto chosen = AskDialog(services_, *lineAttributeDialog_,
                                      QCoreApplication::translate("EditUnit", unitName), range,
                                      RangeStartPair(list, first, last))) {
        const EditUnit change(editor_, unitName);
        (editor_.*store)(first, last, *chosen);
    }
}

} // namespace cq
