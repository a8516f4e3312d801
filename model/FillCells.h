#pragma once

#include "model/GridRect.h"
#include "model/PasteCells.h"
#include "model/TableDocument.h"

#include <variant>

namespace cq {

// Fill down copies the first row of the selection into its other rows, fill right the first
// column into its other columns; with one row (column) selected the row above it (the column
// left of it) is copied into it instead. A cell's whole record goes with its text, so blocks
// of the copied row (column) are copied as blocks.
enum class FillDirection { down, right };

// The row (column) copied and the cells it is copied into, both whole rectangles of the
// selection's width (height).
struct FillPlan {
    FillDirection direction;
    GridRect source;
    GridRect target;
    friend bool operator==(const FillPlan&, const FillPlan&) = default;
};

// One row selected in the first row (one column in the first column): there is nothing above
// (left of) it to copy.
struct NothingToFill {
    friend bool operator==(const NothingToFill&, const NothingToFill&) = default;
};

// Why a fill is refused: nothing to copy, or the block that the copied row (column) or the
// cells copied into would cut.
using FillRefusal = std::variant<NothingToFill, BlockCut>;

std::variant<FillPlan, FillRefusal> PlanFill(const TableDocument& doc, const GridRect& selection,
                                             FillDirection direction);

// Whether carrying out the plan would change any cell.
bool FillChanges(const TableDocument& doc, const FillPlan& plan);

// Carries out a plan that PlanFill made for this document: blocks inside the target give way to
// the copies.
void ApplyFill(TableDocument& doc, const FillPlan& plan);

} // namespace cq
