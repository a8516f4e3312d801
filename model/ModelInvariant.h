#pragma once

#include "model/TableDocument.h"

#include <string>

namespace cq {

// Empty when the document holds the model invariant and the merged-block rules: at least one
// data row and column, one alignment entry per grid column and row (entry 0 zero), every block
// a rectangle inside the grid whose covered cells name its origin, no two blocks overlapping,
// and every text (the cells', the connection text, caption, summary and width) well-formed
// UTF-8, as every route into the editor gives them (the shell's strings, the settings and the
// table reader's answer, each checked where it comes in), so that the markup built from them
// is too. Otherwise a description of the first fault found.
std::string CheckModelInvariant(const TableDocument& doc);
// The same but for the texts being UTF-8, for a reader that has checked them as it read them.
std::string CheckModelShape(const TableDocument& doc);

} // namespace cq
