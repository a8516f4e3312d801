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

// The title and summary are shown afresh however the dialog was closed.
void MainWindow::EditTableAttributes() {
    const TableDocument& doc = Document();
    if (const auto chosen =
            Ask(*tableAttributeDialog_, static_cast<const TableAttributes&>(doc),
                doc.DataRowCount(), HoldsHtml4Attributes(output_.form), output_.lowerCaseTags)) {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "ﾃｰﾌﾞﾙ属性"));
        editor_.SetTableAttributes(*chosen);
    }
    ShowCaptionAndSummary();
}

// Only the transferred values pass between the dialog and the cells; the cells change on OK
// only.
void MainWindow::EditCellAttributes() {
    const GridRect selection = Selection();
    if (const auto chosen = Ask(*cellAttributeDialog_, ReadCellAttributes(Document(), selection),
                                output_.lowerCaseTags)) {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "ｾﾙ属性"));
        editor_.SetCellAttributes(selection, *chosen);
    }
}

// The selection is widened to whole rows (columns) and stays so whatever the outcome.
void MainWindow::EditRowAlignment() {
    const GridRect rows = WholeRows(Selection(), Document().grid.ColCount());
    SetSelection(rows);
    EditLineAlignment(Document().rowAlignments, &TableEditor::StoreRowAlignments, rows.top,
                      rows.bottom, QT_TRANSLATE_NOOP("EditUnit", "行属性"),
                      RowRangeText(rows.top, rows.bottom));
}

void MainWindow::EditColumnAlignment() {
    const GridRect columns = WholeColumns(Selection(), Document().grid.RowCount());
    SetSelection(columns);
    EditLineAlignment(Document().columnAlignments, &TableEditor::StoreColumnAlignments,
                      columns.left, columns.right, QT_TRANSLATE_NOOP("EditUnit", "列属性"),
                      ColumnRangeText(columns.left, columns.right));
}

void MainWindow::EditLineAlignment(const std::vector<std::int32_t>& list,
                                   void (TableEditor::*store)(int, int, AlignPair), int first,
                                   int last, const char* unitName, const QString& range) {
    // The dialog is captioned by the command's name, which also names its undo step.
    if (const auto chosen =
            Ask(*lineAttributeDialog_, QCoreApplication::translate("EditUnit", unitName), range,
                RangeStartPair(list, first, last))) {
        const EditUnit change(editor_, unitName);
        (editor_.*store)(first, last, *chosen);
    }
}

} // namespace cq
