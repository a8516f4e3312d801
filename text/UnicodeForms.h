#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-16 and UTF-32: telling which form bytes are in, and decoding and encoding them.

namespace cq {

// The UTF-16 and UTF-32 forms of Unicode, by byte order.
enum class UnicodeForm { none, utf16le, utf16be, utf32le, utf32be };

// The form that the byte-order mark `bytes` begin with names; none without such a mark (UTF-8's
// own mark included).
UnicodeForm MarkedUnicodeForm(std::string_view bytes);

// The form of text without a byte-order mark whose zero bytes show one, as ASCII characters
// leave them on one side of each unit, over most of its start; none for bytes with a mark, or
// with no zero byte, or with zero bytes in no such pattern. Text in UTF-8 or CP932 holds no zero
// byte but where one was written into it, never in such a pattern.
UnicodeForm UnmarkedUnicodeForm(std::string_view bytes);

// Text in `form` (without its mark) as UTF-8; a unit that is no character (a lone surrogate, a
// value past U+10FFFF, a unit cut at the end) becomes U+FFFD.
std::string UnicodeToUtf8(std::string_view bytes, UnicodeForm form);

// UTF-8 text in `form` (without a mark), appended to `out`; a byte that is no UTF-8 character
// becomes U+FFFD.
void AppendInUnicodeForm(std::string_view utf8, UnicodeForm form, std::string& out);

// The bytes of the byte-order mark of `form`.
std::size_t MarkBytes(UnicodeForm form);

// The charset name of a form ("UTF-16LE", "UTF-32BE", ...; empty for none), and the form that a
// name given so names (none for any other name).
std::string_view UnicodeFormName(UnicodeForm form);
UnicodeForm UnicodeFormNamed(std::string_view name);

} // namespace cq
