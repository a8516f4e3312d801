#include "app/MainWindow.h"
#include "dialogs/TableAttribute.h"

namespace cq {

// The dialog writes the fields itself on OK; the title and summary are shown afresh however it
// was closed.
void TFMain::MTTAttributeClick() {
    services_.ExecDialog(*FTableAttribute);
    RefreshTitleAndSummary();
}

} // namespace cq
