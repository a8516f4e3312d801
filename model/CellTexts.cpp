/*
 * Empties cell texts and writes new ones, with the changed area worked out along the way. Clearing
 * and its preview share one visitor, so both pick the same cells. Setting takes two calls:
 * CellTextsToSet first trims the list and reports the changed cells, then SetCellTexts writes what
 * is left without checking it.
 */
#include "model/CellTexts.h"

#include <algorithm>
#include <string_view>

namespace cq {

namespace {

// Visits the selected cells whose texts a clear empties: plain cells and origins with a text.
template <typename Visit>
void ForEachTextToClear(const TableGrid& g, const GridRect& selection, Visit visit) {
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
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

std::vector<GridRect> CellTextsToSet(const TableDocument& doc, std::vector<PlacedText>& texts) {
    const TableGrid& g = doc.grid;
    // Each text is compared with the document, not with the other texts. Two differing texts for
    // one cell therefore both stay, and the later one wins when they are written.
    std::erase_if(texts, [&](const PlacedText& placed) {
        return g.Record(placed.c, placed.r).merge == MergeRole::covered ||
               g.Text(placed.c, placed.r) == placed.text;
    });
    std::vector<GridRect> rows;
    // Maps a grid row to its index in `rows`, -1 while it has none. Texts for columns 4, 2 and 7
    // of row 5 open one rectangle at column 4, which then grows to columns 2 to 7.
    std::vector<int> rowOf(static_cast<std::size_t>(g.RowCount()), -1);
    for (const PlacedText& placed : texts) {
        int& at = rowOf[static_cast<std::size_t>(placed.r)];
        if (at < 0) {
            at = static_cast<int>(rows.size());
            rows.push_back(GridRect{placed.c, placed.r, placed.c, placed.r});
        }
        GridRect& row = rows[static_cast<std::size_t>(at)];
        row.left = std::min(row.left, placed.c);
        row.right = std::max(row.right, placed.c);
    }
    return rows;
}

void SetCellTexts(TableDocument& doc, std::vector<PlacedText>& texts) {
    for (PlacedText& placed : texts) {
        doc.grid.SetText(placed.c, placed.r, placed.text);
    }
}

} // namespace cq
