#pragma once

#include "model/GridRect.h"
#include "model/TableGrid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cq {

// A compact copy of the cells of some rectangles of a grid: their records, and their texts when
// asked for. The cells are read rectangle by rectangle, row by row, and kept as runs of equal
// neighbours, the records in one byte buffer and the texts in another, so that a merged block,
// a blank area or a range formatted alike costs a few bytes whatever its size; only cells that
// differ from the one before them cost their own bytes.
class CellsImage {
public:
    // Copies the cells of `rects` (non-empty, inside the grid's data cells) as they are now.
    CellsImage(const TableGrid& grid, std::vector<GridRect> rects, bool withTexts);

    const std::vector<GridRect>& Rects() const { return rects_; }
    // The smallest rectangle holding every rectangle of the copy.
    GridRect Bounds() const;

    // Writes the copy back into the same cells.
    void WriteTo(TableGrid& grid) const;
    // Writes the copy back and keeps what it overwrote instead, so that a second swap undoes
    // the first.
    void SwapWith(TableGrid& grid);

    // The heap memory the copy holds.
    std::size_t Bytes() const;

private:
    std::vector<GridRect> rects_;
    bool withTexts_;
    std::string records_;
    std::string texts_;
};

} // namespace cq
