/*
 * Fills by pasting one source row or column again and again across a target. PlanFill settles both
 * rectangles and refuses when either would cut a block. FillChanges and ApplyFill then step
 * through the same copies, placed by StepsOf and CopyRect, so the preview and the fill cover the
 * same cells.
 */
#include "model/FillCells.h"

#include "model/Axis.h"
#include "model/CellRange.h"

namespace cq {

namespace {

// The target's rows (columns), one copy of the source each.
struct FillSteps {
    int count;
    int dc; // from one copy to the next
    int dr;
};

FillSteps StepsOf(const FillPlan& plan) {
    return plan.direction == FillDirection::down
               ? FillSteps{plan.target.bottom - plan.target.top + 1, 0, 1}
               : FillSteps{plan.target.right - plan.target.left + 1, 1, 0};
}

// The copy's rectangle `i` copies of the source from the target's first row (column) on.
GridRect CopyRect(const FillPlan& plan, const FillSteps& steps, int i) {
    // With source row 2 and target rows 3 to 5, copy 2 moves down by 3 - 2 + 2 = 3 and lands on
    // row 5. The step of 0 on the other axis keeps the columns.
    const int dc = steps.dc * (plan.target.left - plan.source.left + i);
    const int dr = steps.dr * (plan.target.top - plan.source.top + i);
    return GridRect{plan.source.left + dc, plan.source.top + dr, plan.source.right + dc,
                    plan.source.bottom + dr};
}

} // namespace

std::variant<FillPlan, FillRefusal> PlanFill(const TableDocument& doc, const GridRect& selection,
                                             FillDirection direction) {
    FillPlan plan{direction, selection, selection};
    // Down along the rows, right along the columns.
    const Axis& axis = AxisOf(direction == FillDirection::right);
    // Rows 2 to 5 give source 2 and target 3 to 5; row 4 alone gives source 3 and target 4. Row 1
    // alone has only the fixed row 0 before it, so it is refused.
    const int first = selection.*axis.first;
    if (first == selection.*axis.last) {
        if (first == 1) {
            return FillRefusal{NothingToFill{}};
        }
        plan.source.*axis.first = plan.source.*axis.last = first - 1;
    } else {
        plan.source.*axis.last = first;
        plan.target.*axis.first = first + 1;
    }
    // Source and target are tested apart, so a block that reaches from one into the other is
    // refused even when the selection holds it whole.
    for (const GridRect& part : {plan.source, plan.target}) {
        if (const std::optional<GridRect> block = BlockCutByRange(doc.grid, part)) {
            return FillRefusal{BlockCut{*block}};
        }
    }
    return plan;
}

bool FillChanges(const TableDocument& doc, const FillPlan& plan) {
    const TableGrid& grid = doc.grid;
    const FillSteps steps = StepsOf(plan);
    for (int i = 0; i < steps.count; ++i) {
        const GridRect to = CopyRect(plan, steps, i);
        const int dc = to.left - plan.source.left;
        const int dr = to.top - plan.source.top;
        for (int r = plan.source.top; r <= plan.source.bottom; ++r) {
            for (int c = plan.source.left; c <= plan.source.right; ++c) {
                CellRecord copied = grid.Record(c, r);
                // The copy's covered cells must name the copy's origin: three rows down, origin
                // row 2 becomes 5. Without the shift, an area already filled would still count as
                // changed.
                if (copied.merge == MergeRole::covered) {
                    copied.origin.col += dc;
                    copied.origin.row += dr;
                }
                if (!(grid.Record(c + dc, r + dr) == copied) ||
                    grid.Text(c + dc, r + dr) != grid.Text(c, r)) {
                    return true;
                }
            }
        }
    }
    return false;
}

void ApplyFill(TableDocument& doc, const FillPlan& plan) {
    // Copied once before the first paste, with origins counted within the copy's own grid, so the
    // same cells serve every step.
    const PastedCells copied{CopyCells(doc.grid, plan.source)};
    const FillSteps steps = StepsOf(plan);
    for (int i = 0; i < steps.count; ++i) {
        ApplyPaste(doc,
                   PastePlan{CopyRect(plan, steps, i), doc.grid.ColCount(), doc.grid.RowCount()},
                   copied);
    }
}

} // namespace cq
