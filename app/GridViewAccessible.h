#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>

namespace cq {

class GridView;

// The grid as assistive technology sees it: a table whose children are the corner, the column
// headers, then each row's header and cells, in the order the view's own events number them.
// A child's interface is made when it is first asked for and kept until the grid goes; a child
// stands for a place in the grid, so moves and insertions leave it where it is. Only what has
// the keyboard focus reports it: the grid while it has the focus, with its current cell, and
// nothing of the grid while the focus is elsewhere.
class GridViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridViewAccessible(GridView* view);
    ~GridViewAccessible() override;

    // The factory for QAccessible::installFactory: this interface for a grid view.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The child at grid place (row, column), counted from 0; -1 stands for the header row
    // or column, so (-1, -1) is the corner.
    QAccessibleInterface* Place(int row, int column) const;

private:
    GridView* View() const;

    mutable QHash<QPair<int, int>, QAccessible::Id> places_;
};

// A cell, a header or the corner of the grid, by its place as GridViewAccessible counts them.
class GridPlaceAccessible final : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface {
public:
    GridPlaceAccessible(GridView* view, int row, int column);

    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    int columnExtent() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    int columnIndex() const override;
    int rowExtent() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int rowIndex() const override;
    bool isSelected() const override;
    QAccessibleInterface* table() const override;

    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    bool IsCell() const { return row_ >= 0 && column_ >= 0; }
    QModelIndex Index() const;

    QPointer<GridView> view_;
    int row_;
    int column_;
};

} // namespace cq
