/*
 * Brings a document to its start-up state: the grid gets its shape first, then the alignment and
 * source lists are sized to match it.
 */
#include "model/TableDocument.h"

namespace cq {

void InitTableModel(TableDocument& doc) {
    doc.headerRows = 0;
    doc.footerRows = 0;
    doc.columnAlignments.assign(static_cast<std::size_t>(doc.grid.ColCount()), 0);
    doc.rowAlignments.assign(static_cast<std::size_t>(doc.grid.RowCount()), 0);
    doc.columnSources.assign(static_cast<std::size_t>(doc.grid.ColCount()), 0);
    doc.rowSources.assign(static_cast<std::size_t>(doc.grid.RowCount()), 0);
}

TableDocument MakeStartTable(const TableStart& start) {
    TableDocument doc;
    static_cast<TableAttributes&>(doc) = start.attributes;
    doc.coveredCellText = start.coveredCellText;
    // Index 0 holds no data, so 3 columns by 2 rows need a 4 by 3 grid.
    doc.grid.Reset(start.columns + 1, start.rows + 1);
    InitTableModel(doc);
    return doc;
}

} // namespace cq
