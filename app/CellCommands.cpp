#include "app/MainWindow.h"
#include "app/QtText.h"

#include <QAction>
#include <QLabel>

namespace cq {

void TFMain::MCellClick() {
    const GridRect selection = Selection();
    MCSpan->setEnabled(CanJoin(Document(), selection));
    MCClearSpan->setEnabled(CanUnjoin(Document(), selection));
}

void TFMain::MCSpanClick() {
    const EditUnit unit(editor_, "連結");
    editor_.JoinCells(Selection());
}

void TFMain::MCClearSpanClick() {
    const EditUnit unit(editor_, "連結解除");
    if (const auto unjoined = editor_.UnjoinCells(Selection())) {
        SetSelection(unjoined->selection);
    }
}

void TFMain::MTAllSpanClearClick() {
    const EditUnit unit(editor_, "全連結解除");
    editor_.UnjoinAllCells();
}

void TFMain::SGTableDeleteKey() {
    const EditUnit unit(editor_, "消去");
    editor_.ClearCellTexts(Selection());
}

void TFMain::SGTableClick() {
    const auto clickOn = spans_->Shown() ? ClickOnDrawnBlocks : ClickOnGrid;
    const GridClick click = clickOn(Document(), Selection(), MECellEditing->isChecked());
    panel1_->setText(FromUtf8(click.status));
    if (click.selection) {
        SetSelection(*click.selection);
    }
}

void TFMain::MECellEditingClick() {
    grid_->SetInPlaceEditing(MECellEditing->isChecked());
}

} // namespace cq
