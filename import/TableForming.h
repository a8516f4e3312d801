#pragma once

#include <vector>

namespace cq {

// Lays out the cells of a table on its grid of slots the way a browser does, row by row: each
// cell takes the first slot of its row that no cell from a row above still holds and spreads
// right and down by its spans. A row span ends with its row group, and 0 reaches to the group's
// last row. Where a column span would run into a slot that a cell from above holds, the cell
// ends before that slot, so no slot ever holds two cells; the slots of its span that it does not
// reach stay empty and held for the rows it spans, so every cell after it takes the slot a
// browser gives it. Slots that no cell reaches stay empty.
class TableForming {
public:
    struct Placed {
        int x = 0; // the top-left slot, counted from 0
        int y = 0;
        int width = 1;
        int height = 1;
    };

    // A table that needs more columns or rows than these is too large; the work stops there.
    TableForming(int maxWidth, int maxHeight);

    void BeginRowGroup();
    void BeginRow();
    // `colSpan` 1 or more, `rowSpan` 0 or more, as the cell's attributes give them.
    void AddCell(int colSpan, int rowSpan);
    void EndRowGroup();

    bool TooLarge() const { return tooLarge_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // In the order they were added.
    const std::vector<Placed>& Cells() const { return cells_; }

private:
    bool Free(int x) const;

    int maxWidth_;
    int maxHeight_;
    bool tooLarge_ = false;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    std::size_t groupStart_ = 0; // the first cell of the current row group
    // For each column, the first row of the group from which no cell placed so far holds it.
    std::vector<int> heldUntil_;
    // The row span each cell of the current row group asked for; 0 to the group's end.
    std::vector<int> askedRows_;
    std::vector<Placed> cells_;
};

} // namespace cq
