#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace cq {

// Empties the texts of the selected plain cells and origins; covered cells keep the connection
// text they show. Records stay as they are. Returns the smallest rectangle holding every cell
// whose text changed, nothing when none did.
std::optional<GridRect> ClearCellTexts(TableDocument& doc, const GridRect& selection);

// The rectangle that ClearCellTexts would return, the document left as it is.
std::optional<GridRect> TextsToClear(const TableDocument& doc, const GridRect& selection);

// A text for cell (c, r).
struct PlacedText {
    int c = 1;
    int r = 1;
    std::string text;
};

// Takes away from `texts` those that would change nothing: texts for covered cells, which keep
// the connection text they show, and texts that their cells already hold. Returns the cells of
// the rest, row by row: one rectangle a row, from its first to its last changed cell.
std::vector<GridRect> CellTextsToSet(const TableDocument& doc, std::vector<PlacedText>& texts);

// Writes each text into its cell.
void SetCellTexts(TableDocument& doc, std::vector<PlacedText>& texts);

} // namespace cq
