#include "app/MainWindow.h"
#include "app/QtText.h"
#include "html/TableHtml.h"

namespace cq {

void TFMain::MEHtmlCopyClick() {
    services_.SetClipboardText(FromUtf8(BuildTableHtml(Document(), output_)));
}

} // namespace cq
