#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"
#include "model/TableLimits.h"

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

// The clipboard gives no cell to paste.
struct NothingToPaste {
    friend bool operator==(const NothingToPaste&, const NothingToPaste&) = default;
};

// The clipboard's own table is larger than the largest table.
struct ClipboardTooLarge {
    friend bool operator==(const ClipboardTooLarge&, const ClipboardTooLarge&) = default;
};

// A paste refused because a merged block of the table, `block`, lies partly inside the target
// and partly outside.
struct BlockCut {
    GridRect block;
    friend bool operator==(const BlockCut&, const BlockCut&) = default;
};

// Why a paste is refused: nothing to paste, a clipboard table too large in itself, the block it
// would cut, or the limit of the largest table it would pass.
using PasteRefusal = std::variant<NothingToPaste, ClipboardTooLarge, BlockCut, TableLimit>;

// Where a paste lands and the grid's counts after it.
struct PastePlan {
    GridRect target;
    int colCount = 0;
    int rowCount = 0;
    // One cell pasted onto the origin of a block, which is the target: the block stays.
    bool intoBlock = false;
};

// The paste of `pasted` with its top-left at grid cell (col, row): the table grows by columns
// and rows at its end where the pasted cells need them. Refused when the table would need more
// than 200 data columns (the columns' limit, checked first) or 1000 data rows, or else when a
// merged block of the table lies partly inside the target and partly outside (the first such
// block, row by row). One cell pasted onto the origin of a block goes into the block: its text,
// and from HTML its header flag and alignments, become the block's.
std::variant<PastePlan, PasteRefusal> PlanPaste(const TableDocument& doc, int col, int row,
                                                const PastedCells& pasted);

// Carries out a plan that `PlanPaste` made for this document and these cells, appending the
// columns and rows it needs. Blocks inside the target are replaced by the pasted cells (except
// for a paste into a block); covered cells among those show the connection text.
void ApplyPaste(TableDocument& doc, const PastePlan& plan, const PastedCells& pasted);

} // namespace cq
