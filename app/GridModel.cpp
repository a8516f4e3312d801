#include "app/GridModel.h"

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
    const std::string& text = doc_.SGTable.Cells(index.column() + 1, index.row() + 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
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
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::CellsChanged(const GridRect& rect) {
    emit dataChanged(index(rect.Top - 1, rect.Left - 1), index(rect.Bottom - 1, rect.Right - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::ShapeReset() {
    beginResetModel();
    endResetModel();
}

} // namespace cq
