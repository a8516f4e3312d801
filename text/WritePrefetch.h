#pragma once

#include <cstddef>
#include <string>

namespace cq {

// Asks for the cache lines that `out`'s reserved capacity holds from `offset` bytes past its end,
// `bytes` of them, to be fetched for writing, so that the appends that fill them later do not
// wait for them. Nothing when the capacity does not reach that far. A hint only: the string and
// its bytes are not touched.
inline void PrefetchForWriting(const std::string& out, std::size_t offset, std::size_t bytes) {
    constexpr std::size_t kCacheLine = 64;
    if (out.capacity() - out.size() < offset + bytes) {
        return;
    }
    const char* const from = out.data() + out.size() + offset;
    for (std::size_t line = 0; line < bytes; line += kCacheLine) {
        __builtin_prefetch(from + line, 1);
    }
}

} // namespace cq
