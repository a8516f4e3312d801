#pragma once

#include <string>
#include <string_view>

namespace cq {

bool IsValidUtf8(std::string_view bytes);

// Windows' Shift_JIS (code page 932) to UTF-8. Bytes that do not decode become U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// Text files written on Windows or here: UTF-8 when the bytes are valid UTF-8 (a byte-order
// mark is dropped), otherwise CP932.
std::string DecodeTextFile(std::string_view bytes);

// ASCII letters only; every other byte is kept.
std::string AsciiUpper(std::string_view text);

} // namespace cq
