#include "preview/PageEncoder.h"

#include "text/TextCodec.h"
#include "text/WritePrefetch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cq {

namespace {

// What a byte that is not UTF-8 is written as.
constexpr char32_t kNotUtf8 = U'\uFFFD';

// The well-formed UTF-8 characters outside ASCII that `text` begins with. The system's
// converter is not given anything else: it takes some forms that are not UTF-8 (five-byte
// sequences, code points past U+10FFFF) and writes them out unchanged.
std::size_t WellFormedNonAsciiPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) {
        const Utf8Char ch = DecodeUtf8Char(text.substr(i));
        if (!ch) {
            break;
        }
        i += ch.length;
    }
    return i;
}

// Writes "&#xHEX;" for `codePoint` at `out`; returns its length.
std::size_t WriteCharacterReference(char32_t codePoint, char* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHex[codePoint & 0xF];
        codePoint >>= 4;
    } while (codePoint != 0);
    char* const start = out;
    *out++ = '&';
    *out++ = '#';
    *out++ = 'x';
    while (n > 0) {
        *out++ = digits[--n];
    }
    *out++ = ';';
    return static_cast<std::size_t>(out - start);
}

void AppendCharacterReference(char32_t codePoint, std::string& out) {
    char reference[16];
    out.append(reference, WriteCharacterReference(codePoint, reference));
}

#if defined(__SSE2__)
__m128i Load16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
#endif

// Two three-byte characters in the low six bytes of a little-endian word: each lead E0 to EF
// followed by two continuation bytes, when the word masked with kPairMask is kPair.
constexpr std::uint64_t kPairMask = 0xC0C0F0C0C0F0ULL;
constexpr std::uint64_t kPair = 0x8080E08080E0ULL;

// The codes of the two characters of such a word in order (Cp932Table::TwoByteCodeInOrder), in
// the low half: 0x80 is set in every other byte when both take two bytes. An overlong form
// (after E0) comes out below U+0800 and a surrogate (after ED) as itself, for neither of which
// the table has a code.
std::uint32_t TwoByteCodesOfPair(std::uint64_t word, const Cp932Table& table) {
    // The code points in bits 0 to 15 and 24 to 39.
    const std::uint64_t codePoints = (word & 0x0F00000FULL) << 12 | (word & 0x3F00003F00ULL) >> 2 |
                                     (word & 0x3F00003F0000ULL) >> 16;
    return static_cast<std::uint32_t>(table.TwoByteCodeInOrder(codePoints & 0xFFFF)) |
           static_cast<std::uint32_t>(table.TwoByteCodeInOrder(codePoints >> 24)) << 16;
}

#if defined(__SSE2__)
// Encodes the four three-byte characters in the first 12 of 16 `bytes` into 8 bytes at `dst`
// when all four have two-byte codes; false, writing nothing, otherwise. The forms are checked
// as in TwoByteCodesOfPair, all four at once.
bool EncodeFourTwoByteChars(__m128i bytes, const Cp932Table& table, char* dst) {
    const __m128i formMask = _mm_setr_epi8(-16, -64, -64, -16, -64, -64, -16, -64, -64, -16, -64,
                                           -64, 0, 0, 0, 0); // F0 C0 C0 ... 0
    const __m128i form = _mm_setr_epi8(-32, -128, -128, -32, -128, -128, -32, -128, -128, -32, -128,
                                       -128, 0, 0, 0, 0); // E0 80 80 ... 0
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, formMask), form)) != 0xFFFF) {
        return false;
    }
    // Each character's three bytes in a 32-bit lane of its own, then its code point there.
    const __m128i chars =
        _mm_unpacklo_epi64(_mm_unpacklo_epi32(bytes, _mm_srli_si128(bytes, 3)),
                           _mm_unpacklo_epi32(_mm_srli_si128(bytes, 6), _mm_srli_si128(bytes, 9)));
    const __m128i codePoints =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(chars, _mm_set1_epi32(0x0F)), 12),
                                  _mm_srli_epi32(_mm_and_si128(chars, _mm_set1_epi32(0x3F00)), 2)),
                     _mm_and_si128(_mm_srli_epi32(chars, 16), _mm_set1_epi32(0x3F)));
    // Each code point's low 16 bits are the even 16-bit lanes (the high bits are zero).
    alignas(16) std::uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), codePoints);
    const auto code = [&](int lane) {
        return static_cast<int>(table.TwoByteCodeInOrder(lanes[lane]));
    };
    __m128i codes = _mm_cvtsi32_si128(code(0));
    codes = _mm_insert_epi16(codes, code(2), 1);
    codes = _mm_insert_epi16(codes, code(4), 2);
    codes = _mm_insert_epi16(codes, code(6), 3);
    // The top bit of every lead, the even bytes of the eight.
    if ((_mm_movemask_epi8(codes) & 0x55) != 0x55) {
        return false;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), codes);
    return true;
}
#endif

// Encodes the three-byte characters that `in` begins with, two at a time from one word read,
// as long as their CP932 codes take two bytes (as most of Japanese text does) and `dst` has not
// passed `stop`. Moves both on; returns whether it encoded any. The caller takes over at
// anything else.
bool EncodeTwoByteRun(const char*& in, const char* end, char*& dst, const char* stop,
                      const Cp932Table& table) {
    bool encoded = false;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint32_t kLeads = 0x00800080;
        while (end - in >= 8 && dst <= stop) {
            std::uint64_t word;
            std::memcpy(&word, in, sizeof(word));
            if ((word & kPairMask) != kPair) {
                break;
            }
            const std::uint32_t codes = TwoByteCodesOfPair(word, table);
            if ((codes & kLeads) != kLeads) {
                break;
            }
            std::memcpy(dst, &codes, sizeof(codes));
            in += 6;
            dst += 4;
            encoded = true;
        }
    }
    return encoded;
}

} // namespace

PageEncoder::PageEncoder(std::string_view charset, const CharsetConverters& converters, Unfit unfit)
    : encoding_(kFallbackEncoding) {
    if (EqualsIgnoringAsciiCase(charset, "UTF-8") || EqualsIgnoringAsciiCase(charset, "UTF8")) {
        encoding_ = charset;
        method_ = Method::utf8;
        return;
    }
    if (!IsShiftJisName(charset) && IsPlainCharsetName(charset)) {
        const std::string name(charset);
        cd_ = converters.OpenFromUtf8(name);
        if (cd_ != kNoConverter && KeepsAscii(cd_)) {
            encoding_ = name;
            method_ = Method::converter;
            return;
        }
        if (cd_ != kNoConverter) {
            iconv_close(cd_);
            cd_ = kNoConverter;
            if (unfit == Unfit::asciiWithReferences) {
                encoding_ = "US-ASCII";
                cd_ = converters.OpenFromUtf8(encoding_);
                if (cd_ != kNoConverter) {
                    method_ = Method::converter;
                    return;
                }
            }
        }
    }
    // The table holds the basic plane. The few characters beyond it go to the converter,
    // which drops some of them (the language tags) instead of refusing them.
    cp932_ = converters.Cp932();
    cd_ = converters.OpenFromUtf8(std::string(kFallbackEncoding));
    if (cp932_ && cd_ != kNoConverter) {
        method_ = Method::cp932;
    }
}

PageEncoder::~PageEncoder() {
    if (cd_ != kNoConverter) {
        iconv_close(cd_);
    }
}

void PageEncoder::Append(std::string_view utf8, std::string& out) {
    switch (method_) {
    case Method::utf8:
        while (!utf8.empty()) {
            const std::size_t valid = ValidUtf8PrefixLength(utf8);
            out.append(utf8.substr(0, valid));
            utf8.remove_prefix(valid);
            if (!utf8.empty()) {
                AppendCharacterReference(kNotUtf8, out);
                utf8.remove_prefix(1);
            }
        }
        break;
    case Method::cp932:
        AppendCp932(utf8, out);
        break;
    case Method::converter:
        AppendConverted(utf8, out);
        break;
    case Method::none:
        assert(!"the page's encoding is available");
        break;
    }
}

void PageEncoder::AppendCp932(std::string_view utf8, std::string& out) {
    // Short pieces are gathered in a buffer and appended a buffer at a time; long runs of
    // ASCII go straight through. The buffer is appended whenever fewer than kStep bytes are
    // left, the most one step below writes.
    constexpr std::size_t kStep = 16;
    static_assert(kStep >= sizeof("&#x10FFFF;") - 1);
    constexpr std::size_t kLongRun = 256;
    std::array<char, 4096> buffer;
    char* dst = buffer.data();
    char* const stop = buffer.data() + buffer.size() - kStep;
    const char* in = utf8.data();
    const char* const end = in + utf8.size();
    const Cp932Table& table = *cp932_;
    const auto flush = [&] {
        const auto used = static_cast<std::size_t>(dst - buffer.data());
        out.append(buffer.data(), used);
        dst = buffer.data();
        // The lines the next flush, as long as this one, goes into are fetched while the buffer
        // fills again.
        PrefetchForWriting(out, 0, used);
    };
    // The ASCII run that `in` begins with, of length `ascii`.
    const auto copyAscii = [&](std::size_t ascii) {
        if (ascii > kLongRun) {
            flush();
            out.append(in, ascii);
        } else {
            if (dst + ascii > stop) {
                flush();
            }
            std::memcpy(dst, in, ascii);
            dst += ascii;
        }
        in += ascii;
    };
    while (in != end) {
        if (dst > stop) {
            flush();
        }
#if defined(__SSE2__)
        // While 16 bytes are left, one read of them takes a piece of ASCII, copied whole (the
        // bytes past the ASCII are written over later), or four Japanese characters.
        while (end - in >= 16 && dst <= stop) {
            const __m128i bytes = Load16(in);
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            if ((high & 1) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
                if (high != 0) {
                    const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
                    in += ascii;
                    dst += ascii;
                } else {
                    in += 16;
                    dst += 16;
                    copyAscii(AsciiPrefixLength(
                        std::string_view(in, static_cast<std::size_t>(end - in))));
                }
            } else if (EncodeFourTwoByteChars(bytes, table, dst)) {
                in += 12;
                dst += 8;
            } else {
                break;
            }
        }
        if (in == end || dst > stop) {
            continue;
        }
#endif
        if (static_cast<unsigned char>(*in) < 0x80) {
            copyAscii(AsciiPrefixLength(std::string_view(in, static_cast<std::size_t>(end - in))));
            continue;
        }
        if (EncodeTwoByteRun(in, end, dst, stop, table)) {
            continue;
        }
        const std::string_view rest(in, static_cast<std::size_t>(end - in));
        const Utf8Char ch = DecodeUtf8Char(rest);
        if (!ch) {
            dst += WriteCharacterReference(kNotUtf8, dst);
            ++in;
            continue;
        }
        const char32_t cp = ch.codePoint;
        if (cp >= Cp932Table::kPlaneEnd) {
            flush();
            AppendNonAscii(rest.substr(0, ch.length), out);
            in += ch.length;
            continue;
        }
        in += ch.length;
        const std::uint16_t code = table.Code(cp);
        if (code > 0xFF) {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code & 0xFF);
        } else if (code != 0) {
            *dst++ = static_cast<char>(code);
        } else {
            dst += WriteCharacterReference(cp, dst);
        }
    }
    flush();
}

void PageEncoder::AppendConverted(std::string_view utf8, std::string& out) {
    while (!utf8.empty()) {
        const std::size_t ascii = AsciiPrefixLength(utf8);
        out.append(utf8.substr(0, ascii));
        utf8.remove_prefix(ascii);
        const std::size_t other = WellFormedNonAsciiPrefixLength(utf8);
        AppendNonAscii(utf8.substr(0, other), out);
        utf8.remove_prefix(other);
        if (other == 0 && !utf8.empty()) {
            AppendCharacterReference(kNotUtf8, out);
            utf8.remove_prefix(1);
        }
    }
}

void PageEncoder::AppendNonAscii(std::string_view utf8, std::string& out) {
    // The system's converter takes time in proportion to the input it is given each time it
    // stops at a character it cannot convert, so it gets short pieces that end between
    // characters.
    constexpr std::size_t kPiece = 128;
    std::array<char, 4 * kPiece + 64> buffer;
    auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // Every run ends in the encoding's initial state, so the ASCII after it is plain ASCII.
    bool flushed = false;
    while (!flushed) {
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        std::size_t result = 0;
        if (inLeft > 0) {
            std::size_t piece = std::min(inLeft, kPiece);
            while (piece > 1 && piece < inLeft && isContinuation(in[piece])) {
                --piece;
            }
            std::size_t pieceLeft = piece;
            result = iconv(cd_, &in, &pieceLeft, &dst, &dstLeft);
            inLeft -= piece - pieceLeft;
        } else {
            result = iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            flushed = true;
        }
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (error != 0 && error != E2BIG) {
            // A character the encoding cannot hold (the run is well-formed, and the converter
            // stops at the start of that character): back to the initial state, then the
            // reference in ASCII. Each such stop moves on by one character, so the run ends.
            dst = buffer.data();
            dstLeft = buffer.size();
            iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            const Utf8Char ch = DecodeUtf8Char(std::string_view(in, inLeft));
            AppendCharacterReference(ch.codePoint, out);
            in += ch.length;
            inLeft -= ch.length;
        }
    }
}

} // namespace cq
