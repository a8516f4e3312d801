#include "model/RowColumnOperations.h"

#include "model/MoveElement.h"

#include <algorithm>

namespace cq {

namespace {

// One direction of the grid, so that each operation is written once for rows and columns.
// `along` indexes the rows (columns) that are added, removed or moved; `across` indexes the
// cells within one of them.
struct Axis {
    bool byColumn;

    int Count(const TableGrid& g) const { return byColumn ? g.ColCount() : g.RowCount(); }
    int AcrossCount(const TableGrid& g) const { return byColumn ? g.RowCount() : g.ColCount(); }

    TCellAttribute& At(TableGrid& g, int along, int across) const {
        return byColumn ? g.Objects(along, across) : g.Objects(across, along);
    }
    const TCellAttribute& At(const TableGrid& g, int along, int across) const {
        return byColumn ? g.Objects(along, across) : g.Objects(across, along);
    }

    // The span field in this direction: an origin's extent, a covered cell's origin index.
    std::int32_t& Along(TCellAttribute& a) const { return byColumn ? a.ColSpan : a.RowSpan; }
    std::int32_t Along(const TCellAttribute& a) const { return byColumn ? a.ColSpan : a.RowSpan; }
    std::int32_t Across(const TCellAttribute& a) const { return byColumn ? a.RowSpan : a.ColSpan; }

    std::vector<std::int32_t>& List(TableDocument& doc) const {
        return byColumn ? doc.FColAttrs : doc.FRowAttrs;
    }
};

int Append(TableDocument& doc, Axis axis) {
    if (axis.byColumn) {
        doc.SGTable.AppendColumn();
    } else {
        doc.SGTable.AppendRow();
    }
    axis.List(doc).push_back(0);
    return axis.Count(doc.SGTable) - 1;
}

bool CanDeleteLast(const TableDocument& doc, Axis axis) {
    return axis.Count(doc.SGTable) > 2;
}

std::optional<Deleted> DeleteLast(TableDocument& doc, Axis axis, const GridRect& selection) {
    if (!CanDeleteLast(doc, axis)) {
        return std::nullopt;
    }
    TableGrid& g = doc.SGTable;
    const int last = axis.Count(g) - 1;
    Deleted result{std::nullopt, selection};
    // A block reaching into the last row ends there, so its first covered cell found there
    // shrinks it by exactly that row; its other cells there are then plain.
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const TCellAttribute& a = axis.At(g, last, k);
        if (a.SpanKind != skCovered) {
            continue;
        }
        const int c0 = a.ColSpan;
        const int r0 = a.RowSpan;
        ShrinkSpan(doc, c0, r0, axis.byColumn);
        if ((axis.byColumn ? c0 : r0) < last) {
            Include(result.shrunk, c0, r0);
        }
    }
    if (axis.byColumn) {
        g.RemoveLastColumn();
        result.selection.Left = std::min(result.selection.Left, last - 1);
        result.selection.Right = std::min(result.selection.Right, last - 1);
    } else {
        g.RemoveLastRow();
        result.selection.Top = std::min(result.selection.Top, last - 1);
        result.selection.Bottom = std::min(result.selection.Bottom, last - 1);
        const int dataRows = last - 1;
        doc.FFooterLines = std::min(doc.FFooterLines, std::max(0, dataRows - doc.FHeaderLines));
        doc.FHeaderLines = std::min(doc.FHeaderLines, dataRows);
    }
    axis.List(doc).pop_back();
    return result;
}

// Whether a block holds both row (column) `gap` and the one after it, so that nothing may be
// put between them.
bool BlockSpansGap(const TableGrid& g, Axis axis, int gap) {
    if (gap < 1 || gap + 1 >= axis.Count(g)) {
        return false;
    }
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const TCellAttribute& a = axis.At(g, gap + 1, k);
        if (a.SpanKind == skCovered && axis.Along(a) <= gap) {
            return true;
        }
    }
    return false;
}

bool CanMove(const TableDocument& doc, Axis axis, int from, int to) {
    const TableGrid& g = doc.SGTable;
    const int count = axis.Count(g);
    if (from < 1 || from >= count || to < 1 || to >= count) {
        return false;
    }
    // Every block the row belongs to must lie in that row alone.
    for (int k = 1; k < axis.AcrossCount(g); ++k) {
        const TCellAttribute& a = axis.At(g, from, k);
        if ((a.SpanKind == skOrigin && axis.Along(a) > 1) ||
            (a.SpanKind == skCovered && axis.Along(a) != from)) {
            return false;
        }
    }
    // Moving down, the row lands after row `to`; moving up, before it.
    return from == to || !BlockSpansGap(g, axis, from < to ? to : to - 1);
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
    TableGrid& g = doc.SGTable;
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
            TCellAttribute& a = axis.At(g, along, k);
            if (a.SpanKind == skCovered) {
                axis.Along(a) = moved(axis.Along(a));
            }
        }
    }
    return true;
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

void ShrinkSpan(TableDocument& doc, int c0, int r0, bool byColumn) {
    const Axis axis{byColumn};
    TableGrid& g = doc.SGTable;
    TCellAttribute& origin = g.Objects(c0, r0);
    const int along0 = byColumn ? c0 : r0;
    const int across0 = byColumn ? r0 : c0;
    const int last = along0 + axis.Along(origin) - 1;
    const int acrossEnd = across0 + axis.Across(origin);
    for (int k = across0; k < acrossEnd; ++k) {
        axis.At(g, last, k).SpanKind = skNormal;
    }
    axis.Along(origin) -= 1;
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

} // namespace cq
