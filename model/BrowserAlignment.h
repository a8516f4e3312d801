#pragma once

#include "model/Alignment.h"
#include "model/TableDocument.h"

namespace cq {

// How a browser aligns the text of data cell (c, r), a plain cell or an origin, as the table
// markup writes it: horizontally by the cell's own code, else its row's, else centred for a
// header cell and left for a data cell; vertically by the cell's code, else its row's, else
// middle. A block is aligned as its origin, by the origin's row. Codes that write no attribute
// count as none, so the result holds codes 1 to 4 only.
//
// Column alignments take no part: browsers apply no alignment of a `col` element to the cells of
// its column, and the HTML 3.2 form writes no columns at all.
AlignPair BrowserAlignment(const TableDocument& doc, int c, int r);

} // namespace cq
