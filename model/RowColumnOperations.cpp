#include "model/RowColumnOperations.h"

#include "model/CellMerge.h"
#include "model/MoveElement.h"
#include "model/TableLimits.h"

#include <algorithm>
#include <vector>

namespace cq {

namespace {

// One direction of the grid, so that each operation is written once for rows and columns.
// `along` indexes the rows (columns) that are added, removed or moved; `across` indexes the
// cells within one of them.
struct Axis {
    bool byColumn;

    int Count(const TableGrid& g) const { return byColumn ? g.ColCount() : g.RowCount(); }
    int AcrossCount(const TableGrid& g) const { return byColumn ? g.RowCount() : g.ColCount(); }

    CellRecord& At(TableGrid& g, int along, int across) const {
        return byColumn ? g.Record(along, across) : g.Record(across, along);
    }
    const CellRecord& At(const TableGrid& g, int along, int across) const {
        return byColumn ? g.Record(along, across) : g.Record(across, along);
    }

    // The span field in this direction: an origin's extent, a covered cell's origin index.
    std::int32_t& Along(CellRecord& a) const { return byColumn ? a.span.cols : a.span.rows; }
    std::int32_t Along(const CellRecord& a) const { return byColumn ? a.span.cols : a.span.rows; }
    std::int32_t Across(const CellRecord& a) const { return byColumn ? a.span.rows : a.span.cols; }

    std::vector<std::int32_t>& List(TableDocument& doc) const {
        return byColumn ? doc.columnAlignments : doc.rowAlignments;
    }

    // Grid column and row of the cell at (along, across).
    int Col(int along, int across) const { return byColumn ? along : across; }
    int Row(int along, int across) const { return byColumn ? across : along; }

    // The rows (columns) a selection spans.
    int First(const GridRect& rect) const { return byColumn ? rect.left : rect.top; }
    int Last(const GridRect& rect) const { return byColumn ? rect.right : rect.bottom; }

    // Rows (columns) `first` to `last` whole.
    GridRect Whole(const TableGrid& g, int first, int last) const {
        const int end = AcrossCount(g) - 1;
        return byColumn ? GridRect{first, 1, last, end} : GridRect{1, first, end, last};
    }

    void Insert(TableGrid& g, int at, int count) const {
        byColumn ? g.InsertColumns(at, count) : g.InsertRows(at, count);
    }
    void Remove(TableGrid& g, int first, int count) const {
        byColumn ? g.RemoveColumns(first, count) : g.RemoveRows(first, count);
    }
};

// A block's origin by its row (column) and its place across.
struct Origin {
    int along;
    int across;
};

void AppendUpTo(TableDocument& doc, Axis axis, int count) {
    const int present = axis.Count(doc.grid);
    if (count > present) {
        axis.Insert(doc.grid, present, count - present);
        axis.List(doc).resize(static_cast<std::size_t>(count), 0);
    }
}

int Append(TableDocument& doc, Axis axis) {
    const int added = axis.Count(doc.grid);
    AppendUpTo(doc, axis, added + 1);
    return added;
}

bool CanDeleteLast(const TableDocument& doc, Axis axis) {
    return axis.Count(doc.grid) > 2;
}

std::optional<Deleted> DeleteLast(TableDocument& doc, Axis axis, const GridRect& selection) {
    if (!CanDeleteLast(doc, axis)) {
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
    if (axis.byColumn) {
        g.RemoveLastColumn();
        result.selection.left = std::min(result.selection.left, last - 1);
        result.selection.right = std::min(result.selection.right, last - 1);
    } else {
        g.RemoveLastRow();
        result.selection.top = std::min(result.selection.top, last - 1);
        result.selection.bottom = std::min(result.selection.bottom, last - 1);
        const int dataRows = last - 1;
        doc.footerRows = std::min(doc.footerRows, std::max(0, dataRows - doc.headerRows));
        doc.headerRows = std::min(doc.headerRows, dataRows);
    }
    axis.List(doc).pop_back();
    return result;
}

// The origins of the blocks that hold both row (column) `gap` and the one after it, so that
// nothing may be put between them without widening them.
std::vector<Origin> BlocksOverGap(const TableGrid& g, Axis axis, int gap) {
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

GridRect BlockOf(const TableGrid& g, Axis axis, int along, int across) {
    return BlockRect(g, axis.Col(along, across), axis.Row(along, across));
}

bool MoveInside(const TableGrid& g, Axis axis, int from, int to) {
    const int count = axis.Count(g);
    return from >= 1 && from < count && to >= 1 && to < count;
}

// Every block the row belongs to must lie in that row alone, and the row must not land
// between two rows of one block.
std::optional<GridRect> BlockCut(const TableGrid& g, Axis axis, int from, int to) {
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const CellRecord& a = axis.At(g, from, k);
        if ((a.merge == MergeRole::origin && axis.Along(a) > 1) ||
            (a.merge == MergeRole::covered && axis.Along(a) != from)) {
            return BlockOf(g, axis, from, k);
        }
    }
    if (from == to) {
        return std::nullopt;
    }
    // Moving down, the row lands after row `to`; moving up, before it.
    const std::vector<Origin> over = BlocksOverGap(g, axis, from < to ? to : to - 1);
    if (over.empty()) {
        return std::nullopt;
    }
    return BlockOf(g, axis, over.front().along, over.front().across);
}

bool CanMove(const TableDocument& doc, Axis axis, int from, int to) {
    const TableGrid& g = doc.grid;
    return MoveInside(g, axis, from, to) && !BlockCut(g, axis, from, to);
}

// Since no block crosses the edges of the rows from `from` to `to` (that is what `CanMove`
// ensures), the covered cells that name an origin among them lie among them too.
bool Move(TableDocument& doc, Axis axis, int from, int to) {
    if (!CanMove(doc, axis, from, to)) {
        return false;
    }
    if (from == to) {
        return true;
    }
    TableGrid& g = doc.grid;
    if (axis.byColumn) {
        g.MoveColumn(from, to);
    } else {
        g.MoveRow(from, to);
    }
    MoveElement(axis.List(doc), static_cast<std::size_t>(from), static_cast<std::size_t>(to));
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

std::optional<Inserted> Insert(TableDocument& doc, Axis axis, int at, int count) {
    TableGrid& g = doc.grid;
    if (at < 1 || at > axis.Count(g) || count < 1) {
        return std::nullopt;
    }
    const int dataBefore = axis.Count(g) - 1;
    const std::vector<Origin> widened = BlocksOverGap(g, axis, at - 1);
    axis.Insert(g, at, count);
    std::vector<std::int32_t>& list = axis.List(doc);
    list.insert(list.begin() + at, static_cast<std::size_t>(count), 0);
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

bool CanDelete(const TableDocument& doc, Axis axis, const GridRect& selection) {
    const int first = axis.First(selection);
    const int last = axis.Last(selection);
    const int dataCount = axis.Count(doc.grid) - 1;
    return first >= 1 && first <= last && last <= dataCount && last - first + 1 < dataCount;
}

std::optional<Deleted> Delete(TableDocument& doc, Axis axis, const GridRect& selection) {
    if (!CanDelete(doc, axis, selection)) {
        return std::nullopt;
    }
    TableGrid& g = doc.grid;
    const int first = axis.First(selection);
    const int last = axis.Last(selection);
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
    axis.Remove(g, first, removed);
    std::vector<std::int32_t>& list = axis.List(doc);
    list.erase(list.begin() + first, list.begin() + last + 1);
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

constexpr Axis kRows{false};
constexpr Axis kColumns{true};

} // namespace

int AppendRow(TableDocument& doc) {
    return Append(doc, kRows);
}

int AppendColumn(TableDocument& doc) {
    return Append(doc, kColumns);
}

void AppendRowsUpTo(TableDocument& doc, int count) {
    AppendUpTo(doc, kRows, count);
}

void AppendColumnsUpTo(TableDocument& doc, int count) {
    AppendUpTo(doc, kColumns, count);
}

bool CanDeleteLastRow(const TableDocument& doc) {
    return CanDeleteLast(doc, kRows);
}

bool CanDeleteLastColumn(const TableDocument& doc) {
    return CanDeleteLast(doc, kColumns);
}

std::optional<Deleted> DeleteLastRow(TableDocument& doc, const GridRect& selection) {
    return DeleteLast(doc, kRows, selection);
}

std::optional<Deleted> DeleteLastColumn(TableDocument& doc, const GridRect& selection) {
    return DeleteLast(doc, kColumns, selection);
}

void ShrinkBlock(TableDocument& doc, int c0, int r0, bool byColumn) {
    const Axis axis{byColumn};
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
    return Insert(doc, kRows, at, count);
}

std::optional<Inserted> InsertColumns(TableDocument& doc, int at, int count) {
    return Insert(doc, kColumns, at, count);
}

bool CanInsertRows(const TableDocument& doc, int count) {
    return doc.DataRowCount() + count <= kMaxDataRows;
}

bool CanInsertColumns(const TableDocument& doc, int count) {
    return doc.DataColCount() + count <= kMaxDataColumns;
}

bool CanDeleteRows(const TableDocument& doc, const GridRect& selection) {
    return CanDelete(doc, kRows, selection);
}

bool CanDeleteColumns(const TableDocument& doc, const GridRect& selection) {
    return CanDelete(doc, kColumns, selection);
}

std::optional<Deleted> DeleteRows(TableDocument& doc, const GridRect& selection) {
    return Delete(doc, kRows, selection);
}

std::optional<Deleted> DeleteColumns(TableDocument& doc, const GridRect& selection) {
    return Delete(doc, kColumns, selection);
}

bool CanMoveRow(const TableDocument& doc, int from, int to) {
    return CanMove(doc, kRows, from, to);
}

bool CanMoveColumn(const TableDocument& doc, int from, int to) {
    return CanMove(doc, kColumns, from, to);
}

bool MoveRow(TableDocument& doc, int from, int to) {
    return Move(doc, kRows, from, to);
}

bool MoveColumn(TableDocument& doc, int from, int to) {
    return Move(doc, kColumns, from, to);
}

std::optional<GridRect> BlockCutByRowMove(const TableDocument& doc, int from, int to) {
    if (!MoveInside(doc.grid, kRows, from, to)) {
        return std::nullopt;
    }
    return BlockCut(doc.grid, kRows, from, to);
}

std::optional<GridRect> BlockCutByColumnMove(const TableDocument& doc, int from, int to) {
    if (!MoveInside(doc.grid, kColumns, from, to)) {
        return std::nullopt;
    }
    return BlockCut(doc.grid, kColumns, from, to);
}

} // namespace cq
