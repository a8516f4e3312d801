#include "app/MainWindow.h"
#include "app/QtText.h"
#include "model/CellMerge.h"

#include <QAction>
#include <QLabel>
#include <QTableView>

namespace cq {

namespace {

// The in-place editing option: typing, F2 or a double click starts the editor.
constexpr QAbstractItemView::EditTriggers kInPlaceEditing = QAbstractItemView::AnyKeyPressed |
                                                            QAbstractItemView::EditKeyPressed |
                                                            QAbstractItemView::DoubleClicked;

} // namespace

void TFMain::MCellClick() {
    const GridRect selection = Selection();
    MCSpan->setEnabled(CanJoin(doc_, selection));
    MCClearSpan->setEnabled(CanUnjoin(doc_, selection));
}

void TFMain::MCSpanClick() {
    const GridRect selection = Selection();
    if (JoinCells(doc_, selection)) {
        model_.CellsChanged(selection);
    }
}

void TFMain::MCClearSpanClick() {
    if (const auto unjoined = UnjoinCells(doc_, Selection())) {
        model_.CellsChanged(unjoined->block);
        SetSelection(unjoined->selection);
    }
}

void TFMain::MTAllSpanClearClick() {
    if (const auto changed = UnjoinAllCells(doc_)) {
        model_.CellsChanged(*changed);
    }
}

void TFMain::SGTableClick() {
    const GridClick click = ClickOnGrid(doc_, Selection(), MECellEditing->isChecked());
    panel1_->setText(FromUtf8(click.status));
    if (click.selection) {
        SetSelection(*click.selection);
    }
}

// A double click edits the current cell. On a covered cell the click before it has made the
// block's origin current, so the editor opens there instead of on the clicked cell.
void TFMain::SGTableDblClick(const QModelIndex& index) {
    const QModelIndex current = grid_->currentIndex();
    if (grid_->editTriggers().testFlag(QAbstractItemView::DoubleClicked) && index != current) {
        grid_->edit(current);
    }
}

void TFMain::MECellEditingClick() {
    const QAbstractItemView::EditTriggers triggers = grid_->editTriggers();
    grid_->setEditTriggers(MECellEditing->isChecked() ? triggers | kInPlaceEditing
                                                      : triggers & ~kInPlaceEditing);
}

} // namespace cq
