#include "model/CellMerge.h"

#include <algorithm>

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

// A block that reaches into `area` from outside covers a cell of the area's first row or first
// column, so only those cells are asked for their origins.
std::vector<GridRect> BlocksMeeting(const TableGrid& grid, const GridRect& area) {
    std::vector<GridRect> blocks;
    std::vector<std::pair<int, int>> outside; // origins of blocks reaching in, as (row, column)
    for (int r = area.Top; r <= area.Bottom; ++r) {
        for (int c = area.Left; c <= area.Right; ++c) {
            const TCellAttribute& a = grid.Objects(c, r);
            if (a.SpanKind == skOrigin) {
                blocks.push_back(BlockRect(grid, c, r));
            } else if (a.SpanKind == skCovered && (r == area.Top || c == area.Left) &&
                       !area.Contains(a.ColSpan, a.RowSpan)) {
                outside.emplace_back(a.RowSpan, a.ColSpan);
            }
        }
    }
    std::sort(outside.begin(), outside.end());
    outside.erase(std::unique(outside.begin(), outside.end()), outside.end());
    for (const auto& [r0, c0] : outside) {
        blocks.push_back(BlockRect(grid, c0, r0));
    }
    return blocks;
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
    std::string originText(g.Cells(c0, r0));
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
    std::string originText(g.Cells(block.Left, block.Top));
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
    // The bounds stay a local rectangle rather than the returned one, so that they are kept in
    // registers across the stores into the cells.
    GridRect changed{g.ColCount(), g.RowCount(), 0, 0};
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
            changed.Left = std::min(changed.Left, c);
            changed.Top = std::min(changed.Top, r);
            changed.Right = std::max(changed.Right, c);
            changed.Bottom = std::max(changed.Bottom, r);
        }
    }
    if (changed.Right == 0) {
        return std::nullopt;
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

GridClick ClickOnDrawnBlocks(const TableDocument& doc, const GridRect& selection,
                             bool cellEditing) {
    const int c = selection.Left;
    const int r = selection.Top;
    if (doc.SGTable.Objects(c, r).SpanKind == skOrigin && !selection.IsSingleCell() &&
        BlockRect(doc.SGTable, c, r) == selection) {
        return GridClick{{}, GridRect{c, r, c, r}};
    }
    return ClickOnGrid(doc, selection, cellEditing);
}

} // namespace cq
