/*
 * Pastes clipboard cells in two steps: one works out the target and the grid's new size without
 * changing the document, the other carries that out. Both grids keep index 0 apart from the data,
 * so sizes and offsets are corrected by one. The plan must be applied to the same table and cells
 * it was made from, since applying repeats none of its checks.
 */
#include "model/PasteCells.h"

#include "model/CellMerge.h"
#include "model/CellRange.h"
#include "model/RowColumnOperations.h"
#include "model/TableLimits.h"

#include <algorithm>
#include <optional>

namespace cq {

std::variant<PastePlan, PasteRefusal> PlanPaste(const TableDocument& doc, int col, int row,
                                                const PastedCells& pasted) {
    const TableGrid& grid = doc.grid;
    const bool oneCell = pasted.cells.ColCount() == 2 && pasted.cells.RowCount() == 2;
    if (oneCell && col < grid.ColCount() && row < grid.RowCount() &&
        grid.Record(col, row).merge == MergeRole::origin) {
        return PastePlan{BlockRect(grid, col, row), grid.ColCount(), grid.RowCount(), true};
    }
    // Both corners are inclusive: three data columns give a ColCount of 4, so at column 5 the
    // right edge is 5 + 4 - 2 = 7.
    const GridRect target{col, row, col + pasted.cells.ColCount() - 2,
                          row + pasted.cells.RowCount() - 2};
    if (target.right > kMaxDataColumns) {
        return PasteRefusal{TableLimit::dataColumns};
    }
    if (target.bottom > kMaxDataRows) {
        return PasteRefusal{TableLimit::dataRows};
    }
    if (const std::optional<GridRect> cut = BlockCutByRange(grid, target)) {
        return PasteRefusal{BlockCut{*cut}};
    }
    return PastePlan{target, std::max(grid.ColCount(), target.right + 1),
                     std::max(grid.RowCount(), target.bottom + 1)};
}

void ApplyPaste(TableDocument& doc, const PastePlan& plan, const PastedCells& pasted) {
    // Columns first, while the table has the fewest rows to lengthen.
    AppendColumnsUpTo(doc, plan.colCount);
    AppendRowsUpTo(doc, plan.rowCount);
    TableGrid& grid = doc.grid;
    if (plan.intoBlock) {
        CellRecord& origin = grid.Record(plan.target.left, plan.target.top);
        // Fields are copied singly because the whole record would also replace the origin's merge
        // role and span, and the block has to stay.
        if (!pasted.textsOnly) {
            const CellRecord& from = pasted.cells.Record(1, 1);
            origin.header = from.header;
            origin.align = from.align;
            origin.valign = from.valign;
        }
        grid.SetText(plan.target.left, plan.target.top, pasted.cells.Text(1, 1));
        return;
    }
    grid.PasteTexts(pasted.cells, plan.target.left, plan.target.top);
    const int dc = plan.target.left - 1;
    const int dr = plan.target.top - 1;
    for (int r = 1; r < pasted.cells.RowCount(); ++r) {
        for (int c = 1; c < pasted.cells.ColCount(); ++c) {
            const CellRecord& from = pasted.cells.Record(c, r);
            CellRecord& to = grid.Record(c + dc, r + dr);
            if (pasted.textsOnly) {
                to.merge = MergeRole::plain;
                continue;
            }
            to = from;
            // Origins are named in the clipboard's grid: with the target's left at 5, dc is 4 and
            // an origin in column 2 becomes column 6.
            if (from.merge == MergeRole::covered) {
                to.origin.col += dc;
                to.origin.row += dr;
                if (grid.Text(c + dc, r + dr) != doc.coveredCellText) {
                    grid.SetText(c + dc, r + dr, doc.coveredCellText);
                }
            }
        }
    }
}

} // namespace cq
