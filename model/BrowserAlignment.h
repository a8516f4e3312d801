#pragma once

#include "model/Alignment.h"
#include "model/TableDocument.h"

namespace cq {

// The alignment codes the HTML5 form writes on a cell (`own` its own codes, `row` and `column`
// the pairs of its row and of its column): it applies column alignments as HTML 4.01 defines,
// horizontally the cell's own, else its column's, else its row's, and vertically the cell's own,
// else its row's, else its column's. The row's codes stand on the row, so a cell carries its own
// codes and, where it has none, its column's code unless the row already gives that code
// (horizontally: the row's code is the same; vertically: the row gives any code). Codes that write
// no attribute (0 and past 4) count as none and are never taken from the column.
AlignPair CellAlignmentWithColumn(AlignPair own, AlignPair row, AlignPair column);

// How a browser aligns the text of data cell (c, r), a plain cell or an origin, as the table
// markup writes it: horizontally by the cell's own code, else its row's, else centred for a
// header cell and left for a data cell; vertically by the cell's code, else its row's, else
// middle. A block is aligned as its origin, by the origin's row (and column). Codes that write no
// attribute count as none, so the result holds codes 1 to 4 only.
//
// Column alignments take part only when `columnsApply`, as the HTML5 form writes them on the
// cells (CellAlignmentWithColumn); browsers apply no alignment of a `col` element to the cells of
// its column, and the HTML 3.2 form writes no columns at all.
AlignPair BrowserAlignment(const TableDocument& doc, int c, int r, bool columnsApply = false);

} // namespace cq
