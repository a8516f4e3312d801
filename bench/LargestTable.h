#pragma once

#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <string>
#include <string_view>

namespace cq {

// What the model benchmarks compare with a copy of: the table's cell records.
inline double CellRecordBytes(const TableDocument& doc) {
    return static_cast<double>(doc.SGTable.ColCount() - 1) * (doc.SGTable.RowCount() - 1) *
           sizeof(TableGrid::Cell);
}

// The largest table, 200 x 1000, with an 8-character text in every cell: `prefix` (four
// characters) and four digits.
inline TableDocument LargestFilledTable(bool shortOutput, std::string_view prefix = "cell") {
    TableDocument doc;
    doc.SGTable.Reset(201, 1001);
    InitTableModel(doc);
    doc.FShortOutput = shortOutput;
    for (int r = 1; r < doc.SGTable.RowCount(); ++r) {
        for (int c = 1; c < doc.SGTable.ColCount(); ++c) {
            doc.SGTable.SetCells(c, r,
                                 std::string(prefix) + std::to_string(1000 + (c * 7 + r) % 9000));
        }
    }
    return doc;
}

// The largest table is written in lower-case tags, for HTML 4.
inline OutputSettings LowerCaseOutput() {
    OutputSettings output;
    output.FTagLower = true;
    return output;
}

} // namespace cq
