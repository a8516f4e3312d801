#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <optional>

namespace cq {

// Rows and columns added, deleted and moved. Every operation keeps the cell records, the
// alignment lists and the merged blocks in step.

// Appends a row (a column) of fresh, empty, plain cells with no alignment; returns its grid
// index.
int AppendRow(TableDocument& doc);
int AppendColumn(TableDocument& doc);
// Appends such rows (columns) until the grid has `count` rows (columns); nothing when it has as
// many already.
void AppendRowsUpTo(TableDocument& doc, int count);
void AppendColumnsUpTo(TableDocument& doc, int count);

// The last data row (column) is never deleted.
bool CanDeleteLastRow(const TableDocument& doc);
bool CanDeleteLastColumn(const TableDocument& doc);

struct Deleted {
    // The remaining cells whose texts or records changed: origins of blocks that lost rows
    // (columns), and origins that moved into a block's first remaining row (column). Nothing
    // when no remaining cell changed.
    std::optional<GridRect> shrunk;
    // The selection to make: for a delete at the end, the selection given, kept inside the
    // remaining cells; for a delete of a range, the cell where the range began.
    GridRect selection;
};

// Deletes the last row (column) after shrinking every block that reaches into it. After a row
// delete the footer row count, then the header row count, is lowered until both fit in the
// remaining data rows. Nothing when `CanDeleteLastRow` (`CanDeleteLastColumn`) is false.
std::optional<Deleted> DeleteLastRow(TableDocument& doc, const GridRect& selection);
std::optional<Deleted> DeleteLastColumn(TableDocument& doc, const GridRect& selection);

struct Inserted {
    // The cells besides the inserted ones whose records changed: origins of blocks that the
    // insert widened. Nothing when there were none.
    std::optional<GridRect> widened;
    // The inserted rows (columns), whole.
    GridRect selection;
};

// Puts `count` rows (columns) of fresh, empty, plain cells with no alignment before grid row
// (column) `at`; `at` one past the last appends. A block that holds both the row before `at`
// and row `at` widens over the new rows, whose cells it covers with the connection text; a
// block that ends before `at` or begins at it stays as it is. New rows between two header rows
// are header rows, between two footer rows footer rows; so are rows put above the first header
// row or below the last footer row, so that every row already in the head or the foot stays
// there. Nothing when `at` lies outside 1 to the row count or `count` is below 1.
std::optional<Inserted> InsertRows(TableDocument& doc, int at, int count);
std::optional<Inserted> InsertColumns(TableDocument& doc, int at, int count);

// An insert of `count` rows (columns) is allowed while the table stays within 1000 data rows
// (200 data columns); appending at the end has no such bound.
bool CanInsertRows(const TableDocument& doc, int count);
bool CanInsertColumns(const TableDocument& doc, int count);

// Deleting the selection's rows (columns) is allowed while at least one data row (column)
// remains.
bool CanDeleteRows(const TableDocument& doc, const GridRect& selection);
bool CanDeleteColumns(const TableDocument& doc, const GridRect& selection);

// Deletes the selection's rows (columns) whole. A block that keeps some of its rows shrinks by
// the rest; when its origin's row goes, the block's first remaining cell becomes the origin
// with the old origin's text, header flag and alignments. A block of one remaining cell stays
// an origin of one cell; a block wholly in the deleted rows goes with them. The header and the
// footer row count each drop by the deleted rows they held. Nothing when not `CanDeleteRows`
// (`CanDeleteColumns`).
std::optional<Deleted> DeleteRows(TableDocument& doc, const GridRect& selection);
std::optional<Deleted> DeleteColumns(TableDocument& doc, const GridRect& selection);

// Takes the last column (byColumn) or the last row off the block whose origin is (c0, r0): its
// cells there become plain and the origin's width (height) drops by one. Changes records only.
void ShrinkBlock(TableDocument& doc, int c0, int r0, bool byColumn);

// A whole row (column) moves from grid index `from` to `to`, the rows between shifting by one
// towards `from`, with its texts, records and alignment entry; covered cells keep naming their
// origins. A move is refused when the row belongs to a block of more than one row, or when it
// would land between two rows of one block.
bool CanMoveRow(const TableDocument& doc, int from, int to);
bool CanMoveColumn(const TableDocument& doc, int from, int to);

// Moves and returns true, or changes nothing and returns false when the move is refused.
bool MoveRow(TableDocument& doc, int from, int to);
bool MoveColumn(TableDocument& doc, int from, int to);

// The move of one row (column) from grid index `from` to `to`.
struct LineMove {
    int from;
    int to;
    friend bool operator==(const LineMove&, const LineMove&) = default;
};

// Rows (columns) first to last shifted together by one, towards the first row for a negative
// `step` and towards the last otherwise, are their neighbour on that side moved to their other
// side. Nothing when they already reach that end of the table.
std::optional<LineMove> RowShift(const TableDocument& doc, int first, int last, int step);
std::optional<LineMove> ColumnShift(const TableDocument& doc, int first, int last, int step);

// The block that a refused move of rows or columns inside the table would cut: the row's own
// block, or the block it would land in. Nothing when the move is allowed or leaves the table.
std::optional<GridRect> BlockCutByRowMove(const TableDocument& doc, int from, int to);
std::optional<GridRect> BlockCutByColumnMove(const TableDocument& doc, int from, int to);

} // namespace cq
