#pragma once

#include "model/CellRecord.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"
#include "model/TableGrid.h"
#include "model/TableListener.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cq {

// Rows or columns: the direction of the grid that an operation works along, with the members
// that belong to it in a rectangle, a cell record, the document, the grid and the listener, so
// that whatever is done to rows and to columns alike is written once for both. `along` indexes
// the rows (columns) that are added, removed or moved; `across` indexes the cells within one of
// them. Only the two instances below exist.
struct Axis {
    bool byColumn;

    // The rows (columns) a rectangle spans, first and last: top and bottom (left and right).
    int GridRect::*first;
    int GridRect::*last;
    // An origin's extent along and across; a covered cell's origin is read through the same
    // fields (see CellRecord).
    std::int32_t BlockSpan::*alongSpan;
    std::int32_t BlockSpan::*acrossSpan;
    std::vector<std::int32_t> TableDocument::*alignments;
    std::vector<std::int32_t> TableDocument::*sources;

    // The grid's own shape changes, which leave every other cell as it is.
    void (TableGrid::*insertLines)(int, int);
    void (TableGrid::*removeLines)(int, int);
    void (TableGrid::*moveLine)(int, int);

    // The listener's calls for the same changes.
    void (TableListener::*aboutToInsert)(int, int);
    void (TableListener::*inserted)(int, int);
    void (TableListener::*aboutToRemove)(int, int);
    void (TableListener::*removed)(int, int);
    void (TableListener::*aboutToMove)(int, int);
    void (TableListener::*moved)(int, int);
    void (TableListener::*alignmentsChanged)(int, int);

    // The lists of one entry per row (column), which travel with it: alignments and sources.
    std::array<std::vector<std::int32_t> TableDocument::*, 2> LineLists() const {
        return {alignments, sources};
    }

    // Grid rows (columns), and cells within one, fixed ones included.
    int Count(const TableGrid& g) const { return byColumn ? g.ColCount() : g.RowCount(); }
    int AcrossCount(const TableGrid& g) const { return byColumn ? g.RowCount() : g.ColCount(); }
    int DataCount(const TableDocument& doc) const { return Count(doc.grid) - 1; }

    // Grid column and row of the cell at (along, across).
    int Col(int along, int across) const { return byColumn ? along : across; }
    int Row(int along, int across) const { return byColumn ? across : along; }

    CellRecord& At(TableGrid& g, int along, int across) const {
        return g.Record(Col(along, across), Row(along, across));
    }
    const CellRecord& At(const TableGrid& g, int along, int across) const {
        return g.Record(Col(along, across), Row(along, across));
    }

    std::int32_t& Along(CellRecord& a) const { return a.span.*alongSpan; }
    std::int32_t Along(const CellRecord& a) const { return a.span.*alongSpan; }
    std::int32_t Across(const CellRecord& a) const { return a.span.*acrossSpan; }

    // Rows (columns) `from` to `to` whole, over the data cells across.
    GridRect Whole(const TableGrid& g, int from, int to) const {
        GridRect rect{1, 1, g.ColCount() - 1, g.RowCount() - 1};
        rect.*first = from;
        rect.*last = to;
        return rect;
    }
};

inline constexpr Axis kRowAxis{
    .byColumn = false,
    .first = &GridRect::top,
    .last = &GridRect::bottom,
    .alongSpan = &BlockSpan::rows,
    .acrossSpan = &BlockSpan::cols,
    .alignments = &TableDocument::rowAlignments,
    .sources = &TableDocument::rowSources,
    .insertLines = &TableGrid::InsertRows,
    .removeLines = &TableGrid::RemoveRows,
    .moveLine = &TableGrid::MoveRow,
    .aboutToInsert = &TableListener::RowsAboutToBeInserted,
    .inserted = &TableListener::RowsInserted,
    .aboutToRemove = &TableListener::RowsAboutToBeRemoved,
    .removed = &TableListener::RowsRemoved,
    .aboutToMove = &TableListener::RowAboutToBeMoved,
    .moved = &TableListener::RowMoved,
    .alignmentsChanged = &TableListener::RowAlignmentsChanged,
};

inline constexpr Axis kColumnAxis{
    .byColumn = true,
    .first = &GridRect::left,
    .last = &GridRect::right,
    .alongSpan = &BlockSpan::cols,
    .acrossSpan = &BlockSpan::rows,
    .alignments = &TableDocument::columnAlignments,
    .sources = &TableDocument::columnSources,
    .insertLines = &TableGrid::InsertColumns,
    .removeLines = &TableGrid::RemoveColumns,
    .moveLine = &TableGrid::MoveColumn,
    .aboutToInsert = &TableListener::ColumnsAboutToBeInserted,
    .inserted = &TableListener::ColumnsInserted,
    .aboutToRemove = &TableListener::ColumnsAboutToBeRemoved,
    .removed = &TableListener::ColumnsRemoved,
    .aboutToMove = &TableListener::ColumnAboutToBeMoved,
    .moved = &TableListener::ColumnMoved,
    .alignmentsChanged = &TableListener::ColumnAlignmentsChanged,
};

inline const Axis& AxisOf(bool byColumn) {
    return byColumn ? kColumnAxis : kRowAxis;
}

} // namespace cq
