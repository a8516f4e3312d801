#include "model/CellMerge.h"

namespace cq {

GridRect BlockRect(const TableGrid& grid, int c, int r) {
    const TCellAttribute& a = grid.Objects(c, r);
    if (a.SpanKind == skCovered) {
        return BlockRect(grid, a.ColSpan, a.RowSpan);
    }
    if (a.SpanKind == skOrigin) {
        return GridRect{c, r, c + a.ColSpan - 1, r + a.RowSpan - 1};
    }
    return GridRect{c, r, c, r};
}

bool CanJoin(const TableDocument& doc, const GridRect& selection) {
    if (selection.IsSingleCell()) {
        return false;
    }
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c) {
            if (doc.SGTable.Objects(c, r).SpanKind != skNormal) {
                return false;
            }
        }
    }
    return true;
}

bool CanUnjoin(const TableDocument& doc, const GridRect& selection) {
    return !CanJoin(doc, selection) &&
           doc.SGTable.Objects(selection.Left, selection.Top).SpanKind == skOrigin;
}

bool JoinCells(TableDocument& doc, const GridRect& selection) {
    if (!CanJoin(doc, selection)) {
        return false;
    }
    TableGrid& g = doc.SGTable;
    const int c0 = selection.Left;
    const int r0 = selection.Top;
    std::string originText = g.Cells(c0, r0);
    for (int r = r0; r <= selection.Bottom; ++r) {
        for (int c = c0; c <= selection.Right; ++c) {
            g.SetCells(c, r, doc.FConnectionText);
            TCellAttribute& a = g.Objects(c, r);
            a.SpanKind = skCovered;
            a.ColSpan = c0;
            a.RowSpan = r0;
        }
    }
    g.SetCells(c0, r0, std::move(originText));
    TCellAttribute& origin = g.Objects(c0, r0);
    origin.SpanKind = skOrigin;
    origin.ColSpan = selection.Right - c0 + 1;
    origin.RowSpan = selection.Bottom - r0 + 1;
    return true;
}

std::optional<Unjoined> UnjoinCells(TableDocument& doc, const GridRect& selection) {
    if (!CanUnjoin(doc, selection)) {
        return std::nullopt;
    }
    TableGrid& g = doc.SGTable;
    const GridRect block = BlockRect(g, selection.Left, selection.Top);
    std::string originText = g.Cells(block.Left, block.Top);
    for (int r = block.Top; r <= block.Bottom; ++r) {
        for (int c = block.Left; c <= block.Right; ++c) {
            g.SetCells(c, r, std::string_view());
            g.Objects(c, r).SpanKind = skNormal;
        }
    }
    g.SetCells(block.Left, block.Top, std::move(originText));
    return Unjoined{block, GridRect{block.Left, block.Top, block.Left, block.Top}};
}

std::optional<GridRect> UnjoinAllCells(TableDocument& doc) {
    TableGrid& g = doc.SGTable;
    std::optional<GridRect> changed;
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            TCellAttribute& a = g.Objects(c, r);
            if (a.SpanKind == skNormal) {
                continue;
            }
            if (a.SpanKind == skCovered) {
                g.SetCells(c, r, std::string_view());
            }
            a.SpanKind = skNormal;
            Include(changed, c, r);
        }
    }
    return changed;
}

GridClick ClickOnGrid(const TableDocument& doc, const GridRect& selection, bool cellEditing) {
    const int c = selection.Left;
    const int r = selection.Top;
    const TCellAttribute& a = doc.SGTable.Objects(c, r);
    if (a.SpanKind != skCovered) {
        return {};
    }
    const int c0 = a.ColSpan;
    const int r0 = a.RowSpan;
    if (cellEditing) {
        return GridClick{"ｾﾙ " + std::to_string(c) + "," + std::to_string(r) + " は " +
                             std::to_string(c0) + "," + std::to_string(r0) + " と連結されています",
                         GridRect{c0, r0, c0, r0}};
    }
    return GridClick{{}, BlockRect(doc.SGTable, c0, r0)};
}

} // namespace cq
