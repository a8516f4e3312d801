/*
 * Moves the written bytes into larger, unfilled room, which leaves earlier Data() pointers and
 * views dangling.
 */
#include "html/MarkupBuffer.h"

#include <cstring>

namespace cq {

void MarkupBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) {
        return;
    }
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    // Before the first allocation data_ is null, which memcpy must not be given.
    if (size_ > 0) {
        std::memcpy(grown.get(), data_.get(), size_);
    }
    data_ = std::move(grown);
    capacity_ = capacity;
}

} // namespace cq
