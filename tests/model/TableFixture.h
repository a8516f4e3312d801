#pragma once

#include "model/CellMerge.h"
#include "model/ModelInvariant.h"
#include "model/RowSort.h"
#include "model/TableDocument.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace cq::testing {

// A sort of rows first to last by `keys`, the texts taken as they stand, in code point order.
inline RowSort SortOf(int first, int last, std::vector<SortKey> keys) {
    RowSort sort;
    sort.first = first;
    sort.last = last;
    sort.keys = std::move(keys);
    return sort;
}

// A table of `cols` x `rows` data cells; each cell's text is its grid column and row ("21" for
// cell 2,1) so that moved cells can be told apart.
inline TableDocument MakeTable(int cols, int rows) {
    TableDocument doc;
    doc.grid.Reset(cols + 1, rows + 1);
    InitTableModel(doc);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            doc.grid.SetText(c, r, std::to_string(c) + std::to_string(r));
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
    const TableGrid& g = doc.grid;
    std::string out;
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            const CellRecord& a = g.Record(c, r);
            out += c > 1 ? " " : "";
            if (a.merge == MergeRole::covered) {
                out += "^" + std::to_string(a.origin.col) + std::to_string(a.origin.row);
            } else {
                out += g.Text(c, r);
            }
            if (a.merge == MergeRole::origin) {
                out += "[" + std::to_string(a.span.cols) + "x" + std::to_string(a.span.rows) + "]";
            }
        }
        out += "\n";
    }
    return out;
}

// Everything the document holds, meaningful or not: every record field and text, both alignment
// lists, the table-wide fields and the connection text.
inline std::string Dump(const TableDocument& doc) {
    const TableGrid& g = doc.grid;
    std::string out = std::to_string(g.ColCount()) + "x" + std::to_string(g.RowCount()) + "\n";
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            const CellRecord& a = g.Record(c, r);
            for (const int field : {int(a.merge), int(a.header), int(a.span.rows), int(a.span.cols),
                                    int(a.align), int(a.valign)}) {
                out += std::to_string(field) + ",";
            }
            out += g.Text(c, r);
            out += "|";
        }
        out += "\n";
    }
    for (const auto* list : {&doc.columnAlignments, &doc.rowAlignments}) {
        for (const std::int32_t entry : *list) {
            out += std::to_string(entry) + " ";
        }
        out += "\n";
    }
    out += doc.caption + "|" + doc.summary + "|" + doc.width + "|" + doc.coveredCellText + "\n";
    for (const int field : {int(doc.oneLineRows), int(doc.headerRows), int(doc.footerRows),
                            int(doc.border), int(doc.frame), int(doc.rules)}) {
        out += std::to_string(field) + " ";
    }
    return out;
}

} // namespace cq::testing
