/*
 * Applies the state of checkable actions to the grid, the model and the markup pane, and moves the
 * focus between grid and markup. The HTML form takes two steps: SwitchHtmlForm reads the checked
 * action into output_.form, and ShowHtmlForm carries that value to the actions, the model and the
 * markup.
 */
#include "app/MainWindow.h"
#include "app/MarkupView.h"

#include <QAction>
#include <QApplication>

namespace cq {

void MainWindow::ShowBlocks() {
    const bool shown = showBlocksAction_->isChecked();
    spans_->SetShown(shown);
    // While blocks are hidden the grid gets an empty function, which drops the earlier widening.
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
    // Only a focused widget inside the grid sends the focus to a visible pane; any other focus, or
    // none, returns to the grid.
    if (markup_->isVisible() && grid_->isAncestorOf(QApplication::focusWidget())) {
        pane->setFocus(Qt::OtherFocusReason);
    } else {
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::SwitchHtmlForm() {
    output_.form = html5FormAction_->isChecked()   ? HtmlForm::html5
                   : html4FormAction_->isChecked() ? HtmlForm::html4
                                                   : HtmlForm::html32;
    ShowHtmlForm();
}

void MainWindow::ShowHtmlForm() {
    QAction* item = output_.form == HtmlForm::html5   ? html5FormAction_
                    : output_.form == HtmlForm::html4 ? html4FormAction_
                                                      : html32FormAction_;
    item->setChecked(true);
    model_.SetColumnAlignmentsApplied(output_.form == HtmlForm::html5);
    markup_->Outdate();
}

} // namespace cq
