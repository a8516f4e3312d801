#pragma once

#include <algorithm>
#include <optional>

namespace cq {

// A rectangle of grid cells, inclusive on all sides, in grid coordinates (column first,
// fixed column and row are 0).
struct GridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;

    bool IsSingleCell() const { return Left == Right && Top == Bottom; }
    bool Contains(int c, int r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The smallest rectangle holding both.
inline GridRect Enclosing(const GridRect& a, const GridRect& b) {
    return GridRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom)};
}

// Grows `rect` to hold cell (c, r); an empty one becomes that cell alone.
inline void Include(std::optional<GridRect>& rect, int c, int r) {
    if (!rect) {
        rect = GridRect{c, r, c, r};
        return;
    }
    rect->Left = std::min(rect->Left, c);
    rect->Top = std::min(rect->Top, r);
    rect->Right = std::max(rect->Right, c);
    rect->Bottom = std::max(rect->Bottom, r);
}

} // namespace cq
