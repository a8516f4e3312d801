/*
 * Decides which parts of an edited table still hold what was read from the page, so that their
 * bytes can go back untouched. The constructor works out once, from the table as read, which
 * captured cell stands in each slot and what each row allows; the later checks use those answers
 * for rows recorded as unchanged and compare cells for the rest. The checks read columnSource_,
 * rowSource_ and columnsAsRead_, which Write fills before it asks. Document rows and columns count
 * from 1, sources from 0, with -1 for one that has no source.
 */
#include "page/TablePutBackParts.h"

#include <utility>

namespace cq {

namespace {

// A slot the page left empty still holds the fresh, empty cell it was read as.
bool IsFreshEmpty(const CellRecord& record, std::string_view text) {
    return record.merge == MergeRole::plain && !record.header && record.align == 0 &&
           record.valign == 0 && text.empty();
}

} // namespace

// What RowAsRead finds of each row of the table as read against itself.
KeptTable::KeptTable(std::string bytesRead, TableCapture captured, TableDocument table)
    : bytes(std::move(bytesRead)), capture(std::move(captured)), read(std::move(table)) {
    const int cols = read.DataColCount();
    const int rowCount = read.DataRowCount();
    slotCells.assign(static_cast<std::size_t>(cols * rowCount), -1);
    // On a capture that does not fit, rows stays empty, which makes CellsUnchanged false for every
    // row, and every slot keeps -1.
    if (!CaptureFits(capture, bytes.size(), cols, rowCount)) {
        return;
    }
    for (std::size_t i = 0; i < capture.cells.size(); ++i) {
        const CapturedCell& cell = capture.cells[i];
        // Cells count rows and columns from 1, slots from 0: with 4 columns, the cell at row 2,
        // column 3 takes slot 1 * 4 + 3 - 1 = 6.
        slotCells[static_cast<std::size_t>((cell.row - 1) * cols + cell.col - 1)] =
            static_cast<std::int32_t>(i);
    }
    rows.resize(static_cast<std::size_t>(rowCount));
    for (int s = 0; s < rowCount; ++s) {
        KeptRow& kept = rows[static_cast<std::size_t>(s)];
        const CapturedRow& own = capture.rows[static_cast<std::size_t>(s)];
        const TableGrid::RowReader row = read.grid.ReadRow(s + 1);
        std::uint32_t claimed = 0;
        kept.asRead = true;
        kept.plain = true;
        for (int c = 1; c <= cols; ++c) {
            const CellRecord& record = row.Record(c);
            kept.plain = kept.plain && record.merge == MergeRole::plain;
            if (record.merge == MergeRole::covered) {
                // A cell covered from its own row is only the width of a block, so it does not tie
                // this row to the one above.
                kept.continuesBlock = kept.continuesBlock || record.origin.row < s + 1;
                continue;
            }
            const std::int32_t index = slotCells[static_cast<std::size_t>(s * cols + c - 1)];
            if (index < 0) {
                kept.asRead = kept.asRead && IsFreshEmpty(record, row.Text(c));
                continue;
            }
            kept.asRead = kept.asRead && claimed < own.cellCount &&
                          static_cast<std::uint32_t>(index) == own.firstCell + claimed;
            ++claimed;
        }
        // Fails when the row captured more cells than its slots claimed, as going back by bytes
        // would then bring in a cell that the table does not show.
        kept.asRead = kept.asRead && claimed == own.cellCount;
        kept.plain = kept.plain && kept.asRead && claimed == static_cast<std::uint32_t>(cols);
        for (std::uint32_t i = 1; kept.plain && i < own.cellCount; ++i) {
            kept.plain = capture.cells[own.firstCell + i].element.lead ==
                         capture.cells[own.firstCell + i - 1].element.end;
        }
    }
}

// A column is unmoved when its source is c - 1; a new one has -1 and never matches. Unlike
// ColumnsAsRead, a changed alignment counts here too.
bool TablePutBack::ColumnsChanged() const {
    if (doc_.DataColCount() != read_.DataColCount()) {
        return true;
    }
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (columnSource_[i] != c - 1 || doc_.columnAlignments[i] != read_.columnAlignments[i]) {
            return true;
        }
    }
    return false;
}

bool TablePutBack::ColumnsAsRead() const {
    if (doc_.DataColCount() != read_.DataColCount()) {
        return false;
    }
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        if (columnSource_[static_cast<std::size_t>(c)] != c - 1) {
            return false;
        }
    }
    return true;
}

// The row counts have to agree before r is looked up, since the record's row numbers mean the
// document's rows only then.
bool TablePutBack::CellsUnchanged(int r, int source) const {
    return source >= 0 && static_cast<std::size_t>(source) < kept_.rows.size() &&
           changed_.RowCount() == doc_.grid.RowCount() && changed_.Unchanged(r);
}

bool TablePutBack::RowUnchanged(int r, int source) const {
    return columnsAsRead_ && CellsUnchanged(r, source);
}

bool TablePutBack::ContinuesBlock(int r, int source) const {
    if (RowUnchanged(r, source)) {
        return kept_.rows[static_cast<std::size_t>(source)].continuesBlock;
    }
    // No block reaches a plain row that no change has touched, whatever columns changed.
    if (CellsUnchanged(r, source) && kept_.rows[static_cast<std::size_t>(source)].plain) {
        return false;
    }
    // With neither shortcut open, the row's cells are searched for one covered from a row above.
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const CellRecord& cell = doc_.grid.Record(c, r);
        if (cell.merge == MergeRole::covered && cell.origin.row < r) {
            return true;
        }
    }
    return false;
}

bool TablePutBack::AttributesChanged() const {
    return doc_.border != read_.border || doc_.width != read_.width || doc_.frame != read_.frame ||
           doc_.rules != read_.rules ||
           (doc_.summary != read_.summary && !capture_.summaryInCaption);
}

TablePutBack::Match TablePutBack::MatchCell(int c, int r, int sourceRow,
                                            const TableGrid::RowReader& row,
                                            const TableGrid::RowReader* readRow) const {
    Match match;
    const int sourceCol = columnSource_[static_cast<std::size_t>(c)];
    if (!readRow || sourceCol < 0) {
        return match;
    }
    const CellRecord& record = row.Record(c);
    const std::int32_t index =
        kept_.slotCells[static_cast<std::size_t>(sourceRow * read_.DataColCount() + sourceCol)];
    if (index < 0) {
        // A slot without a captured cell is filler only if it was plain when read; one that a
        // block covered then and is empty now gets neither filler nor own.
        match.filler = IsFreshEmpty(record, row.Text(c)) &&
                       readRow->Record(sourceCol + 1).merge == MergeRole::plain;
        return match;
    }
    match.own = &capture_.cells[static_cast<std::size_t>(index)];
    match.was = readRow->Record(sourceCol + 1);
    match.sameText = row.Text(c) == readRow->Text(sourceCol + 1);
    // A block is the same only if its columns and rows come from consecutive sources: one 2 wide
    // at column 3 with source 2 needs source 3 at column 4, and a column inserted there gives -1.
    if (record.merge == MergeRole::origin) {
        for (int i = 0; i < record.span.cols && match.sameBlock; ++i) {
            match.sameBlock = columnSource_[static_cast<std::size_t>(c + i)] == sourceCol + i;
        }
        for (int j = 0; j < record.span.rows && match.sameBlock; ++j) {
            match.sameBlock = rowSource_[static_cast<std::size_t>(r + j)] == sourceRow + j;
        }
    }
    return match;
}

// The row as read when it holds the page's cells of its row, all as read, in their order, as
// the row's matches say.
bool TablePutBack::RowAsRead(const TableGrid::RowReader& row, const CapturedRow& own) const {
    std::uint32_t claimed = 0;
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const CellRecord& record = row.Record(c);
        if (record.merge == MergeRole::covered) {
            continue;
        }
        const Match& match = matches_[static_cast<std::size_t>(c)];
        if (match.filler) {
            continue;
        }
        // Needs matches_ filled for this same row. The count is tested before the index, so a row
        // with more cells than were captured stops here instead of being compared with the next
        // row's cells.
        if (!match.AsRead(record) || claimed == own.cellCount ||
            match.own != &capture_.cells[own.firstCell + claimed]) {
            return false;
        }
        ++claimed;
    }
    return claimed == own.cellCount;
}

} // namespace cq
