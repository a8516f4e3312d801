#pragma once

#include <iconv.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// What iconv_open returns when the system has no such converter.
inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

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

// How many bytes `bytes` begins with that are well-formed UTF-8.
std::size_t ValidUtf8PrefixLength(std::string_view bytes);

inline bool IsValidUtf8(std::string_view bytes) {
    return ValidUtf8PrefixLength(bytes) == bytes.size();
}

// The vector instructions a check may use: none, the SSE2 that every x86-64 processor has, or
// AVX2 or AVX-512 (its byte instructions) where the processor has them.
enum class VectorSet { none, sse2, avx2, avx512 };

// The best of them that this build and this processor run, found once.
VectorSet BestVectorSet();

// The set the checks use when none is named: the best, unless LimitVectorSet chose less.
VectorSet ChosenVectorSet();
// From now on the checks use at most `most` when none is named, so that each set's path can be
// measured on a processor that has a better one.
void LimitVectorSet(VectorSet most);

// Appends to `out` the bytes `bytes` begins with that are well-formed UTF-8 whose line breaks
// are all CR LF: every CR is followed by LF and every LF follows a CR (an LF at the start does
// not), so the bytes never end between the two. Returns how many that is. The bytes are checked
// and copied a block at a time, each block copied while the check has left it in the cache.
// `vectors` must be a set the processor runs.
std::size_t AppendCrLfUtf8Prefix(std::string_view bytes, std::string& out,
                                 VectorSet vectors = ChosenVectorSet());

// Windows' Shift_JIS (code page 932) to UTF-8. Bytes that do not decode become U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// Charset names as pages declare them. Shift_JIS and its usual aliases name Windows' Shift_JIS
// (CP932). A plain name holds only the characters of such names, so the system's converter
// options ("//IGNORE", ...) are never passed on.
bool IsShiftJisName(std::string_view charset);
bool IsPlainCharsetName(std::string_view charset);

// Whether the converter turns every ASCII character into itself, with no byte-order mark, so
// that markup, which is ASCII, passes through it unchanged.
bool KeepsAscii(iconv_t cd);

// `bytes` in the charset a page declares, as UTF-8: CP932 for the Shift_JIS names. Bytes that
// do not decode become U+FFFD. Nothing when the system has no such charset or it does not read
// ASCII as ASCII.
std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view charset);

// The UTF-16 and UTF-32 forms of Unicode, by byte order.
enum class UnicodeForm { none, utf16le, utf16be, utf32le, utf32be };

// The form that the byte-order mark `bytes` begin with names; none without such a mark (UTF-8's
// own mark included).
UnicodeForm MarkedUnicodeForm(std::string_view bytes);

// The form of text without a byte-order mark whose zero bytes show one, as ASCII characters
// leave them on one side of each unit, over most of its start; none for bytes with a mark, or
// with no zero byte, or with zero bytes in no such pattern. Text in UTF-8 or CP932 holds no zero
// byte but where one was written into it, never in such a pattern.
UnicodeForm UnmarkedUnicodeForm(std::string_view bytes);

// Text in `form` (without its mark) as UTF-8; a unit that is no character (a lone surrogate, a
// value past U+10FFFF, a unit cut at the end) becomes U+FFFD.
std::string UnicodeToUtf8(std::string_view bytes, UnicodeForm form);

// UTF-8 text in `form` (without a mark), appended to `out`; a byte that is no UTF-8 character
// becomes U+FFFD.
void AppendInUnicodeForm(std::string_view utf8, UnicodeForm form, std::string& out);

// The bytes of the byte-order mark of `form`.
std::size_t MarkBytes(UnicodeForm form);

// The charset name of a form ("UTF-16LE", "UTF-32BE", ...; empty for none), and the form that a
// name given so names (none for any other name).
std::string_view UnicodeFormName(UnicodeForm form);
UnicodeForm UnicodeFormNamed(std::string_view name);

// Text files written on Windows or here: UTF-16 or UTF-32 after their byte-order mark, UTF-8
// when the bytes are valid UTF-8 (a byte-order mark is dropped), otherwise CP932.
std::string DecodeTextFile(std::string_view bytes);

// ASCII letters only; every other byte is kept.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace cq
