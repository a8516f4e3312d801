/*
 * Clears the texts of a selection, or tells beforehand which cells a clear would change. Both
 * functions use one cell walk, so the forecast and the clear pick cells by the same test. Each
 * grows its rectangle from nothing, and it stays empty when no cell qualifies.
 */
#include "model/CellTexts.h"

#include <string_view>

namespace cq {

namespace {

// Visits the selected cells whose texts a clear empties: plain cells and origins with a text.
template <typename Visit>
void ForEachTextToClear(const TableGrid& g, const GridRect& selection, Visit visit) {
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            // A cell without text is passed over, so it does not widen the reported rectangle.
            if (g.Record(c, r).merge != MergeRole::covered && !g.Text(c, r).empty()) {
                visit(c, r);
            }
        }
    }
}

} // namespace

std::optional<GridRect> ClearCellTexts(TableDocument& doc, const GridRect& selection) {
    TableGrid& g = doc.grid;
    std::optional<GridRect> changed;
    ForEachTextToClear(g, selection, [&](int c, int r) {
        g.SetText(c, r, std::string_view());
        Include(changed, c, r);
    });
    return changed;
}

std::optional<GridRect> TextsToClear(const TableDocument& doc, const GridRect& selection) {
    std::optional<GridRect> changing;
    ForEachTextToClear(doc.grid, selection, [&](int c, int r) { Include(changing, c, r); });
    return changing;
}

} // namespace cq
