#include "app/MainWindow.h"
#include "app/MarkupView.h"

#include <QAction>
#include <QApplication>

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

void MainWindow::SwitchPane() {
    MarkupView* pane = markup_->View();
    if (markup_->isVisible() && grid_->isAncestorOf(QApplication::focusWidget())) {
        pane->setFocus(Qt::OtherFocusReason);
    } else {
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace cq
