#pragma once

#include "text/TextCodec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace cq {

// CP932 looked up per character: the bytes the system's converter writes for every character
// of the basic plane, one-way mappings such as U+00A5 to 0x5C included, so the table says what
// that converter says.
class Cp932Table {
public:
    // The characters the table holds lie below this.
    static constexpr char32_t kPlaneEnd = 0x10000;

    // From a converter from UTF-8 to CP932 that skips what it cannot convert ("//IGNORE");
    // null when it does not convert the basic plane character by character.
    static std::unique_ptr<const Cp932Table> Build(iconv_t cd);

    // The CP932 bytes of the non-ASCII character `codePoint` (below kPlaneEnd): one byte as
    // itself, two bytes as lead * 256 + trail; 0 when CP932 has none.
    std::uint16_t Code(char32_t codePoint) const { return codes_[codePoint]; }

    // The same for the characters that take three bytes in UTF-8 (from U+0800 on) when their
    // code takes two bytes: lead + trail * 256, which a little-endian word holds as the bytes in
    // order; 0 for any other character, those below U+0800 and the surrogates included. The
    // lead's top bit is set in every code given, so a word of several of them is checked at once.
    std::uint16_t TwoByteCodeInOrder(std::uint32_t codePoint) const {
        return twoByteCodesInOrder_[codePoint];
    }

private:
    std::array<std::uint16_t, kPlaneEnd> codes_{};
    std::array<std::uint16_t, kPlaneEnd> twoByteCodesInOrder_{};
};

// The system's converters from UTF-8, through which the page encoder reaches every encoding.
// Tests derive converters that the system lacks.
class CharsetConverters {
public:
    virtual ~CharsetConverters() = default;

    // A converter from UTF-8 to `toCode` (iconv's name, options such as "//IGNORE" included);
    // kNoConverter when there is none.
    virtual iconv_t OpenFromUtf8(const std::string& toCode) const;

    // The CP932 table, built at the first call; null when there is no CP932 converter.
    const Cp932Table* Cp932() const;

private:
    mutable std::once_flag cp932Built_;
    mutable std::unique_ptr<const Cp932Table> cp932_;
};

// The converters of the system the program runs on.
const CharsetConverters& SystemConverters();

} // namespace cq
