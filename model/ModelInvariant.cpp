#include "model/ModelInvariant.h"

#include <sstream>

namespace cq {

std::string CheckModelInvariant(const TableDocument& doc) {
    const TableGrid& g = doc.SGTable;
    const int cols = g.ColCount();
    const int rows = g.RowCount();
    std::ostringstream fault;
    if (cols < 2 || rows < 2) {
        fault << "no data cell: ColCount " << cols << ", RowCount " << rows;
        return fault.str();
    }
    if (doc.FColAttrs.size() != static_cast<std::size_t>(cols) ||
        doc.FRowAttrs.size() != static_cast<std::size_t>(rows)) {
        fault << "alignment lists " << doc.FColAttrs.size() << " x " << doc.FRowAttrs.size()
              << " for grid " << cols << " x " << rows;
        return fault.str();
    }
    if (doc.FColAttrs[0] != 0 || doc.FRowAttrs[0] != 0) {
        return "alignment entry 0 is not 0";
    }

    // Every cell that belongs to a block is claimed by exactly one origin, and every covered
    // cell names the origin that claims it.
    std::vector<int> owner(static_cast<std::size_t>((cols - 1) * (rows - 1)), -1);
    auto at = [&](int c, int r) -> int& {
        return owner[static_cast<std::size_t>((r - 1) * (cols - 1) + (c - 1))];
    };
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const TCellAttribute& a = g.Objects(c, r);
            if (a.SpanKind > skCovered) {
                fault << "cell " << c << "," << r << " has span kind " << int(a.SpanKind);
                return fault.str();
            }
            if (a.SpanKind != skOrigin) {
                continue;
            }
            if (a.ColSpan < 1 || a.RowSpan < 1 || c + a.ColSpan > cols || r + a.RowSpan > rows) {
                fault << "origin " << c << "," << r << " spans " << a.ColSpan << " x " << a.RowSpan
                      << " outside the grid";
                return fault.str();
            }
            for (int rr = r; rr < r + a.RowSpan; ++rr) {
                for (int cc = c; cc < c + a.ColSpan; ++cc) {
                    int& o = at(cc, rr);
                    if (o != -1) {
                        fault << "cell " << cc << "," << rr << " belongs to two blocks";
                        return fault.str();
                    }
                    o = r * cols + c;
                    if ((cc != c || rr != r) && g.Objects(cc, rr).SpanKind != skCovered) {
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
            const TCellAttribute& a = g.Objects(c, r);
            const bool namesCell =
                a.ColSpan >= 1 && a.ColSpan < cols && a.RowSpan >= 1 && a.RowSpan < rows;
            if (a.SpanKind == skCovered &&
                (!namesCell || at(c, r) != a.RowSpan * cols + a.ColSpan)) {
                fault << "covered cell " << c << "," << r << " names " << a.ColSpan << ","
                      << a.RowSpan << ", which is not the origin of its block";
                return fault.str();
            }
        }
    }
    return {};
}

} // namespace cq
