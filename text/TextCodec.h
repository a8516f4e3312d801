#pragma once

#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

struct Utf8Char {
    char32_t codePoint;
    std::size_t length; // bytes, 1 to 4
};

// The character that `bytes` begins with; nullopt when they do not begin with a well-formed
// UTF-8 sequence (overlong forms and surrogates are not well-formed).
std::optional<Utf8Char> DecodeUtf8Char(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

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

// Text files written on Windows or here: UTF-8 when the bytes are valid UTF-8 (a byte-order
// mark is dropped), otherwise CP932.
std::string DecodeTextFile(std::string_view bytes);

// ASCII letters only; every other byte is kept.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace cq
