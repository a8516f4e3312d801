#pragma once

#include <string>
#include <string_view>

namespace cq {

// ASCII letters only; every other byte is kept.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace cq
