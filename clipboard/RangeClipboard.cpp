/*
 * Turns a range of a table into three clipboard forms, all built from one cut-out table, and turns
 * the last of them, the transfer bytes, back into cells to paste.
 */
#include "clipboard/RangeClipboard.h"

#include "html/TableHtml.h"
#include "import/ReadableText.h"
#include "import/TableTransfer.h"
#include "model/CellRange.h"
#include "text/DelimitedText.h"

#include <utility>

namespace cq {

namespace {

std::string SeparatedText(const TableGrid& cells) {
    std::string text;
    for (int r = 1; r < cells.RowCount(); ++r) {
        const TableGrid::RowReader row = cells.ReadRow(r);
        for (int c = 1; c < cells.ColCount(); ++c) {
            if (c > 1) {
                text += '\t';
            }
            // A covered cell adds no text but its tab is already written, so later columns stay
            // aligned: a block two columns wide holding a, then b, gives a, tab, tab, b.
            if (row.Record(c).merge != MergeRole::covered) {
                AppendDelimitedField(text, ShownTextOfCell(row.Text(c)), '\t');
            }
        }
        text += '\n';
    }
    return text;
}

} // namespace

RangeClipboard RangeForClipboard(const TableDocument& doc, const GridRect& range,
                                 const OutputSettings& output) {
    ImportedTable table{.table = RangeTable(doc, range)};
    RangeClipboard clipboard;
    clipboard.text = SeparatedText(table.table->grid);
    clipboard.markup = BuildTableMarkup(*table.table, output);
    clipboard.cells = TableTransferBytes(table);
    return clipboard;
}

std::optional<PastedCells> CellsOfClipboard(std::string_view cells) {
    std::optional<ImportedTable> imported = TableFromTransfer(cells);
    // The table is tested before its grid is moved out below; a result marked textsOnly is refused
    // even when it has one.
    if (!imported || !imported->table || imported->textsOnly) {
        return std::nullopt;
    }
    return PastedCells{std::move(imported->table->grid)};
}

} // namespace cq
