#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

// Text in the charsets pages declare, decoded through the system's converters.

namespace cq {

// What iconv_open returns when the system has no such converter.
inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A plain charset name holds only the characters of the names pages declare, so the system's
// converter options ("//IGNORE", ...) are never passed on.
bool IsPlainCharsetName(std::string_view charset);

// Whether the converter turns every ASCII character into itself, with no byte-order mark, so
// that markup, which is ASCII, passes through it unchanged.
bool KeepsAscii(iconv_t cd);

// `bytes` in the charset a page declares, as UTF-8: CP932 for the Shift_JIS names. Bytes that
// do not decode become U+FFFD. Nothing when the system has no such charset or it does not read
// ASCII as ASCII.
std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view charset);

} // namespace cq
