#include "app/MainWindow.h"
#include "app/QtText.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

#include <utility>

namespace cq {

namespace {

// The in-place editing option: typing, F2 or a double click starts the editor.
constexpr QAbstractItemView::EditTriggers kInPlaceEditing = QAbstractItemView::AnyKeyPressed |
                                                            QAbstractItemView::EditKeyPressed |
                                                            QAbstractItemView::DoubleClicked;

} // namespace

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

void TFMain::SGTableClick() {
    const GridClick click = ClickOnGrid(Document(), Selection(), MECellEditing->isChecked());
    panel1_->setText(FromUtf8(click.status));
    if (click.selection) {
        SetSelection(*click.selection);
    }
}

// A click on the grid is a left press on a cell and its release on a cell, the press and the
// release on different cells too (a drag that selected a range). The second press of a double
// click starts no click unless it lands on another cell, where the view takes it as a press.
bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport()) {
        const auto cellUnderMouse = [&] {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            return mouse->button() == Qt::LeftButton
                       ? QModelIndex(grid_->indexAt(mouse->position().toPoint()))
                       : QModelIndex();
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            gridPressedCell_ = cellUnderMouse();
            gridPressed_ = gridPressedCell_.isValid();
            break;
        case QEvent::MouseButtonDblClick: {
            const QModelIndex cell = cellUnderMouse();
            gridPressed_ = cell.isValid() && cell != gridPressedCell_;
            gridPressedCell_ = gridPressed_ ? cell : QModelIndex();
            break;
        }
        case QEvent::MouseButtonRelease:
            if (std::exchange(gridPressed_, false) && cellUnderMouse().isValid()) {
                // The view may complete the selection on the release; the click follows it.
                QCoreApplication::sendEvent(watched, event);
                SGTableClick();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A double click edits the current cell. On a covered cell the click before it has made the
// block's origin current, so the editor opens there instead of on the clicked cell.
void TFMain::SGTableDblClick(const QModelIndex& index) {
    const QModelIndex current = grid_->currentIndex();
    if (grid_->editTriggers().testFlag(QAbstractItemView::DoubleClicked) && index != current) {
        grid_->edit(current);
    }
}

// The in-place editor stays open; its cell holds what has been typed so far.
void TFMain::CommitCellEdit() {
    if (QWidget* editor = grid_->indexWidget(grid_->currentIndex())) {
        emit grid_->itemDelegate()->commitData(editor);
    }
}

// Switching editing off also closes an open editor, keeping what was typed.
void TFMain::MECellEditingClick() {
    const QAbstractItemView::EditTriggers triggers = grid_->editTriggers();
    grid_->setEditTriggers(MECellEditing->isChecked() ? triggers | kInPlaceEditing
                                                      : triggers & ~kInPlaceEditing);
    QWidget* editor = grid_->indexWidget(grid_->currentIndex());
    if (editor && !MECellEditing->isChecked()) {
        emit grid_->itemDelegate()->commitData(editor);
        emit grid_->itemDelegate()->closeEditor(editor);
    }
}

} // namespace cq
