#include "page/TablePutBackParts.h"

namespace cq {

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

bool TablePutBack::AttributesChanged() const {
    return doc_.border != read_.border || doc_.width != read_.width || doc_.frame != read_.frame ||
           doc_.rules != read_.rules || doc_.summary != read_.summary;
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
        slotCells_[static_cast<std::size_t>(sourceRow * read_.DataColCount() + sourceCol)];
    if (index < 0) {
        match.filler = record.merge == MergeRole::plain && !record.header && record.align == 0 &&
                       record.valign == 0 && row.Text(c).empty() &&
                       readRow->Record(sourceCol + 1).merge == MergeRole::plain;
        return match;
    }
    match.own = &capture_.cells[static_cast<std::size_t>(index)];
    match.was = readRow->Record(sourceCol + 1);
    match.sameText = row.Text(c) == readRow->Text(sourceCol + 1);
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

// The row as read when it holds the page's cells of its row, all as read, in their order.
bool TablePutBack::RowAsRead(int r, int source, const TableGrid::RowReader& row,
                             const TableGrid::RowReader& readRow) const {
    const CapturedRow& own = capture_.rows[static_cast<std::size_t>(source)];
    const int cols = doc_.DataColCount();
    std::uint32_t claimed = 0;
    int c = 1;
    for (; c <= cols; ++c) {
        const CellRecord& record = row.Record(c);
        if (record.merge == MergeRole::covered) {
            continue;
        }
        const Match match = MatchCell(c, r, source, row, &readRow);
        if (match.filler) {
            continue;
        }
        if (!match.AsRead(record) || claimed == own.cellCount ||
            match.own != &capture_.cells[own.firstCell + claimed]) {
            break;
        }
        ++claimed;
    }
    return c > cols && claimed == own.cellCount;
}

} // namespace cq
