#pragma once

#include "model/CellRecord.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <vector>

namespace cq {

// The grid as the HTML5 form writes it, which a browser lays out cell for cell as the grid
// shows it and which the HTML table model allows:
// - a merged block that reaches past the end of its row group (head, body, foot) is cut at the
//   group's end, as a browser cuts its row span, and each cell of it in the rows after is an
//   empty cell of its own (a filler);
// - a row where no cell begins (every cell of it covered by blocks from above) is left out, and
//   a column where none begins (covered by blocks from the left in every row) too; each block
//   over it spans one row or column fewer, which a browser draws as the grid with the line.
class Html5Layout {
public:
    explicit Html5Layout(const TableDocument& doc);

    // Whether data row `r` / data column `c` is written.
    bool RowWritten(int r) const { return rowsBefore_[r + 1] != rowsBefore_[r]; }
    bool ColumnWritten(int c) const { return colsBefore_[c + 1] != colsBefore_[c]; }
    int WrittenColumns() const { return colsBefore_.back(); }
    // The written columns before data column `c`: its index among them, from 0.
    int WrittenColumnIndex(int c) const { return colsBefore_[c]; }
    // The written rows before data row `r`: its index among them, from 0.
    int WrittenRowIndex(int r) const { return rowsBefore_[r]; }

    // Whether the covered cell (c, r) with `record` is written as an empty cell: its block
    // began in an earlier row group.
    bool Filler(int r, const CellRecord& record) const { return record.origin.row < groupTop_[r]; }

    // The spans the origin (c, r) with `record` is written with.
    BlockSpan WrittenSpan(int c, int r, const CellRecord& record) const;

    // The blocks cut at their row group's end, whole as the grid holds them, top to bottom and
    // in each row left to right.
    const std::vector<GridRect>& CutBlocks() const { return cut_; }

private:
    // By data row: the first row of its group, and the last.
    std::vector<int> groupTop_;
    std::vector<int> groupBottom_;
    // The written rows / columns before data row / column i (index 1 to count + 1).
    std::vector<int> rowsBefore_;
    std::vector<int> colsBefore_;
    std::vector<GridRect> cut_;
};

} // namespace cq
