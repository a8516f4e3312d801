#pragma once

#include <string>
#include <string_view>

// Windows' Shift_JIS (code page 932): the names pages give it, and its text as UTF-8.

namespace cq {

// Windows' Shift_JIS (code page 932) to UTF-8. Bytes that do not decode become U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// Whether a charset name as pages declare it names Windows' Shift_JIS: Shift_JIS and its usual
// aliases do.
bool IsShiftJisName(std::string_view charset);

} // namespace cq
