#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

namespace cq {

// The cell attribute dialog reads and writes only the document's transfer fields FDlgHAlign,
// FDlgVAlign and FDlgHeader; these move the values between them and the selected cells.

// One cell hands over its own alignments and header flag; several cells hand over no alignment
// and no header, whatever they hold.
void LoadCellTransfer(TableDocument& doc, const GridRect& selection);

// Every cell of the rectangle takes the transfer fields: plain cells, origins and covered
// cells alike. Merge states and spans stay.
void StoreCellTransfer(TableDocument& doc, const GridRect& selection);

} // namespace cq
