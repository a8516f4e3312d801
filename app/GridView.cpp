#include "app/GridView.h"

#include "app/CellEditor.h"
#include "app/GridModel.h"
#include "app/GridViewAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <utility>

namespace cq {

namespace {

// The in-place editing option: typing, F2 or a double click starts the editor.
constexpr QAbstractItemView::EditTriggers kInPlaceEditing = QAbstractItemView::AnyKeyPressed |
                                                            QAbstractItemView::EditKeyPressed |
                                                            QAbstractItemView::DoubleClicked;

} // namespace

GridView::GridView(GridModel& model, QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("grid"));
    static const bool accessible = (QAccessible::installFactory(GridViewAccessible::Create), true);
    Q_UNUSED(accessible);
    setModel(&model);
    setItemDelegate(new CellEditorDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setMinimumSectionSize(1);
    columns->setSectionsMovable(true);
    columns->setHighlightSections(false);

    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setSectionsMovable(true);
    rows->setHighlightSections(false);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GridView::KeepSelectionNonEmpty);
    // A selection that a move split becomes the one rectangle around its parts.
    connect(&model, &QAbstractItemModel::rowsMoved, this, [this] { SetSelection(Selection()); });
    connect(&model, &QAbstractItemModel::columnsMoved, this, [this] { SetSelection(Selection()); });
    connect(this, &QTableView::doubleClicked, this, &GridView::EditCurrentOnDoubleClick);
    auto* deleteKey = new QAction(this);
    deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &GridView::DeletePressed);
    connect(rows, &QHeaderView::sectionClicked, this, &GridView::GridClicked);
    connect(columns, &QHeaderView::sectionClicked, this, &GridView::GridClicked);
    connect(rows, &QHeaderView::sectionMoved, this, [this, rows](int logical, int from, int to) {
        TakeBackHeaderMove(rows, &GridView::RowDragged, logical, from, to);
    });
    connect(columns, &QHeaderView::sectionMoved, this,
            [this, columns](int logical, int from, int to) {
                TakeBackHeaderMove(columns, &GridView::ColumnDragged, logical, from, to);
            });
}

GridRect GridView::Selection() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        const int c = current.isValid() ? current.column() + 1 : 1;
        const int r = current.isValid() ? current.row() + 1 : 1;
        return GridRect{c, r, c, r};
    }
    GridRect rect{selection.front().left() + 1, selection.front().top() + 1,
                  selection.front().right() + 1, selection.front().bottom() + 1};
    for (const QItemSelectionRange& range : selection) {
        rect.left = std::min(rect.left, range.left() + 1);
        rect.top = std::min(rect.top, range.top() + 1);
        rect.right = std::max(rect.right, range.right() + 1);
        rect.bottom = std::max(rect.bottom, range.bottom() + 1);
    }
    return rect;
}

void GridView::SetSelection(const GridRect& rect) {
    const QModelIndex topLeft = model()->index(rect.top - 1, rect.left - 1);
    const QModelIndex bottomRight = model()->index(rect.bottom - 1, rect.right - 1);
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

// An empty selection becomes the current cell.
void GridView::KeepSelectionNonEmpty() {
    if (!selectionModel()->hasSelection() && model()->rowCount() > 0) {
        SetSelection(Selection());
    }
}

void GridView::SetCellSizes(int colWidth, int rowHeight, int borderColWidth, int borderRowHeight) {
    horizontalHeader()->setDefaultSectionSize(colWidth);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setFixedWidth(borderColWidth);
    horizontalHeader()->setFixedHeight(borderRowHeight);
}

void GridView::SetSelectionWidening(std::function<GridRect(const GridRect&)> widen) {
    widening_ = std::move(widen);
}

// The view finds the cells at the rectangle's corners; a cell of a span is its top-left one.
void GridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!widening_) {
        QTableView::setSelection(rect, command);
        return;
    }
    const QModelIndex a =
        indexAt(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())));
    const QModelIndex b =
        indexAt(QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
    if (!a.isValid() || !b.isValid()) {
        return;
    }
    const GridRect cells =
        widening_(GridRect{std::min(a.column(), b.column()) + 1, std::min(a.row(), b.row()) + 1,
                           std::max(a.column(), b.column()) + 1, std::max(a.row(), b.row()) + 1});
    selectionModel()->select(QItemSelection(model()->index(cells.top - 1, cells.left - 1),
                                            model()->index(cells.bottom - 1, cells.right - 1)),
                             command);
}

void GridView::SetTypedTextIsText(bool on) {
    static_cast<CellEditorDelegate*>(itemDelegate())->SetTypedTextIsText(on);
}

void GridView::SetInPlaceEditing(bool on) {
    const EditTriggers triggers = editTriggers();
    setEditTriggers(on ? triggers | kInPlaceEditing : triggers & ~kInPlaceEditing);
    if (!on) {
        CloseEditor();
    }
}

void GridView::CommitEditor() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        emit itemDelegate()->commitData(editor);
    }
}

void GridView::CloseEditor() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        emit itemDelegate()->commitData(editor);
        emit itemDelegate()->closeEditor(editor);
    }
}

QModelIndex GridView::LeftButtonCell(const QMouseEvent* event) const {
    return event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
}

// A click on the grid is a left press on a cell and its release on a cell, the press and the
// release on different cells too (a drag that selected a range). The second press of a double
// click starts no click unless it lands on another cell, where the view takes it as a press.
void GridView::mousePressEvent(QMouseEvent* event) {
    pressedCell_ = LeftButtonCell(event);
    pressed_ = pressedCell_.isValid();
    QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex cell = LeftButtonCell(event);
    pressed_ = cell.isValid() && cell != pressedCell_;
    pressedCell_ = pressed_ ? cell : QModelIndex();
    QTableView::mouseDoubleClickEvent(event);
}

// The view may complete the selection on the release; the click follows it.
void GridView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = std::exchange(pressed_, false) && LeftButtonCell(event).isValid();
    QTableView::mouseReleaseEvent(event);
    if (click) {
        emit GridClicked();
    }
}

void GridView::keyboardSearch(const QString&) {}

bool GridView::InPlaceEditing() const {
    return editTriggers().testFlag(QAbstractItemView::DoubleClicked);
}

// A printable text typed without Ctrl, Alt or Meta, or F2 alone.
bool GridView::StartsEditing(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier) {
        return false;
    }
    if (event.key() == Qt::Key_F2) {
        return event.modifiers() == Qt::NoModifier;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The view would copy the current cell's text.
void GridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    if (!InPlaceEditing() && StartsEditing(*event)) {
        emit EditingOffAsked();
        return;
    }
    const QPersistentModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex reached = currentIndex();
    if (reached.isValid() && reached != before) {
        emit CellReachedByKey(reached.column() + 1, reached.row() + 1);
    }
}

// A double click edits the current cell. On a covered cell the click before it has made the
// block's origin current, so the editor opens there instead of on the clicked cell.
void GridView::EditCurrentOnDoubleClick(const QModelIndex& index) {
    if (!InPlaceEditing()) {
        emit EditingOffAsked();
        return;
    }
    const QModelIndex current = currentIndex();
    if (index != current) {
        edit(current);
    }
}

// A header drag moves the section in the header only. The move is taken back there and asked
// of the table instead, which the view then follows; a refused move leaves everything as it was.
void GridView::TakeBackHeaderMove(QHeaderView* header, void (GridView::*dragged)(int, int),
                                  int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    if (takingBackHeaderMove_) {
        return;
    }
    {
        const QScopedValueRollback takingBack(takingBackHeaderMove_, true);
        header->moveSection(newVisualIndex, oldVisualIndex);
    }
    emit(this->*dragged)(logicalIndex + 1, newVisualIndex + 1);
}

// The table view announces every new current cell as the focus, also while a dialog moves it.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        QTableView::currentChanged(current, previous);
    } else {
        QAbstractItemView::currentChanged(current, previous);
    }
}

} // namespace cq
