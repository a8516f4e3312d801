/*
 * Applies the view and output-form menu choices to the window: the checked state of an action is
 * read and passed on to the spans, grid, model or markup pane. The output form goes both ways
 * through one table of action names and form names, from the checked item into the output settings
 * and from the settings back to the item.
 */
#include "app/MainWindow.h"
#include "app/MarkupView.h"

#include <QAction>
#include <QApplication>

namespace cq {

void MainWindow::ShowBlocks() {
    const bool shown = showBlocksAction_->isChecked();
    spans_->SetShown(shown);
    // An empty function takes the widening away again, so selections stay as made while blocks are
    // hidden.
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
        // Also reached when the markup pane is hidden or the focus is in neither pane.
        grid_->setFocus(Qt::OtherFocusReason);
    }
}

// The items of ﾃｰﾌﾞﾙ > 出力形式 by the name of their form.
std::vector<std::pair<QAction*, std::string_view>> MainWindow::FormItems() const {
    // Both callers use the found actions unchecked, so each object name here must belong to an
    // existing action under this window.
    static constexpr std::pair<const char*, std::string_view> kFormItems[] = {
        {"html5Form", "html5"},          {"html4Form", "html4"},         {"html32Form", "html32"},
        {"markdownForm", "markdown"},    {"mediaWikiForm", "mediawiki"}, {"latexForm", "latex"},
        {"restructuredTextForm", "rst"}, {"asciiDocForm", "asciidoc"}};
    std::vector<std::pair<QAction*, std::string_view>> items;
    for (const auto& [item, form] : kFormItems) {
        items.emplace_back(findChild<QAction*>(QLatin1String(item)), form);
    }
    return items;
}

void MainWindow::SwitchHtmlForm() {
    for (const auto& [item, name] : FormItems()) {
        if (item->isChecked()) {
            // Dereferenced unchecked: each form name in the table must be one that FindOutputForm
            // knows.
            const OutputFormName chosen = *FindOutputForm(name);
            output_.language = chosen.language;
            output_.form = chosen.form;
        }
    }
    ShowHtmlForm();
}

void MainWindow::ShowHtmlForm() {
    const std::string_view shown = OutputFormNameOf(output_.language, output_.form);
    for (const auto& [item, name] : FormItems()) {
        if (name == shown) {
            item->setChecked(true);
        }
    }
    // Column alignments apply for html5 alone, so this must follow every change of form.
    model_.SetColumnAlignmentsApplied(output_.form == HtmlForm::html5);
    markup_->Outdate();
}

} // namespace cq
