#include "model/CellTexts.h"

#include <string_view>

namespace cq {

std::optional<GridRect> ClearCellTexts(TableDocument& doc, const GridRect& selection) {
    TableGrid& g = doc.SGTable;
    std::optional<GridRect> changed;
    for (int r = selection.Top; r <= selection.Bottom; ++r) {
        for (int c = selection.Left; c <= selection.Right; ++c) {
            if (g.Objects(c, r).SpanKind == skCovered || g.Cells(c, r).empty()) {
                continue;
            }
            g.SetCells(c, r, std::string_view());
            Include(changed, c, r);
        }
    }
    return changed;
}

} // namespace cq
