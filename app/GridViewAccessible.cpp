/*
 * Presents the grid to assistive technology as a table of places, counted from 0, with -1 for the
 * header row or column. The table numbers its places row by row, and Place hands out one object
 * for each, made on first request and kept by its id in places_ until modelChange or the
 * destructor drops it. A place object stores no text or state: it asks the view, its model, its
 * headers and its selection each time. Those answers need isValid first, since the view may be
 * gone or the table may have shrunk.
 */
#include "app/GridViewAccessible.h"

#include "app/GridView.h"

#include <QHeaderView>
#include <QWindow>

namespace cq {
namespace {

// A header's text for assistive technology: its accessible text, else what it shows.
QString HeaderText(const QAbstractItemModel* model, int section, Qt::Orientation orientation) {
    const QString text = model->headerData(section, orientation, Qt::AccessibleTextRole).toString();
    return text.isEmpty() ? model->headerData(section, orientation).toString() : text;
}

// `rect` is in the widget's own coordinates, while accessibility works in screen coordinates. The
// rectangle moves by the screen position of the widget's top-left corner and keeps its size.
QRect OnScreen(const QWidget* widget, const QRect& rect) {
    return rect.translated(widget->mapToGlobal(QPoint(0, 0)));
}

} // namespace

GridViewAccessible::GridViewAccessible(GridView* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

GridViewAccessible::~GridViewAccessible() {
    // Place registered these interfaces with Qt, so they are destroyed by id, which also takes
    // them out of Qt's cache. No QObject stands behind them whose end would do it.
    for (const QAccessible::Id id : std::as_const(places_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* GridViewAccessible::Create(const QString&, QObject* object) {
    auto* view = qobject_cast<GridView*>(object);
    // Null for an object that is not a GridView lets Qt go on to another factory.
    return view ? new GridViewAccessible(view) : nullptr;
}

GridView* GridViewAccessible::View() const {
    return static_cast<GridView*>(widget());
}

void* GridViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // Each base class has its own address within the object, so the cast to the table
        // interface has to come before the pointer becomes a void*.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Every place, the headers' included: (rows + 1) x (columns + 1).
int GridViewAccessible::childCount() const {
    return (rowCount() + 1) * (columnCount() + 1);
}

QAccessibleInterface* GridViewAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // With 3 columns a line is 4 places wide: index 0 gives the corner (-1, -1), and index 6 gives
    // 6 / 4 - 1 = 0 and 6 % 4 - 1 = 1, the cell (0, 1).
    const int width = columnCount() + 1;
    return Place(index / width - 1, index % width - 1);
}

QAccessibleInterface* GridViewAccessible::Place(int row, int column) const {
    if (row < -1 || row >= rowCount() || column < -1 || column >= columnCount()) {
        return nullptr;
    }
    const QPair<int, int> place(row, column);
    if (const auto found = places_.constFind(place); found != places_.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* iface = new GridPlaceAccessible(View(), row, column);
    // Registering gives the object the id that later calls look it up by. The method is const, so
    // places_ is mutable.
    places_.insert(place, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int GridViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* place = dynamic_cast<const GridPlaceAccessible*>(child);
    // A place of another grid has another parent and is no child here.
    if (!place || place->parent() != this) {
        return -1;
    }
    // The reverse of child(): with 3 columns, cell (0, 1) gives 1 * 4 + 1 + 1 = 6.
    return (place->Row() + 1) * (columnCount() + 1) + place->Column() + 1;
}

QAccessibleInterface* GridViewAccessible::childAt(int x, int y) const {
    const QWidget* viewport = View()->viewport();
    const QModelIndex index = View()->indexAt(viewport->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? Place(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* GridViewAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) {
        return nullptr;
    }
    return Place(current.row(), current.column());
}

QAccessibleInterface* GridViewAccessible::cellAt(int row, int column) const {
    // Place also accepts -1 for the headers, but a table's cells are data cells, so negatives stop
    // here. Place checks the upper bounds.
    return row >= 0 && column >= 0 ? Place(row, column) : nullptr;
}

QAccessibleInterface* GridViewAccessible::caption() const {
    // No child stands for the caption; MainWindow gives its text to the grid as the accessible
    // name.
    return nullptr;
}

QAccessibleInterface* GridViewAccessible::summary() const {
    return nullptr;
}

QString GridViewAccessible::columnDescription(int column) const {
    return HeaderText(View()->model(), column, Qt::Horizontal);
}

QString GridViewAccessible::rowDescription(int row) const {
    return HeaderText(View()->model(), row, Qt::Vertical);
}

int GridViewAccessible::columnCount() const {
    return View()->model()->columnCount();
}

int GridViewAccessible::rowCount() const {
    return View()->model()->rowCount();
}

int GridViewAccessible::selectedCellCount() const {
    return static_cast<int>(View()->selectionModel()->selectedIndexes().size());
}

int GridViewAccessible::selectedColumnCount() const {
    // Qt counts a column here only when every row of it is selected: in a grid of 3 rows, a
    // selection of rows 0 and 1 counts no column.
    return static_cast<int>(View()->selectionModel()->selectedColumns().size());
}

int GridViewAccessible::selectedRowCount() const {
    return static_cast<int>(View()->selectionModel()->selectedRows().size());
}

QList<QAccessibleInterface*> GridViewAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : View()->selectionModel()->selectedIndexes()) {
        cells.append(Place(index.row(), index.column()));
    }
    return cells;
}

QList<int> GridViewAccessible::selectedColumns() const {
    QList<int> columns;
    for (const QModelIndex& index : View()->selectionModel()->selectedColumns()) {
        columns.append(index.column());
    }
    return columns;
}

QList<int> GridViewAccessible::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : View()->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    return rows;
}

bool GridViewAccessible::isColumnSelected(int column) const {
    return View()->selectionModel()->isColumnSelected(column, QModelIndex());
}

bool GridViewAccessible::isRowSelected(int row) const {
    return View()->selectionModel()->isRowSelected(row, QModelIndex());
}

// The grid's selection is one rectangle: selecting a line selects it alone.
bool GridViewAccessible::selectRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // GridRect counts from 1 and goes left, top, right, bottom. Row 0 of a grid with 4 columns
    // becomes {1, 1, 4, 1}.
    View()->SetSelection(GridRect{1, row + 1, columnCount(), row + 1});
    return true;
}

bool GridViewAccessible::selectColumn(int column) {
    if (column < 0 || column >= columnCount()) {
        return false;
    }
    View()->SetSelection(GridRect{column + 1, 1, column + 1, rowCount()});
    return true;
}

// The selection is never empty, so there is nothing to take out of it.
bool GridViewAccessible::unselectRow(int) {
    return false;
}

bool GridViewAccessible::unselectColumn(int) {
    return false;
}

// A place stays where it is; those that the table no longer reaches go.
void GridViewAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // The event's details are not needed: each kept place is compared with the table's present
    // size. When 3 rows become 2, places in row 2 go, while header places at -1 pass the row test.
    // The id is released before erase, which returns the next entry, so the loop steps forward by
    // itself in the other case only.
    for (auto it = places_.begin(); it != places_.end();) {
        if (it.key().first >= rowCount() || it.key().second >= columnCount()) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = places_.erase(it);
        } else {
            ++it;
        }
    }
}

GridPlaceAccessible::GridPlaceAccessible(GridView* view, int row, int column)
    : view_(view), row_(row), column_(column) {}

void* GridPlaceAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Headers and the corner do not offer the cell interface.
    if (type == QAccessible::TableCellInterface && IsCell()) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool GridPlaceAccessible::isValid() const {
    // view_ turns null when the view is destroyed, so it is tested before the model is reached.
    // The -1 of a header passes its comparison.
    return view_ && row_ < view_->model()->rowCount() && column_ < view_->model()->columnCount();
}

QModelIndex GridPlaceAccessible::Index() const {
    // Needs a live view, so callers check isValid first.
    return view_->model()->index(row_, column_);
}

QObject* GridPlaceAccessible::object() const {
    return nullptr;
}

QWindow* GridPlaceAccessible::window() const {
    // With no QObject behind a place, Qt cannot find the window itself. The handle is null until
    // the top-level widget has a native window.
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridPlaceAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(view_);
}

QAccessibleInterface* GridPlaceAccessible::child(int) const {
    return nullptr;
}

int GridPlaceAccessible::childCount() const {
    return 0;
}

int GridPlaceAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* GridPlaceAccessible::childAt(int, int) const {
    return nullptr;
}

QString GridPlaceAccessible::text(QAccessible::Text t) const {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description)) {
        return {};
    }
    const QAbstractItemModel* model = view_->model();
    if (!IsCell()) {
        // Outside the cells at least one of the two is -1, so they are equal only at the corner,
        // which has no name. Headers have a name but no description.
        if (row_ == column_ || t != QAccessible::Name) {
            return {};
        }
        return row_ < 0 ? HeaderText(model, column_, Qt::Horizontal)
                        : HeaderText(model, row_, Qt::Vertical);
    }
    if (t == QAccessible::Description) {
        return model->data(Index(), Qt::AccessibleDescriptionRole).toString();
    }
    const QString text = model->data(Index(), Qt::AccessibleTextRole).toString();
    return text.isEmpty() ? model->data(Index()).toString() : text;
}

// The grid's cells are edited through its commands, not from outside.
void GridPlaceAccessible::setText(QAccessible::Text, const QString&) {}

QRect GridPlaceAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    if (IsCell()) {
        const QRect box = view_->visualRect(Index());
        // An index without a rectangle keeps its null one, which state() then takes as invisible.
        return box.isNull() ? box : OnScreen(view_->viewport(), box);
    }
    const QHeaderView* columns = view_->horizontalHeader();
    const QHeaderView* rows = view_->verticalHeader();
    if (row_ < 0 && column_ < 0) {
        return OnScreen(view_, QRect(rows->x(), columns->y(), rows->width(), columns->height()));
    }
    if (row_ < 0) {
        // The section's viewport position allows for scrolling, so the rectangle follows the
        // header as it scrolls.
        return OnScreen(columns, QRect(columns->sectionViewportPosition(column_), 0,
                                       columns->sectionSize(column_), columns->height()));
    }
    return OnScreen(rows, QRect(0, rows->sectionViewportPosition(row_), rows->width(),
                                rows->sectionSize(row_)));
}

QAccessible::Role GridPlaceAccessible::role() const {
    if (IsCell()) {
        return QAccessible::Cell;
    }
    if (row_ == column_) {
        return QAccessible::Pane;
    }
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State GridPlaceAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    if (!IsCell()) {
        const QHeaderView* header = row_ < 0 ? view_->horizontalHeader() : view_->verticalHeader();
        state.invisible = !header->isVisible();
        return state;
    }
    const QModelIndex index = Index();
    // Both rectangles are in screen coordinates. A cell scrolled out of the view does not meet the
    // view's rectangle and so counts as invisible.
    state.invisible = !OnScreen(view_, view_->rect()).intersects(rect());
    state.selectable = true;
    state.focusable = true;
    state.selected = view_->selectionModel()->isSelected(index);
    state.focused = view_->hasFocus() && view_->currentIndex() == index;
    return state;
}

int GridPlaceAccessible::columnExtent() const {
    return 1;
}

int GridPlaceAccessible::rowExtent() const {
    return 1;
}

QList<QAccessibleInterface*> GridPlaceAccessible::columnHeaderCells() const {
    if (!isValid()) {
        return {};
    }
    // The cast relies on GridViewAccessible::Create being the factory that made the view's
    // interface; a parent of another class would break it.
    return {static_cast<GridViewAccessible*>(parent())->Place(-1, column_)};
}

QList<QAccessibleInterface*> GridPlaceAccessible::rowHeaderCells() const {
    if (!isValid()) {
        return {};
    }
    return {static_cast<GridViewAccessible*>(parent())->Place(row_, -1)};
}

int GridPlaceAccessible::columnIndex() const {
    return column_;
}

int GridPlaceAccessible::rowIndex() const {
    return row_;
}

bool GridPlaceAccessible::isSelected() const {
    return isValid() && view_->selectionModel()->isSelected(Index());
}

QAccessibleInterface* GridPlaceAccessible::table() const {
    return parent();
}

} // namespace cq
