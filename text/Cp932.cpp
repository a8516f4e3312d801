/*
 * Wraps the system converter for one fixed charset, and matches declared names against a fixed
 * list of aliases without regard to ASCII case.
 */
#include "text/Cp932.h"

#include "text/AsciiCase.h"
#include "text/Charsets.h"

#include <algorithm>
#include <iterator>

namespace cq {

std::string Cp932ToUtf8(std::string_view bytes) {
    std::optional<std::string> text = DecodeCharset(bytes, "CP932");
    // When the system offers no usable converter, the bytes come back as they stand.
    return text ? std::move(*text) : std::string(bytes);
}

bool IsShiftJisName(std::string_view charset) {
    static constexpr std::string_view kNames[] = {
        "Shift_JIS",   "Shift-JIS",    "SJIS",  "x-sjis", "MS_Kanji",  "csShiftJIS",
        "Windows-31J", "csWindows31J", "CP932", "MS932",  "x-ms-cp932"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](std::string_view name) {
        return EqualsIgnoringAsciiCase(name, charset);
    });
}

} // namespace cq
