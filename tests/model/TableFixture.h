#pragma once

#include "model/CellMerge.h"
#include "model/ModelInvariant.h"
#include "model/TableDocument.h"

#include <initializer_list>
#include <string>

namespace cq::testing {

// A table of `cols` x `rows` data cells; each cell's text is its grid column and row ("21" for
// cell 2,1) so that moved cells can be told apart.
inline TableDocument MakeTable(int cols, int rows) {
    TableDocument doc;
    doc.SGTable.Reset(cols + 1, rows + 1);
    InitTableModel(doc);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            doc.SGTable.SetCells(c, r, std::to_string(c) + std::to_string(r));
        }
    }
    return doc;
}

inline TableDocument MakeTable(int cols, int rows, std::initializer_list<GridRect> blocks) {
    TableDocument doc = MakeTable(cols, rows);
    for (const GridRect& block : blocks) {
        JoinCells(doc, block);
    }
    return doc;
}

// The table row by row, one line per row: a plain cell as its text, an origin as its text with
// the block's width and height ("21[2x3]"), a covered cell as "^" and the origin it names.
inline std::string Picture(const TableDocument& doc) {
    const TableGrid& g = doc.SGTable;
    std::string out;
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            const TCellAttribute& a = g.Objects(c, r);
            out += c > 1 ? " " : "";
            if (a.SpanKind == skCovered) {
                out += "^" + std::to_string(a.ColSpan) + std::to_string(a.RowSpan);
            } else {
                out += g.Cells(c, r);
            }
            if (a.SpanKind == skOrigin) {
                out += "[" + std::to_string(a.ColSpan) + "x" + std::to_string(a.RowSpan) + "]";
            }
        }
        out += "\n";
    }
    return out;
}

// Everything the document holds, meaningful or not: every record field and text, both alignment
// lists, the table-wide fields and the connection text.
inline std::string Dump(const TableDocument& doc) {
    const TableGrid& g = doc.SGTable;
    std::string out = std::to_string(g.ColCount()) + "x" + std::to_string(g.RowCount()) + "\n";
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            const TCellAttribute& a = g.Objects(c, r);
            for (const int field : {int(a.SpanKind), int(a.IsHeader), int(a.RowSpan),
                                    int(a.ColSpan), int(a.HAlign), int(a.VAlign)}) {
                out += std::to_string(field) + ",";
            }
            out += g.Cells(c, r);
            out += "|";
        }
        out += "\n";
    }
    for (const auto* list : {&doc.FColAttrs, &doc.FRowAttrs}) {
        for (const std::int32_t entry : *list) {
            out += std::to_string(entry) + " ";
        }
        out += "\n";
    }
    out += doc.FTableCaption + "|" + doc.FTableSummary + "|" + doc.FTableWidth + "|" +
           doc.FConnectionText + "\n";
    for (const int field : {int(doc.FShortOutput), int(doc.FHeaderLines), int(doc.FFooterLines),
                            int(doc.FBorder), int(doc.FFrame), int(doc.FRules)}) {
        out += std::to_string(field) + " ";
    }
    return out;
}

} // namespace cq::testing
