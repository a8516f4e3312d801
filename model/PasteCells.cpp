#include "model/PasteCells.h"

#include "model/CellMerge.h"
#include "model/RowColumnOperations.h"
#include "model/TableLimits.h"

#include <algorithm>

namespace cq {

namespace {

bool Inside(const GridRect& inner, const GridRect& outer) {
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

bool CutsABlock(const TableGrid& grid, const GridRect& target) {
    const int right = std::min(target.Right, grid.ColCount() - 1);
    const int bottom = std::min(target.Bottom, grid.RowCount() - 1);
    for (int r = target.Top; r <= bottom; ++r) {
        for (int c = target.Left; c <= right; ++c) {
            if (grid.Objects(c, r).SpanKind != skNormal && !Inside(BlockRect(grid, c, r), target)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::variant<PastePlan, std::string_view> PlanPaste(const TableDocument& doc, int col, int row,
                                                    const PastedCells& pasted) {
    const TableGrid& grid = doc.SGTable;
    const bool oneCell = pasted.cells.ColCount() == 2 && pasted.cells.RowCount() == 2;
    if (oneCell && col < grid.ColCount() && row < grid.RowCount() &&
        grid.Objects(col, row).SpanKind == skOrigin) {
        return PastePlan{BlockRect(grid, col, row), grid.ColCount(), grid.RowCount(), true};
    }
    const GridRect target{col, row, col + pasted.cells.ColCount() - 2,
                          row + pasted.cells.RowCount() - 2};
    if (target.Right > kMaxDataColumns || target.Bottom > kMaxDataRows) {
        return kPasteTooLarge;
    }
    if (CutsABlock(grid, target)) {
        return kPasteCutsBlock;
    }
    return PastePlan{target, std::max(grid.ColCount(), target.Right + 1),
                     std::max(grid.RowCount(), target.Bottom + 1)};
}

void ApplyPaste(TableDocument& doc, const PastePlan& plan, const PastedCells& pasted) {
    // Columns first, while the table has the fewest rows to lengthen.
    AppendColumnsUpTo(doc, plan.colCount);
    AppendRowsUpTo(doc, plan.rowCount);
    TableGrid& grid = doc.SGTable;
    if (plan.intoBlock) {
        TCellAttribute& origin = grid.Objects(plan.target.Left, plan.target.Top);
        if (!pasted.textsOnly) {
            const TCellAttribute& from = pasted.cells.Objects(1, 1);
            origin.IsHeader = from.IsHeader;
            origin.HAlign = from.HAlign;
            origin.VAlign = from.VAlign;
        }
        grid.SetCells(plan.target.Left, plan.target.Top, pasted.cells.Cells(1, 1));
        return;
    }
    grid.PasteTexts(pasted.cells, plan.target.Left, plan.target.Top);
    const int dc = plan.target.Left - 1;
    const int dr = plan.target.Top - 1;
    for (int r = 1; r < pasted.cells.RowCount(); ++r) {
        for (int c = 1; c < pasted.cells.ColCount(); ++c) {
            const TCellAttribute& from = pasted.cells.Objects(c, r);
            TCellAttribute& to = grid.Objects(c + dc, r + dr);
            if (pasted.textsOnly) {
                to.SpanKind = skNormal;
                continue;
            }
            to = from;
            if (from.SpanKind == skCovered) {
                to.ColSpan += dc;
                to.RowSpan += dr;
                if (grid.Cells(c + dc, r + dr) != doc.FConnectionText) {
                    grid.SetCells(c + dc, r + dr, doc.FConnectionText);
                }
            }
        }
    }
}

} // namespace cq
