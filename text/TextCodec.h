#pragma once

// The text codecs, each in a header of its own, and the decoding of a text file that chooses
// among them.

#include "text/AsciiCase.h"
#include "text/Charsets.h"
#include "text/Cp932.h"
#include "text/UnicodeForms.h"
#include "text/Utf8.h"
#include "text/Utf8Check.h"

#include <string>
#include <string_view>

namespace cq {

// Text files written on Windows or here: UTF-16 or UTF-32 after their byte-order mark, UTF-8
// when the bytes are valid UTF-8 (a byte-order mark is dropped), otherwise CP932.
std::string DecodeTextFile(std::string_view bytes);

} // namespace cq
