#include "app/MainWindow.h"

#include <QAction>

namespace cq {

void TFMain::MVShowBlocksClick() {
    spans_->SetShown(MVShowBlocks->isChecked());
}

void TFMain::MVShowFormatClick() {
    model_.SetFormatShown(MVShowFormat->isChecked());
}

void TFMain::MVShowMarkupClick() {
    markup_->setVisible(MVShowMarkup->isChecked());
}

} // namespace cq
