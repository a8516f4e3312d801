#pragma once

#include "model/GridRect.h"

#include <functional>

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTableView>

class QHeaderView;
class QKeyEvent;

namespace cq {

class GridModel;

// The grid on the screen: a table view over the grid model that holds the view's mechanics.
// A left press on a cell and its release on a cell make a grid click. A header drag is taken
// back in the header and offered as a row or column move for the table to make, so that the
// header's order stays the table's order. The selection is always one non-empty rectangle of
// data cells, also after a move has split it. In-place editing can be switched on and off.
// The Delete key is offered to the window unless it goes to an open editor. A click on a row or
// column header is a grid click too. Typing never searches the cells, and the grid puts nothing
// on the clipboard: copying is a command of its own. A key that moves the current cell says
// which cell it reached. While editing is off, what would start the editor is offered to the
// window, for it to say why nothing happens. Assistive technology reads it as GridViewAccessible.
class GridView final : public QTableView {
    Q_OBJECT
public:
    GridView(GridModel& model, QWidget* parent);

    // The selection in grid coordinates; a rectangle set makes its top-left cell current.
    GridRect Selection() const;
    void SetSelection(const GridRect& rect);

    // The default column width and row height, the width of the fixed column and the height of
    // the fixed row, in pixels.
    void SetCellSizes(int colWidth, int rowHeight, int borderColWidth, int borderRowHeight);

    // Typing, F2 or a double click starts the in-place editor while editing is on. Switching it
    // off closes an open editor, keeping what was typed.
    void SetInPlaceEditing(bool on);
    // "&", "<" and ">" typed or pasted into the cell editor go in as references.
    void SetTypedTextIsText(bool on);
    // The text in the open in-place editor goes to its cell; the editor stays open.
    void CommitEditor();
    // The same, and the editor closes.
    void CloseEditor();

    // While set, a rectangle that a press, a drag or a shifted key selects grows to the
    // rectangle that `widen` gives for it: the one that no drawn span crosses. The view would
    // otherwise select each cell of it as a range of its own, which a span over thousands of
    // cells makes a stall of minutes.
    void SetSelectionWidening(std::function<GridRect(const GridRect&)> widen);

    void keyboardSearch(const QString& search) override;

signals:
    // A click on the grid, after the view has made the selection that the click makes.
    void GridClicked();
    // A header drag asks for row (column) `from` to end up at `to`, in grid indexes.
    void RowDragged(int from, int to);
    void ColumnDragged(int from, int to);
    // The Delete key on the grid itself, so while no in-place editor has the focus.
    void DeletePressed();
    // A key made grid cell (c, r) the current one.
    void CellReachedByKey(int c, int r);
    // A printable key, F2 or a double click on a cell, which would start the in-place editor
    // were editing on.
    void EditingOffAsked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    // Assistive technology is told of the new current cell only while the grid has the focus.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QModelIndex LeftButtonCell(const QMouseEvent* event) const;
    void EditCurrentOnDoubleClick(const QModelIndex& index);
    void KeepSelectionNonEmpty();
    bool InPlaceEditing() const;
    // Whether the key would start the in-place editor were editing on.
    static bool StartsEditing(const QKeyEvent& event);
    void TakeBackHeaderMove(QHeaderView* header, void (GridView::*dragged)(int, int),
                            int logicalIndex, int oldVisualIndex, int newVisualIndex);

    std::function<GridRect(const GridRect&)> widening_;
    bool takingBackHeaderMove_ = false;
    bool pressed_ = false;              // a left press that a release will make a click
    QPersistentModelIndex pressedCell_; // the cell of the last left press
};

} // namespace cq
