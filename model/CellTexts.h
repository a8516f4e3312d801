#pragma once

#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <optional>

namespace cq {

// Empties the texts of the selected plain cells and origins; covered cells keep the connection
// text they show. Records stay as they are. Returns the smallest rectangle holding every cell
// whose text changed, nothing when none did.
std::optional<GridRect> ClearCellTexts(TableDocument& doc, const GridRect& selection);

// The rectangle that ClearCellTexts would return, the document left as it is.
std::optional<GridRect> TextsToClear(const TableDocument& doc, const GridRect& selection);

} // namespace cq
