#include "app/MainWindow.h"

#include <QAction>

namespace cq {

void MainWindow::ShowBlocks() {
    const bool shown = showBlocksAction_->isChecked();
    spans_->SetShown(shown);
    grid_->SetSelectionWidening(
        shown ? std::function([this](const GridRect& cells) { return spans_->Widen(cells); })
              : nullptr);
}

void MainWindow::ShowFormat() {
    model_.SetFormatShown(showFormatAction_->isChecked());
}

void MainWindow::ShowMarkup() {
    markup_->setVisible(showMarkupAction_->isChecked());
}

} // namespace cq
