/*
 * Takes a rectangle of cells out of a grid, as a grid or table of its own, and tests or resets
 * such a rectangle. BlockCutByRange is the check that comes before the copying and resetting
 * functions, which do not look for cut blocks themselves. RangeTable builds on CopyCells and adds
 * the entries kept outside the grid, moved to the new numbering.
 */
#include "model/CellRange.h"

#include "model/CellMerge.h"

#include <algorithm>

namespace cq {

namespace {

bool Inside(const GridRect& inner, const GridRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The range's rows among rows first to last.
int RowsWithin(const GridRect& range, int first, int last) {
    // Range rows 3 to 6 among rows 1 to 4 give 4 - 3 + 1 = 2. Ranges that do not meet, or an empty
    // one such as 1 to 0, give zero or less, which becomes 0.
    return std::max(0, std::min(range.bottom, last) - std::max(range.top, first) + 1);
}

} // namespace

std::optional<GridRect> BlockCutByRange(const TableGrid& grid, const GridRect& range) {
    const int right = std::min(range.right, grid.ColCount() - 1);
    const int bottom = std::min(range.bottom, grid.RowCount() - 1);
    for (int r = range.top; r <= bottom; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = range.left; c <= right; ++c) {
            if (row.Record(c).merge == MergeRole::plain) {
                continue;
            }
            // The block is held against the range as given, not against the clamped edges. Any
            // block that the range cuts has a cell inside it, so looking only at the range's own
            // cells finds it.
            if (const GridRect block = BlockRect(grid, c, r); !Inside(block, range)) {
                return block;
            }
        }
    }
    return std::nullopt;
}

TableGrid CopyCells(const TableGrid& grid, const GridRect& range) {
    TableGrid cells;
    // Row 0 and column 0 are the fixed ones, so 3 by 2 cells need a grid of 4 by 3, and the
    // range's first cell lands at (1, 1).
    cells.Reset(range.right - range.left + 2, range.bottom - range.top + 2);
    const int dc = range.left - 1;
    const int dr = range.top - 1;
    for (int r = range.top; r <= range.bottom; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = range.left; c <= range.right; ++c) {
            CellRecord record = row.Record(c);
            // With the range starting at column 4, dc is 3, and an origin at column 5 becomes
            // column 2. An origin's span shares these bytes but is a size, not a place, so it must
            // not be shifted.
            if (record.merge == MergeRole::covered) {
                record.origin.col -= dc;
                record.origin.row -= dr;
            }
            cells.Record(c - dc, r - dr) = record;
            cells.SetText(c - dc, r - dr, row.Text(c));
        }
    }
    return cells;
}

TableDocument RangeTable(const TableDocument& doc, const GridRect& range) {
    TableDocument table;
    table.grid = CopyCells(doc.grid, range);
    table.coveredCellText = doc.coveredCellText;
    table.oneLineRows = doc.oneLineRows;
    table.border = doc.border;
    table.frame = doc.frame;
    table.rules = doc.rules;
    // Entry 0 belongs to the fixed column and stays 0; the range's entries follow from index 1.
    table.columnAlignments.assign(1, 0);
    table.columnAlignments.insert(table.columnAlignments.end(),
                                  doc.columnAlignments.begin() + range.left,
                                  doc.columnAlignments.begin() + range.right + 1);
    table.rowAlignments.assign(1, 0);
    table.rowAlignments.insert(table.rowAlignments.end(), doc.rowAlignments.begin() + range.top,
                               doc.rowAlignments.begin() + range.bottom + 1);
    // A table of its own, of no page.
    table.columnSources.assign(static_cast<std::size_t>(table.grid.ColCount()), 0);
    table.rowSources.assign(static_cast<std::size_t>(table.grid.RowCount()), 0);
    const int rows = doc.DataRowCount();
    table.headerRows = RowsWithin(range, 1, doc.headerRows);
    // With 10 rows and 2 footer rows the foot is rows 9 to 10. The cap keeps a row from counting
    // twice: a lone row that is both head and foot stays a header row, leaving 1 - 1 = 0 footer
    // rows.
    table.footerRows = std::min(RowsWithin(range, rows - doc.footerRows + 1, rows),
                                table.DataRowCount() - table.headerRows);
    return table;
}

bool CellsAreFresh(const TableGrid& grid, const GridRect& range) {
    for (int r = range.top; r <= range.bottom; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = range.left; c <= range.right; ++c) {
            if (!(row.Record(c) == CellRecord{}) || !row.Text(c).empty()) {
                return false;
            }
        }
    }
    return true;
}

// Records are replaced whole, merge role included. If the range cut a block, the covered cells
// outside it would go on naming an origin that is gone.
void MakeCellsFresh(TableGrid& grid, const GridRect& range) {
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            grid.Record(c, r) = CellRecord{};
            grid.SetText(c, r, {});
        }
    }
}

} // namespace cq
