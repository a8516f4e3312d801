#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <optional>
#include <vector>

namespace cq {

// The cells of the block that cell (c, r) belongs to: the block itself for an origin or a
// covered cell, the cell alone for a plain one.
GridRect BlockRect(const TableGrid& grid, int c, int r);

// Every block with a cell in `area`, each once, in no set order; an origin of one cell counts as a
// block of one cell. Reads only the cells of `area`.
std::vector<GridRect> BlocksMeeting(const TableGrid& grid, const GridRect& area);

// Joining needs at least two cells, all of them plain.
bool CanJoin(const TableDocument& doc, const GridRect& selection);

// Unjoining is offered when joining is not and the selection's top-left cell is an origin.
bool CanUnjoin(const TableDocument& doc, const GridRect& selection);

// Makes the selection one block: its top-left cell becomes the origin and keeps its text, every
// other cell shows the connection text. Does nothing and returns false unless `CanJoin`.
// The changed cells are the selection; the selection stays.
bool JoinCells(TableDocument& doc, const GridRect& selection);

struct Unjoined {
    GridRect block;     // the cells that changed
    GridRect selection; // the origin alone
};

// Unjoins the block whose origin is the selection's top-left cell; its covered cells come back
// plain and empty, the origin keeps its text. Nothing when not `CanUnjoin`.
std::optional<Unjoined> UnjoinCells(TableDocument& doc, const GridRect& selection);

// Makes every cell plain: covered cells lose their text, origins keep theirs. Returns the
// smallest rectangle holding every changed cell, nothing when the table had no block.
std::optional<GridRect> UnjoinAllCells(TableDocument& doc);

// A covered cell that a click was taken from, and the origin of its block.
struct JoinedCell {
    int col = 0;
    int row = 0;
    int originCol = 0;
    int originRow = 0;
    friend bool operator==(const JoinedCell&, const JoinedCell&) = default;
};

// Cell (c, r) with the origin it is joined to, when it is a covered cell.
std::optional<JoinedCell> JoinedCellAt(const TableDocument& doc, int c, int r);

struct GridClick {
    // The cell that the status note names with the origin it is joined to; nothing empties the
    // panel.
    std::optional<JoinedCell> joined;
    std::optional<GridRect> selection; // the selection to make, if it changes
};

// What a click on the grid leads to, given the selection the click made. A covered cell takes
// the click to its block: with cell editing on, to the origin alone, naming the cell and the
// origin; otherwise to the whole block.
GridClick ClickOnGrid(const TableDocument& doc, const GridRect& selection, bool cellEditing);

// The same on a grid that draws each block as one cell. There a click on a block selects all its
// cells, which makes it a click on the block's origin: the origin alone is selected and no
// message shown. Any other selection is taken as `ClickOnGrid` takes it.
GridClick ClickOnDrawnBlocks(const TableDocument& doc, const GridRect& selection, bool cellEditing);

} // namespace cq
