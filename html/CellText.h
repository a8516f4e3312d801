#pragma once

#include <string>
#include <string_view>

namespace cq {

// A cell text holds no line break. Markup taken from an HTML source keeps every byte, except
// that each line break in it (CR LF, CR or LF) becomes one blank.
std::string CellTextFromMarkup(std::string_view markup);

// Plain text, as a spreadsheet gives it, as a cell text that a browser shows as that text: "&",
// "<" and ">" become "&amp;", "&lt;" and "&gt;", and each line break (CR LF, CR or LF) becomes
// "<br>" in the configured tag case.
std::string CellTextFromPlainText(std::string_view text, bool tagLower);

} // namespace cq
