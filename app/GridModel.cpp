#include "app/GridModel.h"

#include "app/QtText.h"

namespace cq {

namespace {

// Qt names a move's destination as the row (column) the moved one goes before, counted before
// the move; the editor names the index it ends up at.
int Destination(int from, int to) {
    return to > from ? to : to - 1;
}

} // namespace

GridModel::GridModel(TableEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
    editor_.AddListener(*this);
}

GridModel::~GridModel() {
    editor_.RemoveListener(*this);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : doc().DataRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : doc().DataColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return FromUtf8(doc().SGTable.Cells(index.column() + 1, index.row() + 1));
}

// An editor opened before its cell was joined into a block writes nothing there: the editor
// refuses covered cells.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const EditUnit unit(editor_, "入力");
    return editor_.SetCellText(index.column() + 1, index.row() + 1, value.toString().toStdString());
}

QVariant GridModel::headerData(int, Qt::Orientation, int role) const {
    // The fixed row and column carry no text.
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // A covered cell's text is the connection text; the block's text is edited in its origin.
    const TCellAttribute& a = doc().SGTable.Objects(index.column() + 1, index.row() + 1);
    const Qt::ItemFlags editable = a.SpanKind == skCovered ? Qt::NoItemFlags : Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | editable;
}

void GridModel::RowsAboutToBeInserted(int first, int last) {
    beginInsertRows({}, first - 1, last - 1);
}

void GridModel::RowsInserted(int, int) {
    endInsertRows();
}

void GridModel::RowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows({}, first - 1, last - 1);
}

void GridModel::RowsRemoved(int, int) {
    endRemoveRows();
}

void GridModel::ColumnsAboutToBeInserted(int first, int last) {
    beginInsertColumns({}, first - 1, last - 1);
}

void GridModel::ColumnsInserted(int, int) {
    endInsertColumns();
}

void GridModel::ColumnsAboutToBeRemoved(int first, int last) {
    beginRemoveColumns({}, first - 1, last - 1);
}

void GridModel::ColumnsRemoved(int, int) {
    endRemoveColumns();
}

void GridModel::RowAboutToBeMoved(int from, int to) {
    beginMoveRows({}, from - 1, from - 1, {}, Destination(from, to));
}

void GridModel::RowMoved(int, int) {
    endMoveRows();
}

void GridModel::ColumnAboutToBeMoved(int from, int to) {
    beginMoveColumns({}, from - 1, from - 1, {}, Destination(from, to));
}

void GridModel::ColumnMoved(int, int) {
    endMoveColumns();
}

void GridModel::CellsChanged(const GridRect& cells) {
    emit dataChanged(index(cells.Top - 1, cells.Left - 1), index(cells.Bottom - 1, cells.Right - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::AboutToReset() {
    beginResetModel();
}

void GridModel::Reset() {
    endResetModel();
}

} // namespace cq
