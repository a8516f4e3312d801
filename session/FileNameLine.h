#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cq {

// A file name's bytes (any encoding) as one line of printable ASCII: '%', blanks, control
// characters and every byte above 0x7E are written as %XX, the rest as they stand.
std::string EncodeFileNameLine(std::string_view name);
// The bytes back from such a line; nothing when a '%' is not followed by two hex digits.
std::optional<std::string> DecodeFileNameLine(std::string_view line);

} // namespace cq
