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

// The number of data rows the head and the foot group of the HTML 4 form take. The head takes
// at most every data row, the foot at most what the head leaves, the body the rest.
struct RowGroups {
    int head;
    int foot;
};
RowGroups SplitRowGroups(const TableDocument& doc);

// Whether a merged block reaches from one of the head, body and foot groups into another. A
// row span ends with its row group, so such a block comes back cut at the group's end when the
// markup is read again.
bool BlockCrossesRowGroups(const TableDocument& doc);

// The table markup as a table file holds it: the HTML 4 form whatever the document's HTML form,
// since it carries every attribute of the table.
std::string BuildTableFileHtml(const TableDocument& doc, bool tagLower);

} // namespace cq
