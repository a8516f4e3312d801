/*
 * Widens a selection to whole data rows or columns, and reads, fills and compares ranges of
 * alignment entries. An entry packs a horizontal and vertical pair into one integer, so filling
 * and comparing work on the packed value.
 */
#include "model/LineAlignment.h"

#include <algorithm>

namespace cq {

GridRect WholeRows(const GridRect& selection, int colCount) {
    return GridRect{1, selection.top, colCount - 1, selection.bottom};
}

GridRect WholeColumns(const GridRect& selection, int rowCount) {
    return GridRect{selection.left, 1, selection.right, rowCount - 1};
}

AlignPair RangeStartPair(const std::vector<std::int32_t>& list, int first, int last) {
    return first == last ? UnpackAlignPair(list[static_cast<std::size_t>(first)]) : AlignPair{};
}

void StoreAlignRange(std::vector<std::int32_t>& list, int first, int last, AlignPair pair) {
    // `last` is inclusive but std::fill stops before its end, hence the + 1: first 2 and last 4
    // fill entries 2, 3 and 4.
    std::fill(list.begin() + first, list.begin() + last + 1, PackAlignPair(pair.h, pair.v));
}

bool AlignRangeChanges(const std::vector<std::int32_t>& list, int first, int last, AlignPair pair) {
    const std::int32_t packed = PackAlignPair(pair.h, pair.v);
    return std::any_of(list.begin() + first, list.begin() + last + 1,
                       [&](std::int32_t entry) { return entry != packed; });
}

} // namespace cq
