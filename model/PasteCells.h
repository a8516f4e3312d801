#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <variant>

namespace cq {

// Cells taken from the clipboard, to be written into the table with their top-left cell at a
// chosen cell. Covered cells name their origins in the grid of `cells` itself.
struct PastedCells {
    TableGrid cells;
    // Plain text: only the texts are written; the cells they land on become plain and keep
    // their header flags and alignments.
    bool textsOnly = false;
};

// Why a paste is not made: the clipboard gives no cell to paste, a merged block of the table
// lies partly inside the target, or the table would grow past its largest size.
enum class PasteRefusal { nothingToPaste, cutsBlock, tooLarge };

// Where a paste lands and the grid's counts after it.
struct PastePlan {
    GridRect target;
    int colCount = 0;
    int rowCount = 0;
    // One cell pasted onto the origin of a block, which is the target: the block stays.
    bool intoBlock = false;
};

// The paste of `pasted` with its top-left at grid cell (col, row): the table grows by columns
// and rows at its end where the pasted cells need them. Refused, saying why, when a merged block
// of the table lies partly inside the target and partly outside, or when the table would need
// more than 200 data columns or 1000 data rows. One cell pasted onto the origin of a block goes
// into the block: its text, and from HTML its header flag and alignments, become the block's.
std::variant<PastePlan, PasteRefusal> PlanPaste(const TableDocument& doc, int col, int row,
                                                const PastedCells& pasted);

// Carries out a plan that `PlanPaste` made for this document and these cells, appending the
// columns and rows it needs. Blocks inside the target are replaced by the pasted cells (except
// for a paste into a block); covered cells among those show the connection text.
void ApplyPaste(TableDocument& doc, const PastePlan& plan, const PastedCells& pasted);

} // namespace cq
