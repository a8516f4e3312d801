#pragma once

#include <string>
#include <string_view>

namespace cq {

// The text of an HTML file as UTF-8: decoded from UTF-16 or UTF-32 after their byte-order mark,
// its bytes when they are UTF-8 (a byte-order mark dropped) and not a shifted 7-bit page,
// otherwise decoded from the charset that the page's start declares (PrescannedCharset),
// otherwise from CP932 (Windows' Shift_JIS).
std::string DecodeHtmlFile(std::string_view bytes);

// Whether `bytes` hold an escape and their start declares a charset of the ISO-2022 family
// (ISO-2022-JP), which escapes shift into other character sets: 7-bit bytes, and so UTF-8 as
// they stand, that a browser decodes from that charset.
bool IsShiftedSevenBitPage(std::string_view bytes);

// The charset that a meta element within the first 1,024 bytes declares, by its charset
// attribute or as http-equiv="content-type" with a content naming one, found as browsers
// prescan a page before they parse it: without a parse, comments and the attributes of other
// tags skipped. Empty when none does.
std::string PrescannedCharset(std::string_view bytes);

class HtmlTree;

// The charset that the first meta element of a parsed page naming one declares; empty when
// none does.
std::string DeclaredCharset(const HtmlTree& tree);

// Bytes that are not UTF-8 as DecodeHtmlFile decodes them, `charset` being the one the page
// declares: from that charset when the system has it, otherwise from CP932.
std::string DecodeDeclared(std::string_view bytes, std::string_view charset);

// The charset a meta element's content attribute names ("text/html; charset=Shift_JIS"), empty
// when it names none.
std::string_view CharsetInContentType(std::string_view content);

} // namespace cq
