#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cq {

// The largest table the start dialog makes, in data columns and rows, and all of its cells.
constexpr int kCols = 200;
constexpr int kRows = 1000;
constexpr GridRect kWholeTable{1, 1, kCols, kRows};

// What the edit benchmarks compare with a copy of: the table's cell records, which an edit
// reads and writes in place.
inline std::size_t CellRecordBytes(const TableDocument& doc) {
    return static_cast<std::size_t>(doc.grid.ColCount() - 1) *
           static_cast<std::size_t>(doc.grid.RowCount() - 1) * sizeof(TableGrid::Cell);
}

// A table of `cols` x `rows` with an 8-character text in every cell: `prefix` (four
// characters) and four digits.
inline TableDocument FilledTable(int cols, int rows, bool shortOutput,
                                 std::string_view prefix = "cell") {
    TableDocument doc;
    doc.grid.Reset(cols + 1, rows + 1);
    InitTableModel(doc);
    doc.oneLineRows = shortOutput;
    for (int r = 1; r < doc.grid.RowCount(); ++r) {
        for (int c = 1; c < doc.grid.ColCount(); ++c) {
            doc.grid.SetText(c, r, std::string(prefix) + std::to_string(1000 + (c * 7 + r) % 9000));
        }
    }
    return doc;
}

// The largest table, 200 x 1000, so filled.
inline TableDocument LargestFilledTable(bool shortOutput, std::string_view prefix = "cell") {
    return FilledTable(kCols, kRows, shortOutput, prefix);
}

// The largest table is written in lower-case tags, for HTML 4.
inline OutputSettings LowerCaseOutput() {
    OutputSettings output;
    output.lowerCaseTags = true;
    return output;
}

} // namespace cq
