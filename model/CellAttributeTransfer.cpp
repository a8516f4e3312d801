/*
 * Carries alignments and the header flag between a selection and a CellTransfer, with a test that
 * tells beforehand whether storing the values would alter anything. The rectangle's right and
 * bottom edges are included in the loops.
 */
#include "model/CellAttributeTransfer.h"

namespace cq {

CellTransfer LoadCellTransfer(const TableDocument& doc, const GridRect& selection) {
    if (!selection.IsSingleCell()) {
        // These are zeros, not a common value: two cells both aligned 2 load as 0, so
        // CellTransferChanges is true for the unedited values and storing them clears both
        // alignments.
        return {};
    }
    const CellRecord& cell = doc.grid.Record(selection.left, selection.top);
    return {cell.align, cell.valign, cell.header};
}

bool CellTransferChanges(const TableDocument& doc, const GridRect& selection,
                         const CellTransfer& values) {
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            const CellRecord& cell = doc.grid.Record(c, r);
            if (CellTransfer{cell.align, cell.valign, cell.header} != values) {
                return true;
            }
        }
    }
    return false;
}

void StoreCellTransfer(TableDocument& doc, const GridRect& selection, const CellTransfer& values) {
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
