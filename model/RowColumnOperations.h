#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <optional>

namespace cq {

// The table grows and shrinks at its end only: rows at the bottom, columns at the right.
// Every operation keeps the cell records, the alignment lists and the merged blocks in step.

// Appends a row (a column) of fresh, empty, plain cells with no alignment; returns its grid
// index.
int AppendRow(TableDocument& doc);
int AppendColumn(TableDocument& doc);

// The last data row (column) is never deleted.
bool CanDeleteLastRow(const TableDocument& doc);
bool CanDeleteLastColumn(const TableDocument& doc);

struct Deleted {
    // The remaining cells whose records changed: origins of blocks that lost their last row
    // (column). Nothing when no remaining cell changed.
    std::optional<GridRect> shrunk;
    // The selection given, kept inside the remaining cells.
    GridRect selection;
};

// Deletes the last row (column) after shrinking every block that reaches into it. After a row
// delete the footer row count, then the header row count, is lowered until both fit in the
// remaining data rows. Nothing when `CanDeleteLastRow` (`CanDeleteLastColumn`) is false.
std::optional<Deleted> DeleteLastRow(TableDocument& doc, const GridRect& selection);
std::optional<Deleted> DeleteLastColumn(TableDocument& doc, const GridRect& selection);

// Takes the last column (byColumn) or the last row off the block whose origin is (c0, r0): its
// cells there become plain and the origin's width (height) drops by one. Changes records only.
void ShrinkSpan(TableDocument& doc, int c0, int r0, bool byColumn);

// A whole row (column) moves from grid index `from` to `to`, the rows between shifting by one
// towards `from`, with its texts, records and alignment entry; covered cells keep naming their
// origins. A move is refused when the row belongs to a block of more than one row, or when it
// would land between two rows of one block.
bool CanMoveRow(const TableDocument& doc, int from, int to);
bool CanMoveColumn(const TableDocument& doc, int from, int to);

// Moves and returns true, or changes nothing and returns false when the move is refused.
bool MoveRow(TableDocument& doc, int from, int to);
bool MoveColumn(TableDocument& doc, int from, int to);

} // namespace cq
