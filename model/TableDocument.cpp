#include "model/TableDocument.h"

namespace cq {

void InitTableModel(TableDocument& doc) {
    doc.FHeaderLines = 0;
    doc.FFooterLines = 0;
    doc.FColAttrs.assign(static_cast<std::size_t>(doc.SGTable.ColCount()), 0);
    doc.FRowAttrs.assign(static_cast<std::size_t>(doc.SGTable.RowCount()), 0);
}

} // namespace cq
