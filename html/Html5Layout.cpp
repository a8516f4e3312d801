/*
 * Works out which grid rows and columns the HTML5 markup writes and how far each merged block may
 * reach. The constructor records the bounds of each row's group, scans the cells against them, and
 * ends with running counts, from which the class's queries answer by lookup or subtraction.
 */
#include "html/Html5Layout.h"

#include "html/TableHtml.h"

#include <algorithm>

namespace cq {

Html5Layout::Html5Layout(const TableDocument& doc) {
    const TableGrid& grid = doc.grid;
    const int rows = doc.DataRowCount();
    const int cols = doc.DataColCount();
    const RowGroups groups = SplitRowGroups(doc);
    const int bodyBottom = rows - groups.foot;
    groupTop_.assign(static_cast<std::size_t>(rows) + 1, 1);
    groupBottom_.assign(static_cast<std::size_t>(rows) + 1, rows);
    for (int r = 1; r <= rows; ++r) {
        const bool head = r <= groups.head;
        const bool body = !head && r <= bodyBottom;
        groupTop_[r] = head ? 1 : body ? groups.head + 1 : bodyBottom + 1;
        groupBottom_[r] = head ? groups.head : body ? bodyBottom : rows;
    }
    // Marks in rowsBefore_ / colsBefore_ at i + 1 where a cell begins in row / column i, then
    // sums them up.
    rowsBefore_.assign(static_cast<std::size_t>(rows) + 2, 0);
    colsBefore_.assign(static_cast<std::size_t>(cols) + 2, 0);
    for (int r = 1; r <= rows; ++r) {
        const TableGrid::RowReader cells = grid.ReadRow(r);
        for (int c = 1; c <= cols; ++c) {
            const CellRecord& cell = cells.Record(c);
            // Filler reads groupTop_, so the group bounds have to be filled in before this scan.
            if (cell.merge == MergeRole::covered && !Filler(r, cell)) {
                continue;
            }
            rowsBefore_[r + 1] = 1;
            colsBefore_[c + 1] = 1;
            if (cell.merge == MergeRole::origin && r + cell.span.rows - 1 > groupBottom_[r]) {
                cut_.push_back({c, r, c + cell.span.cols - 1, r + cell.span.rows - 1});
            }
        }
    }
    // With three rows of which the second begins no cell, the marks at 2 and 4 sum up to 0, 0, 1,
    // 1, 2: rows 1 and 3 get the indexes 0 and 1.
    for (std::size_t i = 1; i < rowsBefore_.size(); ++i) {
        rowsBefore_[i] += rowsBefore_[i - 1];
    }
    for (std::size_t i = 1; i < colsBefore_.size(); ++i) {
        colsBefore_[i] += colsBefore_[i - 1];
    }
}

BlockSpan Html5Layout::WrittenSpan(int c, int r, const CellRecord& record) const {
    // A block over those three rows, all in one group, is written with 2 - 0 = 2 rows.
    const int bottom = std::min(r + record.span.rows - 1, groupBottom_[r]);
    const int right = c + record.span.cols - 1;
    return {rowsBefore_[bottom + 1] - rowsBefore_[r], colsBefore_[right + 1] - colsBefore_[c]};
}

} // namespace cq
