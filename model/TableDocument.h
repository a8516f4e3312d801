#pragma once

#include "model/TableAttributes.h"
#include "model/TableGrid.h"
#include "model/TableStart.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cq {

// The table being laid out: the grid with its texts and records, one packed alignment pair per
// grid column and grid row, the text that covered cells show, and the table-wide fields (the
// base). Texts are UTF-8. A document is changed only through its TableEditor.
struct TableDocument : TableAttributes {
    TableGrid grid;

    std::string coveredCellText = "[連結]";
    std::vector<std::int32_t> columnAlignments; // ColCount entries, entry 0 unused and 0
    std::vector<std::int32_t> rowAlignments;    // RowCount entries, entry 0 unused and 0
    // The column (row) of the page the table was read from that each grid column (row) stands
    // for, counted from 1, or 0 for one made here; ColCount (RowCount) entries, entry 0 unused
    // and 0. Every operation carries an entry with its column (row), as it does its alignment, so
    // that what the page's markup holds of a row or a column and the document does not stays with
    // it when the table goes back into its page.
    std::vector<std::int32_t> columnSources;
    std::vector<std::int32_t> rowSources;

    int DataColCount() const { return grid.ColCount() - 1; }
    int DataRowCount() const { return grid.RowCount() - 1; }
};

// The start-up state for the grid's current shape: both row counts 0 and one alignment entry
// and one source entry of 0 per grid column and grid row. The grid's cells are fresh from
// `TableGrid::Reset`.
void InitTableModel(TableDocument& doc);

// A new table of the start values: fresh plain, empty cells, every alignment entry 0, no header
// and no footer rows.
TableDocument MakeStartTable(const TableStart& start);

} // namespace cq
