#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <cstdint>

namespace cq {

// The attributes of a cell that the cell attribute dialog shows and sets: its alignments and
// its header flag.
struct CellAttributes {
    std::uint8_t align = 0;
    std::uint8_t valign = 0;
    bool header = false;

    friend bool operator==(const CellAttributes&, const CellAttributes&) = default;
};

// The attributes the selection shows: one cell's own alignments and header flag; several cells
// show no alignment and no header, whatever they hold.
CellAttributes ReadCellAttributes(const TableDocument& doc, const GridRect& selection);

// Every cell of the rectangle takes the values: plain cells, origins and covered
// cells alike. Merge states and spans stay.
void SetCellAttributes(TableDocument& doc, const GridRect& selection, const CellAttributes& values);

// Whether SetCellAttributes would change a cell: some cell holds other values.
bool WouldChangeCellAttributes(const TableDocument& doc, const GridRect& selection,
                               const CellAttributes& values);

} // namespace cq
