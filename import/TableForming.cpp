#include "import/TableForming.h"

#include <algorithm>
#include <climits>

namespace cq {

void TableForming::BeginRowGroup() {
    groupStart_ = cells_.size();
    askedRows_.clear();
    std::fill(heldUntil_.begin(), heldUntil_.end(), 0);
}

void TableForming::BeginRow() {
    if (tooLarge_) {
        return;
    }
    if (height_ == maxHeight_) {
        tooLarge_ = true;
        return;
    }
    ++height_;
    x_ = 0;
}

// Every cell takes a slot of its own, so no table holds more cells than slots: room for that
// many is taken at once, so that the cells are never moved as they come (room not written
// costs no memory).
TableForming::TableForming(int maxWidth, int maxHeight)
    : maxWidth_(maxWidth), maxHeight_(maxHeight) {
    cells_.reserve(static_cast<std::size_t>(maxWidth) * static_cast<std::size_t>(maxHeight));
}

bool TableForming::Free(int x) const {
    // The current row's index is height_ - 1: in row 2, a column held until 2 is free and one held
    // until 3 is not.
    return static_cast<std::size_t>(x) >= heldUntil_.size() ||
           heldUntil_[static_cast<std::size_t>(x)] < height_;
}

void TableForming::AddCell(int colSpan, int rowSpan) {
    if (tooLarge_) {
        return;
    }
    while (!Free(x_)) {
        ++x_;
    }
    if (x_ + colSpan > maxWidth_) {
        tooLarge_ = true;
        return;
    }
    int width = 1;
    // With a column span of 3 at column 0 and column 2 held, the width becomes 2, yet x_ moves on
    // to 3.
    while (width < colSpan && Free(x_ + width)) {
        ++width;
    }
    const int y = height_ - 1;
    const int rowsHeld =
        rowSpan == 0 ? INT_MAX : static_cast<int>(std::min<long long>(INT_MAX, 1LL * y + rowSpan));
    const auto first = static_cast<std::size_t>(x_);
    const auto cutAt = first + static_cast<std::size_t>(width);
    const auto last = first + static_cast<std::size_t>(colSpan);
    if (heldUntil_.size() < last) {
        heldUntil_.resize(last, 0);
    }
    std::fill(heldUntil_.begin() + static_cast<std::ptrdiff_t>(first),
              heldUntil_.begin() + static_cast<std::ptrdiff_t>(cutAt), rowsHeld);
    // The slots a cut cell does not reach stay its own for the rows it spans, empty, so that the
    // cells after it stand where they would without the cut.
    for (std::size_t x = cutAt; x < last; ++x) {
        // The cell from above may hold its slot for longer, so the later row wins.
        heldUntil_[x] = std::max(heldUntil_[x], rowsHeld);
    }
    cells_.push_back({x_, y, width, 1});
    askedRows_.push_back(rowSpan);
    x_ += colSpan;
    width_ = std::max(width_, x_);
}

void TableForming::EndRowGroup() {
    if (tooLarge_) {
        return;
    }
    for (std::size_t i = groupStart_; i < cells_.size(); ++i) {
        Placed& cell = cells_[i];
        const int rowsLeft = height_ - cell.y;
        const int asked = askedRows_[i - groupStart_];
        // A span of 5 with 2 rows left in the group becomes 2.
        cell.height = asked == 0 ? rowsLeft : std::min(asked, rowsLeft);
    }
    BeginRowGroup();
}

} // namespace cq
