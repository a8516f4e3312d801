#pragma once

#include <cstdint>

namespace cq {

// Merge state of one data cell.
enum class MergeRole : std::uint8_t {
    plain = 0,   // a cell of its own
    origin = 1,  // the top-left cell of a merged block
    covered = 2, // any other cell of a merged block
};

// An origin's block: its height and width in cells.
struct BlockSpan {
    std::int32_t rows;
    std::int32_t cols;
};

// A covered cell's block: the grid row and grid column of the block's origin.
struct OriginCell {
    std::int32_t row;
    std::int32_t col;
};

// The record of one data cell: its merge role, header flag, its own alignment codes (see
// Alignment.h) and, for an origin, the block's span or, for a covered cell, where the block's
// origin is. A plain cell's span means nothing and is never read. Both views of the last two
// fields have the same layout, so either may be read whatever was written.
//
// The four one-byte fields come first, together, so that the record takes 12 bytes and a plain
// cell (all four zero) is told by one comparison.
struct CellRecord {
    MergeRole merge = MergeRole::plain;
    bool header = false;
    std::uint8_t align = 0;
    std::uint8_t valign = 0;
    union {
        BlockSpan span = {0, 0};
        OriginCell origin;
    };

    friend bool operator==(const CellRecord& a, const CellRecord& b) {
        return a.merge == b.merge && a.header == b.header && a.align == b.align &&
               a.valign == b.valign && a.span.rows == b.span.rows && a.span.cols == b.span.cols;
    }
};

static_assert(sizeof(CellRecord) == 12);

} // namespace cq
