#pragma once

#include <string>
#include <string_view>

namespace cq {

// The text of an HTML file as UTF-8: decoded from UTF-16 or UTF-32 after their byte-order mark,
// its bytes when they are UTF-8 (a byte-order mark dropped), otherwise decoded from the charset
// that its first meta element naming one declares, otherwise from CP932 (Windows' Shift_JIS).
std::string DecodeHtmlFile(std::string_view bytes);

// The charset that the first meta element naming one declares; empty when none does.
std::string DeclaredCharset(std::string_view bytes);

// Bytes that are not UTF-8 as DecodeHtmlFile decodes them, `charset` being the one the page
// declares: from that charset when the system has it, otherwise from CP932.
std::string DecodeDeclared(std::string_view bytes, std::string_view charset);

// The charset a meta element's content attribute names ("text/html; charset=Shift_JIS"), empty
// when it names none.
std::string_view CharsetInContentType(std::string_view content);

} // namespace cq
