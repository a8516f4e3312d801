#pragma once

#include "model/GridRect.h"
#include "model/RowColumnOperations.h"
#include "model/TableDocument.h"

#include <QAbstractTableModel>

namespace cq {

// The grid's view of the table document: model index (r - 1, c - 1) is grid cell (c, r).
// Texts are converted on demand; no item exists per cell. Changes made to the document from
// outside are announced through the ranged notifications below, never a whole reset.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(TableDocument& doc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The texts or records of these grid cells changed.
    void CellsChanged(const GridRect& rect);

    // The grid took a new shape before the view showed it (start-up only).
    void ShapeReset();

    // The table operations that change the grid's shape, each run inside the notifications
    // of the rows or columns it inserts, removes or moves, and returning what the operation
    // returns. Cells whose records a delete changed are announced as changed.
    int AppendRow();
    int AppendColumn();
    std::optional<Deleted> DeleteLastRow(const GridRect& selection);
    std::optional<Deleted> DeleteLastColumn(const GridRect& selection);
    bool MoveRow(int from, int to);
    bool MoveColumn(int from, int to);

private:
    TableDocument& doc_;
};

} // namespace cq
