#include "app/GridModel.h"

#include "app/QtText.h"

namespace cq {

GridModel::GridModel(TableDocument& doc, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : doc_.DataRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : doc_.DataColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return FromUtf8(doc_.SGTable.Cells(index.column() + 1, index.row() + 1));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // An editor opened before its cell was joined into a block must not write there.
    if (!index.isValid() || role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable)) {
        return false;
    }
    doc_.SGTable.SetCells(index.column() + 1, index.row() + 1, value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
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
    const TCellAttribute& a = doc_.SGTable.Objects(index.column() + 1, index.row() + 1);
    const Qt::ItemFlags editable = a.SpanKind == skCovered ? Qt::NoItemFlags : Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | editable;
}

void GridModel::CellsChanged(const GridRect& rect) {
    emit dataChanged(index(rect.Top - 1, rect.Left - 1), index(rect.Bottom - 1, rect.Right - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::ShapeReset() {
    beginResetModel();
    endResetModel();
}

int GridModel::AppendRow() {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    const int appended = cq::AppendRow(doc_);
    endInsertRows();
    return appended;
}

int GridModel::AppendColumn() {
    const int column = columnCount();
    beginInsertColumns({}, column, column);
    const int appended = cq::AppendColumn(doc_);
    endInsertColumns();
    return appended;
}

std::optional<Deleted> GridModel::DeleteLastRow(const GridRect& selection) {
    if (!CanDeleteLastRow(doc_)) {
        return std::nullopt;
    }
    const int row = rowCount() - 1;
    beginRemoveRows({}, row, row);
    std::optional<Deleted> deleted = cq::DeleteLastRow(doc_, selection);
    endRemoveRows();
    if (deleted->shrunk) {
        CellsChanged(*deleted->shrunk);
    }
    return deleted;
}

std::optional<Deleted> GridModel::DeleteLastColumn(const GridRect& selection) {
    if (!CanDeleteLastColumn(doc_)) {
        return std::nullopt;
    }
    const int column = columnCount() - 1;
    beginRemoveColumns({}, column, column);
    std::optional<Deleted> deleted = cq::DeleteLastColumn(doc_, selection);
    endRemoveColumns();
    if (deleted->shrunk) {
        CellsChanged(*deleted->shrunk);
    }
    return deleted;
}

// Qt names the destination as the row the moved one goes before, counted before the move.
bool GridModel::MoveRow(int from, int to) {
    if (from == to || !CanMoveRow(doc_, from, to)) {
        return false;
    }
    beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    cq::MoveRow(doc_, from, to);
    endMoveRows();
    return true;
}

bool GridModel::MoveColumn(int from, int to) {
    if (from == to || !CanMoveColumn(doc_, from, to)) {
        return false;
    }
    beginMoveColumns({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    cq::MoveColumn(doc_, from, to);
    endMoveColumns();
    return true;
}

} // namespace cq
