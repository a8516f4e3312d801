#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cq {

// Finds the first of a few chosen bytes in a text, eight bytes at a time.
template <std::size_t N> class ByteFinder {
public:
    explicit constexpr ByteFinder(const std::array<char, N>& bytes) : bytes_(bytes) {
        for (std::size_t i = 0; i < N; ++i) {
            patterns_[i] = kLowBits * static_cast<unsigned char>(bytes[i]);
        }
    }

    bool Chosen(char ch) const {
        for (const char byte : bytes_) {
            if (ch == byte) {
                return true;
            }
        }
        return false;
    }

    // The position of the first chosen byte from `from` on, or the text's size when none is.
    std::size_t Find(std::string_view text, std::size_t from) const {
        for (; from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + from, 8);
            std::uint64_t found = 0;
            for (const std::uint64_t pattern : patterns_) {
                found |= ZeroBytes(word ^ pattern);
            }
            if (found != 0) {
                // The first byte in memory is the lowest of the word on a little-endian machine.
                if constexpr (std::endian::native == std::endian::little) {
                    return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
                }
                break;
            }
        }
        while (from < text.size() && !Chosen(text[from])) {
            ++from;
        }
        return from;
    }

private:
    static constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

    // Marks the high bit of the lowest zero byte of `x` and of no byte below it; bytes above it
    // may be marked whatever they hold.
    static constexpr std::uint64_t ZeroBytes(std::uint64_t x) {
        return (x - kLowBits) & ~x & kHighBits;
    }

    std::array<char, N> bytes_;
    std::array<std::uint64_t, N> patterns_{};
};

} // namespace cq
