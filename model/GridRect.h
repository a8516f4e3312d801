#pragma once

#include <algorithm>
#include <optional>

namespace cq {

// A rectangle of grid cells, inclusive on all sides, in grid coordinates (column first,
// fixed column and row are 0).
struct GridRect {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;

    bool IsSingleCell() const { return left == right && top == bottom; }
    bool Contains(int c, int r) const { return c >= left && c <= right && r >= top && r <= bottom; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The smallest rectangle holding both.
inline GridRect Enclosing(const GridRect& a, const GridRect& b) {
    return GridRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

// Grows `rect` to hold cell (c, r); an empty one becomes that cell alone.
inline void Include(std::optional<GridRect>& rect, int c, int r) {
    if (!rect) {
        rect = GridRect{c, r, c, r};
        return;
    }
    rect->left = std::min(rect->left, c);
    rect->top = std::min(rect->top, r);
    rect->right = std::max(rect->right, c);
    rect->bottom = std::max(rect->bottom, r);
}

} // namespace cq
