#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace cq {

// A text that markup is written into and that is kept from one build to the next, so that a
// build into room it already has touches no fresh memory. Its room is never filled before it is
// written: only the first Size() bytes hold anything.
class MarkupBuffer {
public:
    MarkupBuffer() = default;
    MarkupBuffer(const MarkupBuffer&) = delete;
    MarkupBuffer& operator=(const MarkupBuffer&) = delete;

    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    char* Data() { return data_.get(); }

    // Makes the room at least `capacity` bytes, keeping the bytes written.
    void Reserve(std::size_t capacity);
    // The written bytes now end at `size`, which stays within the room.
    void SetSize(std::size_t size) { size_ = size; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace cq
