#include "model/CellAttributeTransfer.h"

namespace cq {

void LoadCellTransfer(TableDocument& doc, const GridRect& selection) {
    if (selection.IsSingleCell()) {
        const TCellAttribute& cell = doc.SGTable.Objects(selection.Left, selection.Top);
        doc.FDlgHAlign = cell.HAlign;
        doc.FDlgVAlign = cell.VAlign;
        doc.FDlgHeader = cell.IsHeader;
    } else {
        doc.FDlgHAlign = 0;
        doc.FDlgVAlign = 0;
        doc.FDlgHeader = false;
    }
}

void StoreCellTransfer(TableDocument& doc, const GridRect& selection) {
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c) {
            TCellAttribute& cell = doc.SGTable.Objects(c, r);
            cell.HAlign = doc.FDlgHAlign;
            cell.VAlign = doc.FDlgVAlign;
            cell.IsHeader = doc.FDlgHeader;
        }
    }
}

} // namespace cq
