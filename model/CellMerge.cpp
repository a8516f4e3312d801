/*
 * Joins cells into blocks, splits them again and finds the block that a cell or a click belongs
 * to. Each block is held in the cell records alone: the origin has the size, and every covered
 * cell has the origin's position. BlockRect turns either into a rectangle, which the splitting and
 * click functions build on. Joining and splitting must therefore update all records of a block
 * together, along with the texts.
 */
#include "model/CellMerge.h"

#include <algorithm>
#include <string>

namespace cq {

GridRect BlockRect(const TableGrid& grid, int c, int r) {
    const CellRecord& a = grid.Record(c, r);
    // A covered cell is answered by its origin, so the record it points to must not be covered
    // itself, or the recursion goes on. An origin at column 2, row 3 with 2 columns and 3 rows
    // gives columns 2 to 3, rows 3 to 5.
    if (a.merge == MergeRole::covered) {
        return BlockRect(grid, a.origin.col, a.origin.row);
    }
    if (a.merge == MergeRole::origin) {
        return GridRect{c, r, c + a.span.cols - 1, r + a.span.rows - 1};
    }
    return GridRect{c, r, c, r};
}

// A block that reaches into `area` from outside covers a cell of the area's first row or first
// column, so only those cells are asked for their origins.
std::vector<GridRect> BlocksMeeting(const TableGrid& grid, const GridRect& area) {
    std::vector<GridRect> blocks;
    std::vector<std::pair<int, int>> outside; // origins of blocks reaching in, as (row, column)
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            const CellRecord& a = grid.Record(c, r);
            if (a.merge == MergeRole::origin) {
                blocks.push_back(BlockRect(grid, c, r));
            } else if (a.merge == MergeRole::covered && (r == area.top || c == area.left) &&
                       !area.Contains(a.origin.col, a.origin.row)) {
                outside.emplace_back(a.origin.row, a.origin.col);
            }
        }
    }
    // Several cells of the area's edge can belong to the same outside block. Sorting puts equal
    // origins side by side, which std::unique needs to leave each one once.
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
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            if (doc.grid.Record(c, r).merge != MergeRole::plain) {
                return false;
            }
        }
    }
    return true;
}

bool CanUnjoin(const TableDocument& doc, const GridRect& selection) {
    // Only the selection's top-left cell decides; UnjoinCells then splits that cell's whole block,
    // whatever else the selection spans.
    return !CanJoin(doc, selection) &&
           doc.grid.Record(selection.left, selection.top).merge == MergeRole::origin;
}

bool JoinCells(TableDocument& doc, const GridRect& selection) {
    if (!CanJoin(doc, selection)) {
        return false;
    }
    TableGrid& g = doc.grid;
    const int c0 = selection.left;
    const int r0 = selection.top;
    // The text is copied first because the loop puts the covered text into every cell, the origin
    // included.
    std::string originText(g.Text(c0, r0));
    for (int r = r0; r <= selection.bottom; ++r) {
        for (int c = c0; c <= selection.right; ++c) {
            g.SetText(c, r, doc.coveredCellText);
            CellRecord& a = g.Record(c, r);
            a.merge = MergeRole::covered;
            a.origin.col = c0;
            a.origin.row = r0;
        }
    }
    g.SetText(c0, r0, std::move(originText));
    CellRecord& origin = g.Record(c0, r0);
    // The loop has marked this cell as covered with itself as origin, which BlockRect could not
    // resolve. It becomes the origin here, with the block's size: columns 2 to 4 of one row give 3
    // columns and 1 row.
    origin.merge = MergeRole::origin;
    origin.span.cols = selection.right - c0 + 1;
    origin.span.rows = selection.bottom - r0 + 1;
    return true;
}

std::optional<Unjoined> UnjoinCells(TableDocument& doc, const GridRect& selection) {
    if (!CanUnjoin(doc, selection)) {
        return std::nullopt;
    }
    TableGrid& g = doc.grid;
    // The rectangle has to be taken before the loop, which resets the merge state it is worked out
    // from.
    const GridRect block = BlockRect(g, selection.left, selection.top);
    std::string originText(g.Text(block.left, block.top));
    for (int r = block.top; r <= block.bottom; ++r) {
        for (int c = block.left; c <= block.right; ++c) {
            g.SetText(c, r, std::string_view());
            g.Record(c, r).merge = MergeRole::plain;
        }
    }
    g.SetText(block.left, block.top, std::move(originText));
    return Unjoined{block, GridRect{block.left, block.top, block.left, block.top}};
}

std::optional<GridRect> UnjoinAllCells(TableDocument& doc) {
    TableGrid& g = doc.grid;
    // The bounds stay a local rectangle rather than the returned one, so that they are kept in
    // registers across the stores into the cells.
    GridRect changed{g.ColCount(), g.RowCount(), 0, 0};
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            CellRecord& a = g.Record(c, r);
            if (a.merge == MergeRole::plain) {
                continue;
            }
            // Covered cells lose their text, while origins keep theirs.
            if (a.merge == MergeRole::covered) {
                g.SetText(c, r, std::string_view());
            }
            a.merge = MergeRole::plain;
            changed.left = std::min(changed.left, c);
            changed.top = std::min(changed.top, r);
            changed.right = std::max(changed.right, c);
            changed.bottom = std::max(changed.bottom, r);
        }
    }
    // `right` started at 0 and data columns start at 1, so 0 means that no merged cell was met.
    if (changed.right == 0) {
        return std::nullopt;
    }
    return changed;
}

std::optional<JoinedCell> JoinedCellAt(const TableDocument& doc, int c, int r) {
    const CellRecord& a = doc.grid.Record(c, r);
    if (a.merge != MergeRole::covered) {
        return std::nullopt;
    }
    return JoinedCell{c, r, a.origin.col, a.origin.row};
}

GridClick ClickOnGrid(const TableDocument& doc, const GridRect& selection, bool cellEditing) {
    const std::optional<JoinedCell> joined = JoinedCellAt(doc, selection.left, selection.top);
    if (!joined) {
        return {};
    }
    const int c0 = joined->originCol;
    const int r0 = joined->originRow;
    // While a cell is being edited the selection goes to the origin alone, together with the
    // covered cell that was hit; otherwise it widens to the whole block.
    if (cellEditing) {
        return GridClick{joined, GridRect{c0, r0, c0, r0}};
    }
    return GridClick{{}, BlockRect(doc.grid, c0, r0)};
}

GridClick ClickOnDrawnBlocks(const TableDocument& doc, const GridRect& selection,
                             bool cellEditing) {
    const int c = selection.left;
    const int r = selection.top;
    // When the selection is exactly one whole block, it shrinks to the origin cell. Other
    // selections, such as part of a block, go on to ClickOnGrid.
    if (doc.grid.Record(c, r).merge == MergeRole::origin && !selection.IsSingleCell() &&
        BlockRect(doc.grid, c, r) == selection) {
        return GridClick{{}, GridRect{c, r, c, r}};
    }
    return ClickOnGrid(doc, selection, cellEditing);
}

} // namespace cq
