/*
 * Converts between a single UTF-8 sequence and its code point. The decoder takes the length from
 * the lead byte, makes sure that the bytes after it are present and are continuation bytes, and
 * only then assembles the bits and tests their range. The encoder picks the length from the value
 * alone and checks nothing, so surrogates must be replaced before the call.
 */
#include "text/Utf8.h"

namespace cq {

Utf8Char DecodeAnyUtf8Char(std::string_view bytes) {
    const std::size_t size = bytes.size();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (size == 0) {
        return {};
    }
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Utf8Char{lead, 1};
    }
    if (lead < 0xC2) { // a continuation byte, or the lead of an overlong form
        return {};
    }
    if (lead < 0xE0) {
        if (size < 2 || !continues(1)) {
            return {};
        }
        // C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
        return Utf8Char{static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    }
    if (lead < 0xF0) {
        if (size < 3 || !continues(1) || !continues(2)) {
            return {};
        }
        const auto cp =
            static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
        // E0 9F BF would give 7FF, which fits in two bytes, and ED A0 80 the surrogate D800.
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return {};
        }
        return Utf8Char{cp, 3};
    }
    if (lead < 0xF5) {
        if (size < 4 || !continues(1) || !continues(2) || !continues(3)) {
            return {};
        }
        const auto cp = static_cast<char32_t>((lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 |
                                              (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F));
        // The lead alone does not settle the range: F0 8F BF BF would give FFFF and F4 90 80 80
        // would give 110000.
        if (cp < 0x10000 || cp > 0x10FFFF) {
            return {};
        }
        return Utf8Char{cp, 4};
    }
    return {};
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+3042 becomes E3 81 82: the top four bits, then two groups of six.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace cq
