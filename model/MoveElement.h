#pragma once

#include <algorithm>
#include <cstddef>

namespace cq {

// The element at `from` ends up at `to`; the elements between shift by one towards `from`.
template <typename Vec> void MoveElement(Vec& v, std::size_t from, std::size_t to) {
    const auto at = [&](std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

} // namespace cq
