#pragma once

#include <cstdint>

namespace cq {

// Merge state of one data cell.
enum TSpanKind : std::uint8_t {
    skNormal = 0,  // a plain cell
    skOrigin = 1,  // the top-left cell of a merged block
    skCovered = 2, // any other cell of a merged block
};

// The record of one data cell. For an origin RowSpan/ColSpan are the block's height and width;
// for a covered cell they are the grid row and grid column of the block's origin. For a normal
// cell they mean nothing and are never read.
//
// The four one-byte fields come first, together, so that the record takes 12 bytes and a plain
// cell (all four zero) is told by one comparison.
struct TCellAttribute {
    std::uint8_t SpanKind = skNormal;
    bool IsHeader = false;
    std::uint8_t HAlign = 0;
    std::uint8_t VAlign = 0;
    std::int32_t RowSpan = 0;
    std::int32_t ColSpan = 0;

    friend bool operator==(const TCellAttribute&, const TCellAttribute&) = default;
};

} // namespace cq
