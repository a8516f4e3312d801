/*
 * Builds the table that a test can expect from the HTML5 form, as a new document made from a copy
 * of the given one. Blocks are first cut at the ends of their row groups, then Html5Layout says
 * which rows and columns are written, and the remaining cells are copied to their new places. Two
 * maps from old to new line numbers join these steps and also renumber the origins of covered
 * cells.
 */
#pragma once

#include "html/Html5Layout.h"
#include "html/TableHtml.h"
#include "model/TableDocument.h"

#include <cstddef>
#include <vector>

namespace cq::testing {

// The table as the HTML5 form lays it out (html/Html5Layout.h), built plainly from the grid: each
// block across a row group's end cut there and its cells after it plain empty cells, then the
// rows and, with `columns`, the columns where no cell begins left out, each block over one a line
// shorter.
inline TableDocument Html5LaidOutTable(TableDocument doc, bool columns = true) {
    const RowGroups groups = SplitRowGroups(doc);
    const int bodyBottom = doc.DataRowCount() - groups.foot;
    for (const GridRect& block : BlocksAcrossRowGroups(doc)) {
        // With 5 data rows, a head of 1 and a foot of 1, bodyBottom is 4. A block over rows 3 to 5
        // ends at row 4 with a span of 2, and its cells in row 5 are emptied.
        const int bottom = block.top <= groups.head  ? groups.head
                           : block.top <= bodyBottom ? bodyBottom
                                                     : doc.DataRowCount();
        doc.grid.Record(block.left, block.top).span.rows = bottom - block.top + 1;
        for (int r = bottom + 1; r <= block.bottom; ++r) {
            for (int c = block.left; c <= block.right; ++c) {
                // The new record also drops the covered role, which would otherwise point to a
                // block that no longer reaches this row.
                doc.grid.Record(c, r) = CellRecord{};
                doc.grid.SetText(c, r, "");
            }
        }
    }
    // The layout must be taken after the cuts, because the emptied cells are now cells that begin
    // in their own rows.
    const Html5Layout layout(doc);
    // The new data row / column of each, 0 for one left out.
    std::vector<int> row(static_cast<std::size_t>(doc.grid.RowCount()), 0);
    std::vector<int> col(static_cast<std::size_t>(doc.grid.ColCount()), 0);
    int rows = 0;
    int cols = 0;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        // If row 2 of three is left out, the map reads 1, 0, 2.
        row[static_cast<std::size_t>(r)] = layout.RowWritten(r) ? ++rows : 0;
    }
    for (int c = 1; c <= doc.DataColCount(); ++c) {
        col[static_cast<std::size_t>(c)] = !columns || layout.ColumnWritten(c) ? ++cols : 0;
    }
    TableDocument out = doc;
    out.grid.Reset(cols + 1, rows + 1);
    out.rowAlignments.assign(static_cast<std::size_t>(rows) + 1, 0);
    out.columnAlignments.assign(static_cast<std::size_t>(cols) + 1, 0);
    out.headerRows = 0;
    out.footerRows = 0;
    for (int c = 1; c <= doc.DataColCount(); ++c) {
        if (const int to = col[static_cast<std::size_t>(c)]; to != 0) {
            out.columnAlignments[static_cast<std::size_t>(to)] =
                doc.columnAlignments[static_cast<std::size_t>(c)];
        }
    }
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        const int toRow = row[static_cast<std::size_t>(r)];
        if (toRow == 0) {
            continue;
        }
        // The group sizes are counted anew, since a row left out of the head or foot makes that
        // group shorter.
        out.headerRows += r <= groups.head ? 1 : 0;
        out.footerRows += r > bodyBottom ? 1 : 0;
        out.rowAlignments[static_cast<std::size_t>(toRow)] =
            doc.rowAlignments[static_cast<std::size_t>(r)];
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const int toCol = col[static_cast<std::size_t>(c)];
            if (toCol == 0) {
                continue;
            }
            CellRecord cell = doc.grid.Record(c, r);
            if (cell.merge == MergeRole::origin) {
                const BlockSpan span = layout.WrittenSpan(c, r, cell);
                // When all columns are kept, only the row span may shrink.
                cell.span = {span.rows, columns ? span.cols : cell.span.cols};
            } else if (cell.merge == MergeRole::covered) {
                // The origin's own row and column are always written, since a cell begins there,
                // so neither lookup gives 0.
                cell.origin = {row[static_cast<std::size_t>(cell.origin.row)],
                               col[static_cast<std::size_t>(cell.origin.col)]};
            }
            // A block two rows high whose second row is left out shrinks to one cell and must
            // become a plain one. Its covered cells lay in lines left out and are not copied.
            if (cell.merge == MergeRole::origin && cell.span.rows == 1 && cell.span.cols == 1) {
                cell.merge = MergeRole::plain;
                cell.span = {0, 0};
            }
            out.grid.Record(toCol, toRow) = cell;
            out.grid.SetText(toCol, toRow, doc.grid.Text(c, r));
        }
    }
    return out;
}

} // namespace cq::testing
