/*
 * Reads, compares and writes the alignment codes and header flag of the cell records in a
 * rectangle. The comparison looks at the same three fields that the write sets, so it returns
 * false exactly when the write would leave every cell as it was.
 */
#include "model/CellAttributes.h"

namespace cq {

CellAttributes ReadCellAttributes(const TableDocument& doc, const GridRect& selection) {
    if (!selection.IsSingleCell()) {
        // Several cells are not compared with one another: even when all agree, the result is 0, 0
        // and false.
        return {};
    }
    const CellRecord& cell = doc.grid.Record(selection.left, selection.top);
    return {cell.align, cell.valign, cell.header};
}

bool WouldChangeCellAttributes(const TableDocument& doc, const GridRect& selection,
                               const CellAttributes& values) {
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            const CellRecord& cell = doc.grid.Record(c, r);
            if (CellAttributes{cell.align, cell.valign, cell.header} != values) {
                return true;
            }
        }
    }
    return false;
}

void SetCellAttributes(TableDocument& doc, const GridRect& selection,
                       const CellAttributes& values) {
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            CellRecord& cell = doc.grid.Record(c, r);
            cell.align = values.align;
            cell.valign = values.valign;
            cell.header = values.header;
        }
    }
}

} // namespace cq
