#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"
#include "model/TableGrid.h"

#include <optional>

namespace cq {

// A rectangle of cells taken out of the table as a whole: copied, cut or filled from.

// The merged block that `range` cuts, one partly inside it and partly outside, the first row by
// row; nothing when every block lies wholly inside or wholly outside. Cells of `range` beyond
// the grid are passed over.
std::optional<GridRect> BlockCutByRange(const TableGrid& grid, const GridRect& range);

// The cells of `range` (data cells that cut no block) as a grid of their own, its data cells
// the range's: texts and records, covered cells naming their origins in the new grid.
TableGrid CopyCells(const TableGrid& grid, const GridRect& range);

// `range` (data cells that cut no block) as a table of its own: its cells as CopyCells gives
// them, the alignment entries of its columns and rows, as header rows those of its rows in the
// head and as footer rows those in the foot, the connection text, the row layout, border, frame
// and rules of the table; no caption, summary or width, which belong to the whole table.
TableDocument RangeTable(const TableDocument& doc, const GridRect& range);

// Whether every cell of `range` is fresh: plain, no header, no alignment, empty.
bool CellsAreFresh(const TableGrid& grid, const GridRect& range);

// Makes every cell of `range` (data cells that cut no block) fresh; the blocks inside go.
void MakeCellsFresh(TableGrid& grid, const GridRect& range);

} // namespace cq
