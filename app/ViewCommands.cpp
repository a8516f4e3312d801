#include "app/MainWindow.h"

#include <QAction>

namespace cq {

void TFMain::MVShowBlocksClick() {
    const bool shown = MVShowBlocks->isChecked();
    spans_->SetShown(shown);
    grid_->SetSelectionWidening(
        shown ? std::function([this](const GridRect& cells) { return spans_->Widen(cells); })
              : nullptr);
}

void TFMain::MVShowFormatClick() {
    model_.SetFormatShown(MVShowFormat->isChecked());
}

void TFMain::MVShowMarkupClick() {
    markup_->setVisible(MVShowMarkup->isChecked());
}

} // namespace cq
