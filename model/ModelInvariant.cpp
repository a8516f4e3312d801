/*
 * Looks for the first broken rule in a table document and returns it as a message, or an empty
 * string when all hold. CheckModelShape goes from sizes to contents, because each later step
 * indexes by sizes tested earlier. It then records which origin claims each cell and holds the
 * covered cells against that. CheckModelInvariant runs the shape check first and looks at the text
 * encoding only when it passes.
 */
#include "model/ModelInvariant.h"

#include "text/Utf8Check.h"

#include <sstream>
#include <string_view>
#include <utility>

namespace cq {

std::string CheckModelShape(const TableDocument& doc) {
    const TableGrid& g = doc.grid;
    const int cols = g.ColCount();
    const int rows = g.RowCount();
    std::ostringstream fault;
    // The counts include the fixed row and column, so one data cell needs 2 by 2. The reads of
    // entry 0 and the size of `owner` below rely on this.
    if (cols < 2 || rows < 2) {
        fault << "no data cell: ColCount " << cols << ", RowCount " << rows;
        return fault.str();
    }
    if (doc.columnAlignments.size() != static_cast<std::size_t>(cols) ||
        doc.rowAlignments.size() != static_cast<std::size_t>(rows)) {
        fault << "alignment lists " << doc.columnAlignments.size() << " x "
              << doc.rowAlignments.size() << " for grid " << cols << " x " << rows;
        return fault.str();
    }
    if (doc.columnAlignments[0] != 0 || doc.rowAlignments[0] != 0) {
        return "alignment entry 0 is not 0";
    }
    if (doc.columnSources.size() != static_cast<std::size_t>(cols) ||
        doc.rowSources.size() != static_cast<std::size_t>(rows)) {
        fault << "source lists " << doc.columnSources.size() << " x " << doc.rowSources.size()
              << " for grid " << cols << " x " << rows;
        return fault.str();
    }
    if (doc.columnSources[0] != 0 || doc.rowSources[0] != 0) {
        return "source entry 0 is not 0";
    }

    // Every cell that belongs to a block is claimed by exactly one origin, and every covered
    // cell names the origin that claims it.
    std::vector<int> owner(static_cast<std::size_t>((cols - 1) * (rows - 1)), -1);
    // Data cells start at 1 but `owner` at 0: with ColCount 5, cell (2, 3) has index (3 - 1) * 4 +
    // (2 - 1) = 9.
    auto at = [&](int c, int r) -> int& {
        return owner[static_cast<std::size_t>((r - 1) * (cols - 1) + (c - 1))];
    };
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const CellRecord& a = g.Record(c, r);
            // The role is stored in a byte and could hold a value beyond the named ones.
            if (a.merge > MergeRole::covered) {
                fault << "cell " << c << "," << r << " has span kind " << int(a.merge);
                return fault.str();
            }
            if (a.merge != MergeRole::origin) {
                continue;
            }
            // Must come before the claiming loop, which indexes `owner` with these spans. With
            // ColCount 5, an origin in column 3 may span two columns, as 3 + 2 = 5 still passes.
            if (a.span.cols < 1 || a.span.rows < 1 || c + a.span.cols > cols ||
                r + a.span.rows > rows) {
                fault << "origin " << c << "," << r << " spans " << a.span.cols << " x "
                      << a.span.rows << " outside the grid";
                return fault.str();
            }
            for (int rr = r; rr < r + a.span.rows; ++rr) {
                for (int cc = c; cc < c + a.span.cols; ++cc) {
                    int& o = at(cc, rr);
                    // Two blocks can meet in a cell that is neither's origin: one at (2, 1) two
                    // rows high and one at (1, 2) two columns wide both claim (2, 2).
                    if (o != -1) {
                        fault << "cell " << cc << "," << rr << " belongs to two blocks";
                        return fault.str();
                    }
                    // The claim is the origin's place as one number: with ColCount 5, origin (2,
                    // 3) is 3 * 5 + 2 = 17.
                    o = r * cols + c;
                    if ((cc != c || rr != r) && g.Record(cc, rr).merge != MergeRole::covered) {
                        fault << "cell " << cc << "," << rr << " inside the block of " << c << ","
                              << r << " is not covered";
                        return fault.str();
                    }
                }
            }
        }
    }
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const CellRecord& a = g.Record(c, r);
            // The number alone would not do: with 5 columns, row 2 and column 7 also give 17. The
            // result counts only for covered cells, since in an origin the same bytes hold the
            // span.
            const bool namesCell = a.origin.col >= 1 && a.origin.col < cols && a.origin.row >= 1 &&
                                   a.origin.row < rows;
            // A covered cell that no block claimed still has -1 in `owner`, which matches no
            // origin's number, so it is reported here too.
            if (a.merge == MergeRole::covered &&
                (!namesCell || at(c, r) != a.origin.row * cols + a.origin.col)) {
                fault << "covered cell " << c << "," << r << " names " << a.origin.col << ","
                      << a.origin.row << ", which is not the origin of its block";
                return fault.str();
            }
        }
    }
    return {};
}

std::string CheckModelInvariant(const TableDocument& doc) {
    if (std::string fault = CheckModelShape(doc); !fault.empty()) {
        return fault;
    }
    const TableGrid& g = doc.grid;
    std::ostringstream fault;
    for (const auto& [name, text] :
         {std::pair<const char*, std::string_view>{"connection text", doc.coveredCellText},
          {"caption", doc.caption},
          {"summary", doc.summary},
          {"width", doc.width}}) {
        if (!IsValidUtf8(text)) {
            fault << "the " << name << " is not UTF-8";
            return fault.str();
        }
    }
    // Starts at 1, so texts in the fixed row and column are not looked at.
    for (int r = 1; r < g.RowCount(); ++r) {
        for (int c = 1; c < g.ColCount(); ++c) {
            if (!IsValidUtf8(g.Text(c, r))) {
                fault << "the text of cell " << c << "," << r << " is not UTF-8";
                return fault.str();
            }
        }
    }
    return {};
}

} // namespace cq
