#pragma once

#include "model/GridRect.h"
#include "model/PasteCells.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace cq {

// The clipboard type of the program's own form of a range of cells.
inline constexpr std::string_view kCellsClipboardType = "application/x-cellquilt-cells";

// A range of cells as the clipboard carries it: for every program, and for this one.
struct RangeClipboard {
    // Tab-separated rows, each ended by a line break, of the texts a reader sees (covered cells
    // empty), quoted as spreadsheets quote them.
    std::string text;
    // The range as a table (RangeTable) in the output's form and tag case.
    std::string markup;
    // The range as a table in the program's own form, which keeps every text and record.
    std::string cells;
};

// `range` (data cells that cut no block) for the clipboard.
RangeClipboard RangeForClipboard(const TableDocument& doc, const GridRect& range,
                                 const OutputSettings& output);

// The cells of the program's own form, to be pasted with their records; nothing for bytes that
// are not exactly such a form of a table within the largest table.
std::optional<PastedCells> CellsOfClipboard(std::string_view cells);

} // namespace cq
