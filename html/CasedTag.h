#pragma once

#include <string>
#include <string_view>

namespace cq {

// The configured case of a fixed markup text: every ASCII letter in lower case when `lowerCaseTags`
// is set, otherwise in upper case. Every other byte is kept, so the length never changes. Only
// the program's own markup texts pass through here, never a text the user typed.
std::string CasedTag(std::string_view fragment, bool lowerCaseTags);

} // namespace cq
