#include "model/RowColumnOperations.h"

#include "model/Axis.h"
#include "model/CellMerge.h"
#include "model/MoveElement.h"
#include "model/TableLimits.h"

#include <algorithm>
#include <vector>

namespace cq {

namespace {

// Each operation is written once over the axis it works along (see Axis), given as a template
// argument so that every member it reaches through the axis is fixed where it is compiled.

// A block's origin by its row (column) and its place across.
struct Origin {
    int along;
    int across;
};

template <const Axis& axis> void AppendUpTo(TableDocument& doc, int count) {
    const int present = axis.Count(doc.grid);
    if (count > present) {
        (doc.grid.*axis.insertLines)(present, count - present);
        for (auto list : axis.LineLists()) {
            (doc.*list).resize(static_cast<std::size_t>(count), 0);
        }
    }
}

template <const Axis& axis> int Append(TableDocument& doc) {
    const int added = axis.Count(doc.grid);
    AppendUpTo<axis>(doc, added + 1);
    return added;
}

template <const Axis& axis> bool CanDeleteLast(const TableDocument& doc) {
    return axis.Count(doc.grid) > 2;
}

template <const Axis& axis>
std::optional<Deleted> DeleteLast(TableDocument& doc, const GridRect& selection) {
    if (!CanDeleteLast<axis>(doc)) {
        return std::nullopt;
    }
    TableGrid& g = doc.grid;
    const int last = axis.Count(g) - 1;
    Deleted result{std::nullopt, selection};
    // A block reaching into the last row ends there, so its first covered cell found there
    // shrinks it by exactly that row; its other cells there are then plain.
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const CellRecord& a = axis.At(g, last, k);
        if (a.merge != MergeRole::covered) {
            continue;
        }
        const int c0 = a.origin.col;
        const int r0 = a.origin.row;
        ShrinkBlock(doc, c0, r0, axis.byColumn);
        if ((axis.byColumn ? c0 : r0) < last) {
            Include(result.shrunk, c0, r0);
        }
    }
    (g.*axis.removeLines)(last, 1);
    for (int GridRect::*edge : {axis.first, axis.last}) {
        result.selection.*edge = std::min(result.selection.*edge, last - 1);
    }
    if (!axis.byColumn) {
        const int dataRows = last - 1;
        doc.footerRows = std::min(doc.footerRows, std::max(0, dataRows - doc.headerRows));
        doc.headerRows = std::min(doc.headerRows, dataRows);
    }
    for (auto list : axis.LineLists()) {
        (doc.*list).pop_back();
    }
    return result;
}

// The origins of the blocks that hold both row (column) `gap` and the one after it, so that
// nothing may be put between them without widening them.
template <const Axis& axis> std::vector<Origin> BlocksOverGap(const TableGrid& g, int gap) {
    std::vector<Origin> origins;
    if (gap < 1 || gap + 1 >= axis.Count(g)) {
        return origins;
    }
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const CellRecord& a = axis.At(g, gap + 1, k);
        if (a.merge == MergeRole::covered && axis.Along(a) <= gap) {
            const Origin o{axis.Along(a), axis.Across(a)};
            origins.push_back(o);
            // The block's first cell across was met first; skip its others.
            k = o.across + axis.Across(axis.At(g, o.along, o.across)) - 1;
        }
    }
    return origins;
}

template <const Axis& axis> GridRect BlockOf(const TableGrid& g, int along, int across) {
    return BlockRect(g, axis.Col(along, across), axis.Row(along, across));
}

template <const Axis& axis> bool MoveInside(const TableGrid& g, int from, int to) {
    const int count = axis.Count(g);
    return from >= 1 && from < count && to >= 1 && to < count;
}

// Every block the row belongs to must lie in that row alone, and the row must not land
// between two rows of one block.
template <const Axis& axis> std::optional<GridRect> BlockCut(const TableGrid& g, int from, int to) {
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const CellRecord& a = axis.At(g, from, k);
        if ((a.merge == MergeRole::origin && axis.Along(a) > 1) ||
            (a.merge == MergeRole::covered && axis.Along(a) != from)) {
            return BlockOf<axis>(g, from, k);
        }
    }
    if (from == to) {
        return std::nullopt;
    }
    // Moving down, the row lands after row `to`; moving up, before it.
    const std::vector<Origin> over = BlocksOverGap<axis>(g, from < to ? to : to - 1);
    if (over.empty()) {
        return std::nullopt;
    }
    return BlockOf<axis>(g, over.front().along, over.front().across);
}

template <const Axis& axis>
std::optional<LineMove> Shift(const TableGrid& g, int first, int last, int step) {
    if (step < 0) {
        return first > 1 ? std::optional(LineMove{first - 1, last}) : std::nullopt;
    }
    return last + 1 < axis.Count(g) ? std::optional(LineMove{last + 1, first}) : std::nullopt;
}

template <const Axis& axis> bool CanMove(const TableDocument& doc, int from, int to) {
    const TableGrid& g = doc.grid;
    return MoveInside<axis>(g, from, to) && !BlockCut<axis>(g, from, to);
}

// Since no block crosses the edges of the rows from `from` to `to` (that is what `CanMove`
// ensures), the covered cells that name an origin among them lie among them too.
template <const Axis& axis> bool Move(TableDocument& doc, int from, int to) {
    if (!CanMove<axis>(doc, from, to)) {
        return false;
    }
    if (from == to) {
        return true;
    }
    TableGrid& g = doc.grid;
    (g.*axis.moveLine)(from, to);
    for (auto list : axis.LineLists()) {
        MoveElement(doc.*list, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    }
    const int step = from < to ? -1 : 1;
    const auto moved = [&](int index) {
        if (index == from) {
            return to;
        }
        return std::min(from, to) <= index && index <= std::max(from, to) ? index + step : index;
    };
    for (int along = std::min(from, to); along <= std::max(from, to); ++along) {
        for (int k = 1; k < axis.AcrossCount(g); ++k) {
            CellRecord& a = axis.At(g, along, k);
            if (a.merge == MergeRole::covered) {
                axis.Along(a) = moved(axis.Along(a));
            }
        }
    }
    return true;
}

// Header rows stay the first rows and footer rows the last: rows put inside or at the outer
// edge of either group join it.
void CountInsertedRows(TableDocument& doc, int dataRowsBefore, int at, int count) {
    if (at <= doc.headerRows) {
        doc.headerRows += count;
    }
    if (doc.footerRows > 0 && at >= dataRowsBefore - doc.footerRows + 2) {
        doc.footerRows += count;
    }
}

// Each count drops by the deleted rows among the rows it counts.
void CountDeletedRows(TableDocument& doc, int dataRowsBefore, int first, int last) {
    const auto among = [&](int groupFirst, int groupLast) {
        return std::max(0, std::min(last, groupLast) - std::max(first, groupFirst) + 1);
    };
    const int header = among(1, doc.headerRows);
    const int footer = among(dataRowsBefore - doc.footerRows + 1, dataRowsBefore);
    doc.headerRows -= header;
    doc.footerRows -= footer;
}

template <const Axis& axis> std::optional<Inserted> Insert(TableDocument& doc, int at, int count) {
    TableGrid& g = doc.grid;
    if (at < 1 || at > axis.Count(g) || count < 1) {
        return std::nullopt;
    }
    const int dataBefore = axis.Count(g) - 1;
    const std::vector<Origin> widened = BlocksOverGap<axis>(g, at - 1);
    (g.*axis.insertLines)(at, count);
    for (auto list : axis.LineLists()) {
        (doc.*list).insert((doc.*list).begin() + at, static_cast<std::size_t>(count), 0);
    }
    // The blocks after the new rows moved along by `count`; their covered cells follow.
    for (int along = at + count; along < axis.Count(g); ++along) {
        for (int k = 1; k < axis.AcrossCount(g); ++k) {
            CellRecord& a = axis.At(g, along, k);
            if (a.merge == MergeRole::covered && axis.Along(a) >= at) {
                axis.Along(a) += count;
            }
        }
    }
    Inserted result{std::nullopt, axis.Whole(g, at, at + count - 1)};
    for (const Origin& o : widened) {
        CellRecord& origin = axis.At(g, o.along, o.across);
        axis.Along(origin) += count;
        const int c0 = axis.Col(o.along, o.across);
        const int r0 = axis.Row(o.along, o.across);
        const int acrossEnd = o.across + axis.Across(origin);
        for (int along = at; along < at + count; ++along) {
            for (int k = o.across; k < acrossEnd; ++k) {
                CellRecord& a = axis.At(g, along, k);
                a.merge = MergeRole::covered;
                a.origin.col = c0;
                a.origin.row = r0;
                g.SetText(axis.Col(along, k), axis.Row(along, k), doc.coveredCellText);
            }
        }
        Include(result.widened, c0, r0);
    }
    if (!axis.byColumn) {
        CountInsertedRows(doc, dataBefore, at, count);
    }
    return result;
}

template <const Axis& axis> bool CanDelete(const TableDocument& doc, const GridRect& selection) {
    const int first = selection.*axis.first;
    const int last = selection.*axis.last;
    const int dataCount = axis.Count(doc.grid) - 1;
    return first >= 1 && first <= last && last <= dataCount && last - first + 1 < dataCount;
}

template <const Axis& axis>
std::optional<Deleted> Delete(TableDocument& doc, const GridRect& selection) {
    if (!CanDelete<axis>(doc, selection)) {
        return std::nullopt;
    }
    TableGrid& g = doc.grid;
    const int first = selection.*axis.first;
    const int last = selection.*axis.last;
    const int removed = last - first + 1;
    const int dataBefore = axis.Count(g) - 1;
    std::optional<GridRect> changed;
    // Every block reaching into the deleted rows is met either at its origin there or, when it
    // begins above them, at its first cell across in row `first`.
    for (int along = first; along <= last; ++along) {
        for (int k = 1; k < axis.AcrossCount(g); ++k) {
            CellRecord& a = axis.At(g, along, k);
            if (a.merge == MergeRole::origin) {
                const int end = along + axis.Along(a) - 1;
                if (end > last) {
                    // The origin goes down to the block's first remaining row, as it stands
                    // after the delete.
                    CellRecord& moved = axis.At(g, last + 1, k);
                    moved = a;
                    axis.Along(moved) = end - last;
                    g.SetText(axis.Col(last + 1, k), axis.Row(last + 1, k),
                              std::string(g.Text(axis.Col(along, k), axis.Row(along, k))));
                    Include(changed, axis.Col(first, k), axis.Row(first, k));
                }
            } else if (a.merge == MergeRole::covered && along == first && axis.Along(a) < first) {
                const Origin o{axis.Along(a), axis.Across(a)};
                CellRecord& origin = axis.At(g, o.along, o.across);
                const int end = o.along + axis.Along(origin) - 1;
                axis.Along(origin) -= std::min(end, last) - first + 1;
                Include(changed, axis.Col(o.along, o.across), axis.Row(o.along, o.across));
                k = o.across + axis.Across(origin) - 1;
            }
        }
    }
    (g.*axis.removeLines)(first, removed);
    for (auto list : axis.LineLists()) {
        (doc.*list).erase((doc.*list).begin() + first, (doc.*list).begin() + last + 1);
    }
    // Covered cells after the deleted rows name origins that moved back by `removed`, or to
    // row `first` when their origin's row went.
    for (int along = first; along < axis.Count(g); ++along) {
        for (int k = 1; k < axis.AcrossCount(g); ++k) {
            CellRecord& a = axis.At(g, along, k);
            if (a.merge == MergeRole::covered && axis.Along(a) >= first) {
                axis.Along(a) = axis.Along(a) > last ? axis.Along(a) - removed : first;
            }
        }
    }
    if (!axis.byColumn) {
        CountDeletedRows(doc, dataBefore, first, last);
    }
    const int at = std::min(first, axis.Count(g) - 1);
    const int across = axis.byColumn ? selection.top : selection.left;
    const GridRect cell{axis.Col(at, across), axis.Row(at, across), axis.Col(at, across),
                        axis.Row(at, across)};
    return Deleted{changed, cell};
}

} // namespace

int AppendRow(TableDocument& doc) {
    return Append<kRowAxis>(doc);
}

int AppendColumn(TableDocument& doc) {
    return Append<kColumnAxis>(doc);
}

void AppendRowsUpTo(TableDocument& doc, int count) {
    AppendUpTo<kRowAxis>(doc, count);
}

void AppendColumnsUpTo(TableDocument& doc, int count) {
    AppendUpTo<kColumnAxis>(doc, count);
}

bool CanDeleteLastRow(const TableDocument& doc) {
    return CanDeleteLast<kRowAxis>(doc);
}

bool CanDeleteLastColumn(const TableDocument& doc) {
    return CanDeleteLast<kColumnAxis>(doc);
}

std::optional<Deleted> DeleteLastRow(TableDocument& doc, const GridRect& selection) {
    return DeleteLast<kRowAxis>(doc, selection);
}

std::optional<Deleted> DeleteLastColumn(TableDocument& doc, const GridRect& selection) {
    return DeleteLast<kColumnAxis>(doc, selection);
}

void ShrinkBlock(TableDocument& doc, int c0, int r0, bool byColumn) {
    const Axis& axis = AxisOf(byColumn);
    TableGrid& g = doc.grid;
    CellRecord& origin = g.Record(c0, r0);
    const int along0 = byColumn ? c0 : r0;
    const int across0 = byColumn ? r0 : c0;
    const int last = along0 + axis.Along(origin) - 1;
    const int acrossEnd = across0 + axis.Across(origin);
    for (int k = across0; k < acrossEnd; ++k) {
        axis.At(g, last, k).merge = MergeRole::plain;
    }
    axis.Along(origin) -= 1;
}

std::optional<Inserted> InsertRows(TableDocument& doc, int at, int count) {
    return Insert<kRowAxis>(doc, at, count);
}

std::optional<Inserted> InsertColumns(TableDocument& doc, int at, int count) {
    return Insert<kColumnAxis>(doc, at, count);
}

bool CanInsertRows(const TableDocument& doc, int count) {
    return doc.DataRowCount() + count <= kMaxDataRows;
}

bool CanInsertColumns(const TableDocument& doc, int count) {
    return doc.DataColCount() + count <= kMaxDataColumns;
}

bool CanDeleteRows(const TableDocument& doc, const GridRect& selection) {
    return CanDelete<kRowAxis>(doc, selection);
}

bool CanDeleteColumns(const TableDocument& doc, const GridRect& selection) {
    return CanDelete<kColumnAxis>(doc, selection);
}

std::optional<Deleted> DeleteRows(TableDocument& doc, const GridRect& selection) {
    return Delete<kRowAxis>(doc, selection);
}

std::optional<Deleted> DeleteColumns(TableDocument& doc, const GridRect& selection) {
    return Delete<kColumnAxis>(doc, selection);
}

bool CanMoveRow(const TableDocument& doc, int from, int to) {
    return CanMove<kRowAxis>(doc, from, to);
}

bool CanMoveColumn(const TableDocument& doc, int from, int to) {
    return CanMove<kColumnAxis>(doc, from, to);
}

bool MoveRow(TableDocument& doc, int from, int to) {
    return Move<kRowAxis>(doc, from, to);
}

bool MoveColumn(TableDocument& doc, int from, int to) {
    return Move<kColumnAxis>(doc, from, to);
}

std::optional<LineMove> RowShift(const TableDocument& doc, int first, int last, int step) {
    return Shift<kRowAxis>(doc.grid, first, last, step);
}

std::optional<LineMove> ColumnShift(const TableDocument& doc, int first, int last, int step) {
    return Shift<kColumnAxis>(doc.grid, first, last, step);
}

std::optional<GridRect> BlockCutByRowMove(const TableDocument& doc, int from, int to) {
    if (!MoveInside<kRowAxis>(doc.grid, from, to)) {
        return std::nullopt;
    }
    return BlockCut<kRowAxis>(doc.grid, from, to);
}

std::optional<GridRect> BlockCutByColumnMove(const TableDocument& doc, int from, int to) {
    if (!MoveInside<kColumnAxis>(doc.grid, from, to)) {
        return std::nullopt;
    }
    return BlockCut<kColumnAxis>(doc.grid, from, to);
}

} // namespace cq
