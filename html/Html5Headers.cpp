/*
 * Works out which cells of an HTML5 table head which others. A slot test, which looks through
 * joined blocks to their origin, feeds two independent users: a check that header cells lie in a
 * simple enough pattern for scope, and a constructor that gives columns and rows lists of indices
 * into one list of header cells. The constructor classifies written rows first, then finds where
 * header rows stop heading, and only then collects cells, since the collecting step reads both
 * results. It also hashes the content into an id prefix.
 */
#include "html/Html5Headers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace cq {

namespace {

// What each header cell's id begins with, before the table's own part: no id the page's own
// markup is likely to hold.
constexpr std::string_view kHeaderIdPrefix = "qh";

} // namespace

bool WrittenAsHeader(const TableDocument& doc, const Html5Layout& layout, int r,
                     const CellRecord& cell) {
    // A covered slot takes the flag of its block's origin, not its own; a filler counts as data
    // even when that origin is a header.
    return cell.merge == MergeRole::covered
               ? !layout.Filler(r, cell) && doc.grid.Record(cell.origin.col, cell.origin.row).header
               : cell.header;
}

// Head columns may not have a data slot below a header slot. In the body a header slot needs no
// data to its left or above it in the body, so rows H D, H D pass, while H D, H H fails at the
// second column.
bool ScopeIsExact(const TableDocument& doc, const Html5Layout& layout, const RowGroups& groups) {
    const int rows = doc.DataRowCount();
    const int cols = doc.DataColCount();
    // By column: whether the head has had a header slot in it, and the body a data slot.
    std::vector<char> seen(static_cast<std::size_t>(cols) + 1, 0);
    for (int r = 1; r <= rows; ++r) {
        // This comes before the skip of unwritten rows, so the head's marks are cleared even when
        // the first body row is not written.
        if (r == groups.head + 1) {
            std::fill(seen.begin(), seen.end(), 0);
        }
        if (!layout.RowWritten(r)) {
            continue;
        }
        const bool head = r <= groups.head;
        const bool foot = r > rows - groups.foot;
        const TableGrid::RowReader cells = doc.grid.ReadRow(r);
        bool rowData = false;
        for (int c = 1; c <= cols; ++c) {
            const CellRecord& cell = cells.Record(c);
            const bool header = WrittenAsHeader(doc, layout, r, cell);
            if (!layout.ColumnWritten(c)) {
                continue;
            }
            // The span counted is the written one, so a block that is written as one row passes.
            if (!head && header && cell.merge == MergeRole::origin &&
                layout.WrittenSpan(c, r, cell).rows > 1) {
                return false;
            }
            char& columnSeen = seen[static_cast<std::size_t>(c)];
            if (head) {
                if (!header && columnSeen) {
                    return false;
                }
                // With 10 rows and a foot of 2, rows 9 and 10 are foot, and one header slot there
                // is enough to fail.
                columnSeen = columnSeen || header;
            } else if (header && (foot || rowData || columnSeen)) {
                return false;
            } else if (!header) {
                rowData = true;
                columnSeen = 1;
            }
        }
    }
    return true;
}

Html5HeaderIds::Html5HeaderIds(const TableDocument& doc, const Html5Layout& layout, int headRows) {
    const int rows = doc.DataRowCount();
    const int cols = doc.DataColCount();
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::string_view bytes) {
        for (const char ch : bytes) {
            hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        }
    };
    mix(doc.caption);
    // The index of the row past the last serves as the row count and as the end that no written
    // row reaches.
    const int writtenRows = layout.WrittenRowIndex(rows + 1);
    columnHeaders_.assign(static_cast<std::size_t>(layout.WrittenColumns()), {});
    rowHeaders_.assign(static_cast<std::size_t>(writtenRows), {});
    // By written row: 2 for the head, 1 for a row made only of header slots, else 0.
    std::vector<char> headerRow(static_cast<std::size_t>(writtenRows), 0);
    for (int r = 1; r <= rows; ++r) {
        if (!layout.RowWritten(r)) {
            continue;
        }
        const TableGrid::RowReader cells = doc.grid.ReadRow(r);
        bool allHeader = true;
        for (int c = 1; c <= cols && allHeader; ++c) {
            const CellRecord& cell = cells.Record(c);
            // Unwritten columns cannot spoil a header row, but a filler does.
            allHeader = !layout.ColumnWritten(c) || WrittenAsHeader(doc, layout, r, cell);
        }
        headerRow[static_cast<std::size_t>(layout.WrittenRowIndex(r))] = r <= headRows ? 2
                                                                         : allHeader   ? 1
                                                                                       : 0;
    }
    // By written row of a run of header rows in the body or foot, the written row where the
    // run's cells stop heading; past every row for the head.
    std::vector<int> sectionEnd(static_cast<std::size_t>(writtenRows), writtenRows);
    // Going upwards, `next` is the start of the nearest header run below. For kinds 2,1,0,0,1,0
    // the ends are 1,4,4,4,6,6; the head's 1 is not used, as head cells take writtenRows below.
    for (int y = writtenRows - 1, next = writtenRows; y >= 0; --y) {
        sectionEnd[static_cast<std::size_t>(y)] = next;
        if (headerRow[static_cast<std::size_t>(y)] == 1 &&
            (y == 0 || headerRow[static_cast<std::size_t>(y) - 1] != 1)) {
            next = y;
        }
    }
    for (int r = 1; r <= rows; ++r) {
        if (!layout.RowWritten(r)) {
            continue;
        }
        const TableGrid::RowReader cells = doc.grid.ReadRow(r);
        const int y = layout.WrittenRowIndex(r);
        for (int c = 1; c <= cols; ++c) {
            const CellRecord& cell = cells.Record(c);
            if (cell.merge == MergeRole::covered) {
                if (layout.Filler(r, cell)) {
                    mix("f");
                }
                continue;
            }
            const std::string_view text = cells.Text(c);
            const BlockSpan span =
                cell.merge == MergeRole::origin ? layout.WrittenSpan(c, r, cell) : BlockSpan{1, 1};
            // Flag and spans go into the hash with the text, so changing a header flag or a join
            // changes the hashed bytes too.
            const std::array<char, 3> record{static_cast<char>(cell.header),
                                             static_cast<char>(span.rows),
                                             static_cast<char>(span.cols)};
            mix(std::string_view(record.data(), record.size()));
            mix(text);
            // An empty header gets no index and heads nothing, though it has already been hashed.
            if (!cell.header || text.empty()) {
                continue;
            }
            const int index = static_cast<int>(headerCells_.size());
            const int x = layout.WrittenColumnIndex(c);
            const char kind = headerRow[static_cast<std::size_t>(y)];
            headerCells_.push_back(
                {y, x, kind == 2 ? writtenRows : sectionEnd[static_cast<std::size_t>(y)]});
            // The kind of the cell's first row decides the direction. In a header row, a cell at x
            // = 2 spanning 3 columns is listed for columns 2, 3 and 4; elsewhere it is listed for
            // the rows it spans. The scan order keeps the lists ascending.
            if (kind != 0) {
                for (int k = x; k < x + span.cols; ++k) {
                    columnHeaders_[static_cast<std::size_t>(k)].push_back(index);
                }
            } else {
                for (int k = y; k < y + span.rows; ++k) {
                    rowHeaders_[static_cast<std::size_t>(k)].push_back(index);
                }
            }
        }
    }
    headerMarks_.assign(headerCells_.size(), 0);
    std::array<char, 8> digits{};
    // 24 bits need at most five base-36 digits, so the buffer of eight cannot overflow and the
    // error code can be ignored.
    const auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), hash & 0xFFFFFFu, 36).ptr;
    prefix_ = kHeaderIdPrefix;
    prefix_.append(digits.data(), end);
}

} // namespace cq
