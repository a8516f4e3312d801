#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// UTF-8 a character at a time: decoding and encoding one, and the ASCII a text begins with.

namespace cq {

// A decoded character, or none (length 0). Small and without std::optional, so that it stays
// in registers in the page encoder's loops.
struct Utf8Char {
    char32_t codePoint;
    unsigned length; // bytes, 1 to 4; 0 when there is no character

    explicit operator bool() const { return length != 0; }
};

// The character that `bytes` begins with; none when they do not begin with a well-formed UTF-8
// sequence (overlong forms and surrogates are not well-formed).
Utf8Char DecodeAnyUtf8Char(std::string_view bytes);

// The character that four bytes, read as a little-endian word, begin with when it takes three
// bytes after a lead that takes any two continuation bytes (neither an overlong form nor a
// surrogate begins with such a lead), as most characters of Japanese text do; 0 otherwise.
inline char32_t ThreeByteCharInWord(std::uint32_t word) {
    const std::uint32_t lead = word & 0xFF;
    if ((word & 0x00C0C0F0u) != 0x008080E0u || lead == 0xE0 || lead == 0xED) {
        return 0;
    }
    return static_cast<char32_t>((word & 0x0F) << 12 | (word & 0x3F00) >> 2 |
                                 (word & 0x3F0000) >> 16);
}

// The same, with ASCII and the three-byte characters of most Japanese text decoded inline, as
// the page encoder does for every character of the page.
inline Utf8Char DecodeUtf8Char(std::string_view bytes) {
    if (!bytes.empty()) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = byte(0);
        if (lead < 0x80) {
            return Utf8Char{lead, 1};
        }
        // With a fourth byte to read, the most common characters come from one word.
        if constexpr (std::endian::native == std::endian::little) {
            if (bytes.size() >= 4) {
                std::uint32_t word;
                std::memcpy(&word, bytes.data(), sizeof(word));
                if (const char32_t cp = ThreeByteCharInWord(word); cp != 0) {
                    return Utf8Char{cp, 3};
                }
            }
        }
        // After these leads any two continuation bytes are well-formed: neither an overlong
        // form nor a surrogate begins with them.
        if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && bytes.size() >= 3 &&
            (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
            return Utf8Char{static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 |
                                                  (byte(2) & 0x3F)),
                            3};
        }
    }
    return DecodeAnyUtf8Char(bytes);
}

// Appends the UTF-8 bytes of `codePoint` (at most U+10FFFF).
void AppendUtf8(char32_t codePoint, std::string& out);

// How many bytes `text` begins with that are ASCII.
inline std::size_t AsciiPrefixLength(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (const std::uint64_t high = word & kHighBits; high != 0) {
            // The first byte in memory is the lowest of the word on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little) {
                return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
            }
            break;
        }
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

} // namespace cq
