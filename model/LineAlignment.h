#pragma once

#include "model/Alignment.h"
#include "model/GridRect.h"

#include <cstdint>
#include <vector>

namespace cq {

// Alignment of whole rows or whole columns: a range of entries of rowAlignments or
// columnAlignments, first to last inclusive, in grid numbering.

// The selection widened to every data column of rows top to bottom, or to every data row of
// columns left to right.
GridRect WholeRows(const GridRect& selection, int colCount);
GridRect WholeColumns(const GridRect& selection, int rowCount);

// One row or column opens at its own pair; a range at no alignment, whatever its entries hold.
AlignPair RangeStartPair(const std::vector<std::int32_t>& list, int first, int last);

void StoreAlignRange(std::vector<std::int32_t>& list, int first, int last, AlignPair pair);

// Whether StoreAlignRange would change an entry.
bool AlignRangeChanges(const std::vector<std::int32_t>& list, int first, int last, AlignPair pair);

} // namespace cq
