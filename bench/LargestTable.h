#pragma once

#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <string>
#include <string_view>

namespace cq {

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
