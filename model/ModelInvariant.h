#pragma once

#include "model/TableDocument.h"

#include <string>

namespace cq {

// Empty when the document holds the model invariant and the merged-block rules: at least one
// data row and column, one alignment entry per grid column and row (entry 0 zero), every block
// a rectangle inside the grid whose covered cells name its origin, no two blocks overlapping.
// Otherwise a description of the first fault found.
std::string CheckModelInvariant(const TableDocument& doc);

} // namespace cq
