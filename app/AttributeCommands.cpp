#include "app/MainWindow.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/TableAttribute.h"
#include "model/CellAttributeTransfer.h"

namespace cq {

// The dialog writes the fields itself on OK; the title and summary are shown afresh however it
// was closed.
void TFMain::MTTAttributeClick() {
    services_.ExecDialog(*FTableAttribute);
    RefreshTitleAndSummary();
}

// Only the transfer fields pass between the dialog and the cells; the cells change on OK only.
void TFMain::MCAttributeClick() {
    const GridRect selection = Selection();
    LoadCellTransfer(doc_, selection);
    if (services_.ExecDialog(*FCellAtt) == QDialog::Accepted) {
        StoreCellTransfer(doc_, selection);
    }
}

} // namespace cq
