#pragma once

#include <gumbo.h>

#include <string>
#include <string_view>
#include <vector>

namespace cq {

// Markup that spreadsheets write for their own styling and that a browser does not need, as
// their clipboards and HTML exports hold it. Left out of what is read:
// - a `font` element that names nothing but a typeface (`face`) and holds the whole content of
//   its cell, directly or inside elements that each hold all of it (a spreadsheet names the
//   font of every text cell);
// - the tags of a `span` element with no attribute other than `style` (its content stays);
// - a `<br>` that is the whole content of its cell (a spreadsheet's empty cell);
// - `align="left"` on a data cell (`td`) whose row states no alignment, in a table whose every
//   data cell states one (a producer that writes each cell's alignment, right for numbers and
//   left for texts, where left is a data cell's own).
// Everything else of a cell stays byte for byte, alignments in style attributes included.

// The rule is for markup that a spreadsheet wrote: a table of a page whose generator is a
// spreadsheet (its `generator` or `ProgId` meta element names one), of a spreadsheet's
// clipboard format (a sheet's namespace on the root, a sheet's own wrapper element or data
// attributes), or of a spreadsheet's shape across the whole table: every data cell states its
// alignment, or every data cell with a content holds it in such styling (two or more).
bool ComesFromSpreadsheet(const GumboNode& table, const std::vector<const GumboNode*>& cells);

// The cell's content as it stands in `html`, without the elements above.
std::string CellSourceWithoutNoise(const GumboNode& cell, std::string_view html);

// Whether every data cell among `cells` (td and th elements) states its alignment.
bool EveryDataCellAligned(const std::vector<const GumboNode*>& cells);

// Whether the cell's alignment is a producer's habit: left on a data cell whose row states
// none, `everyDataCellAligned` being what EveryDataCellAligned says of its table.
bool LeftAlignmentIsHabit(const GumboNode& cell, bool everyDataCellAligned);

} // namespace cq
