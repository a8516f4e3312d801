#include "app/MainWindow.h"
#include "app/Messages.h"
#include "qt/QtText.h"

#include <QAction>
#include <QLabel>

namespace cq {

void MainWindow::UpdateCellMenu() {
    const GridRect selection = Selection();
    joinAction_->setEnabled(CanJoin(Document(), selection));
    unjoinAction_->setEnabled(CanUnjoin(Document(), selection));
}

void MainWindow::JoinCells() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "連結"));
    editor_.JoinCells(Selection());
}

void MainWindow::UnjoinCells() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "連結解除"));
    if (const auto unjoined = editor_.UnjoinCells(Selection())) {
        SetSelection(unjoined->selection);
    }
}

void MainWindow::UnjoinAll() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "全連結解除"));
    editor_.UnjoinAllCells();
}

void MainWindow::ClearSelectedTexts() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "消去"));
    editor_.ClearCellTexts(Selection());
}

void MainWindow::CellClicked() {
    const auto clickOn = spans_->Shown() ? ClickOnDrawnBlocks : ClickOnGrid;
    const GridClick click = clickOn(Document(), Selection(), cellEditingAction_->isChecked());
    status_.ShowNote(click.joined ? JoinedCellText(*click.joined) : QString());
    if (click.selection) {
        SetSelection(*click.selection);
    }
    if (!click.joined) {
        ShowMarkupFault();
    }
}

// Arriving by key leaves the selection where the key put it; only the message of a click is
// shown.
void MainWindow::CellReachedByKey(int c, int r) {
    if (const auto joined = JoinedCellAt(Document(), c, r)) {
        status_.ShowNote(JoinedCellText(*joined));
    } else {
        ShowMarkupFault();
    }
}

void MainWindow::ShowMarkupFault() {
    if (const std::optional<CellMarkupFault> fault = model_.MarkupFaults().FirstIn(Selection())) {
        markupFaultText_ = MarkupFaultText(*fault);
        status_.ShowNote(markupFaultText_);
        return;
    }
    if (!markupFaultText_.isEmpty() && status_.Note() == markupFaultText_) {
        status_.ClearNote();
    }
    markupFaultText_.clear();
}

void MainWindow::SwitchCellEditing() {
    grid_->SetInPlaceEditing(cellEditingAction_->isChecked());
}

void MainWindow::SwitchTypedTextIsText() {
    grid_->SetTypedTextIsText(typedTextIsTextAction_->isChecked());
}

void MainWindow::ShowCellEditingOff() {
    status_.ShowNote(CellEditingOffText());
}

} // namespace cq
