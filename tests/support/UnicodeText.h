/*
 * Builds the raw UTF-16 or UTF-32 bytes that tests feed to the decoder, writing each code point as
 * one unit or as a surrogate pair.
 */
#pragma once

#include "text/TextCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cq::testing {

// `text` in `form`, without a mark.
inline std::string Encoded(std::u32string_view text, UnicodeForm form) {
    std::string bytes;
    const auto put = [&](std::uint32_t unit, int size, bool little) {
        for (int i = 0; i < size; ++i) {
            // For the 2-byte unit 0xD83D the shifts are 0, 8 in little-endian order (3D D8) and 8,
            // 0 in big-endian (D8 3D).
            const int shift = 8 * (little ? i : size - 1 - i);
            bytes += static_cast<char>(unit >> shift & 0xFF);
        }
    };
    for (const char32_t cp : text) {
        const bool little = form == UnicodeForm::utf16le || form == UnicodeForm::utf32le;
        if (form == UnicodeForm::utf32le || form == UnicodeForm::utf32be) {
            put(cp, 4, little);
        } else if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // U+1F600 leaves 0xF600, which gives 0xD83D here and 0xDE00 below.
            put(0xD800 + ((cp - 0x10000) >> 10), 2, little);
            put(0xDC00 + ((cp - 0x10000) & 0x3FF), 2, little);
        } else {
            // A lone surrogate is written as it stands.
            put(cp, 2, little);
        }
    }
    return bytes;
}

} // namespace cq::testing
