#pragma once

#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <string>

namespace cq {

// Appends the lines of data row `row` (1 to RowCount - 1) to `lines`, each ended by CR LF: one
// line in the one-line layout, else the start tag, one line per cell that is not covered, and
// the end tag.
void AddRowHtml(const TableDocument& doc, std::string& lines, int row, bool tagLower);

// The complete table markup in the HTML form and tag case of `output`, every line ended by
// CR LF. The HTML 4 form writes the head group, then the foot group, then the body; the head
// takes at most every data row, the foot at most what the head leaves and the body the rest, so
// each data row is written exactly once whatever the header and footer counts hold.
std::string BuildTableHtml(const TableDocument& doc, const OutputSettings& output);

} // namespace cq
