#pragma once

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

} // namespace cq
