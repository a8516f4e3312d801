#pragma once

#include "html/Html5Layout.h"
#include "html/TableHtml.h"
#include "model/CellRecord.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cq {

// Whether slot (c, r) with `cell` is written as a header cell's in the HTML5 form's layout: a
// covered slot as its block's, a filler as a data cell.
bool WrittenAsHeader(const TableDocument& doc, const Html5Layout& layout, int r,
                     const CellRecord& cell);

// Whether the scope attributes alone give each data cell exactly its headers, found in one
// pass over the slots of the grid as it is written (a covered slot counts as its block's, a
// filler as a data cell): in each column the head is data slots and then header slots
// (scope=col, never a row's heading), and the body header slots and then data slots, so that
// a cell's upward scan meets one run of header cells; each body row is header slots (each
// cell one row high, scope=row) and then data slots; the foot has no header slot. A table
// that fails is one where scope may not be exact.
bool ScopeIsExact(const TableDocument& doc, const Html5Layout& layout, const RowGroups& groups);

// The ids of the header cells that head a data cell, and each data cell's headers, on the
// grid as it is written (html/Html5Layout.h), so that the table read back from its markup
// gives the same: a header cell of the head heads the cells below it in its columns; a run of
// rows made only of header slots in the body or the foot heads the cells below it in its
// columns down to the next such run; any other header cell heads the cells after it in its
// rows; a header cell without a text heads nothing. An id is the table's own prefix (a hash
// of what the table writes, so that the tables of one page do not share ids and the same
// table keeps its ids) with the cell's written row and column.
class Html5HeaderIds {
public:
    // The plan for the table whose head is its first `headRows` data rows.
    Html5HeaderIds(const TableDocument& doc, const Html5Layout& layout, int headRows);

    // What each id of the table begins with, before the header cell's written row and column.
    const std::string& Prefix() const { return prefix_; }

    // Calls `found` with the written column and row of each header cell that heads the data
    // cell at written column `x` and row `y` of `span`, each once: those above it in its columns
    // first, top to bottom, then those before it in its rows.
    template <typename Found> void ForEachHeader(int x, int y, BlockSpan span, Found found);

private:
    // A header cell at written row y and column x, heading the cells below it in its columns up
    // to written row headsUntil.
    struct HeaderCell {
        int y;
        int x;
        int headsUntil;
    };
    // The header cells with a text, by index, and by written column those that head the cells
    // below them (top to bottom), by written row those that head the cells after them; the data
    // cell whose headers last took each (mark_).
    std::vector<HeaderCell> headerCells_;
    std::vector<std::vector<int>> columnHeaders_;
    std::vector<std::vector<int>> rowHeaders_;
    std::vector<int> headerMarks_;
    int mark_ = 0;
    std::string prefix_;
};

template <typename Found>
void Html5HeaderIds::ForEachHeader(int x, int y, BlockSpan span, Found found) {
    ++mark_;
    const auto once = [&](int index) {
        int& marked = headerMarks_[static_cast<std::size_t>(index)];
        if (marked == mark_) {
            return;
        }
        marked = mark_;
        const HeaderCell& h = headerCells_[static_cast<std::size_t>(index)];
        found(h.x, h.y);
    };
    for (int k = x; k < x + span.cols; ++k) {
        for (const int index : columnHeaders_[static_cast<std::size_t>(k)]) {
            const HeaderCell& h = headerCells_[static_cast<std::size_t>(index)];
            if (h.y >= y) {
                break;
            }
            if (y < h.headsUntil) {
                once(index);
            }
        }
    }
    for (int k = y; k < y + span.rows; ++k) {
        for (const int index : rowHeaders_[static_cast<std::size_t>(k)]) {
            if (headerCells_[static_cast<std::size_t>(index)].x < x) {
                once(index);
            }
        }
    }
}

} // namespace cq
