#include "model/CellAttributeTransfer.h"

namespace cq {

CellTransfer LoadCellTransfer(const TableDocument& doc, const GridRect& selection) {
    if (!selection.IsSingleCell()) {
        return {};
    }
    const TCellAttribute& cell = doc.SGTable.Objects(selection.Left, selection.Top);
    return {cell.HAlign, cell.VAlign, cell.IsHeader};
}

bool CellTransferChanges(const TableDocument& doc, const GridRect& selection,
                         const CellTransfer& values) {
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c) {
            const TCellAttribute& cell = doc.SGTable.Objects(c, r);
            if (CellTransfer{cell.HAlign, cell.VAlign, cell.IsHeader} != values) {
                return true;
            }
        }
    }
    return false;
}

void StoreCellTransfer(TableDocument& doc, const GridRect& selection, const CellTransfer& values) {
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c) {
            TCellAttribute& cell = doc.SGTable.Objects(c, r);
            cell.HAlign = values.FDlgHAlign;
            cell.VAlign = values.FDlgVAlign;
            cell.IsHeader = values.FDlgHeader;
        }
    }
}

} // namespace cq
