#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <cstdint>

namespace cq {

// What the cell attribute dialog shows and hands back: the alignments and header flag that
// pass between it and the selected cells.
struct CellTransfer {
    std::uint8_t align = 0;
    std::uint8_t valign = 0;
    bool header = false;

    friend bool operator==(const CellTransfer&, const CellTransfer&) = default;
};

// One cell hands over its own alignments and header flag; several cells hand over no alignment
// and no header, whatever they hold.
CellTransfer LoadCellTransfer(const TableDocument& doc, const GridRect& selection);

// Every cell of the rectangle takes the transferred values: plain cells, origins and covered
// cells alike. Merge states and spans stay.
void StoreCellTransfer(TableDocument& doc, const GridRect& selection, const CellTransfer& values);

// Whether StoreCellTransfer would change a cell: some cell holds other values.
bool CellTransferChanges(const TableDocument& doc, const GridRect& selection,
                         const CellTransfer& values);

} // namespace cq
