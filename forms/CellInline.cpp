/*
 * Turns a cell's HTML into runs of text with one style each. Read walks the cell once, counting
 * open bold and italic tags and holding blanks and line breaks back as pending; Append adds text
 * to the last run or starts a new one, after Flush has settled a pending blank. The runs are
 * offsets into the one buffer text_, lying end to end, and At and PlainText read them back. Each
 * Read starts afresh, so one object can serve many cells.
 */
#include "forms/CellInline.h"
#include "text/HtmlSpace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace cq {

namespace {

bool IsAsciiLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The named references that tables commonly hold; any other name is shown as it stands, as a
// browser shows a name it does not know.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kNamedReferences = {{
    {"amp", "&"},         {"lt", "<"},          {"gt", ">"},          {"quot", "\""},
    {"apos", "'"},        {"nbsp", "\u00a0"},   {"copy", "\u00a9"},   {"reg", "\u00ae"},
    {"trade", "\u2122"},  {"hellip", "\u2026"}, {"mdash", "\u2014"},  {"ndash", "\u2013"},
    {"lsquo", "\u2018"},  {"rsquo", "\u2019"},  {"ldquo", "\u201c"},  {"rdquo", "\u201d"},
    {"laquo", "\u00ab"},  {"raquo", "\u00bb"},  {"yen", "\u00a5"},    {"times", "\u00d7"},
    {"divide", "\u00f7"}, {"deg", "\u00b0"},    {"plusmn", "\u00b1"}, {"middot", "\u00b7"},
    {"bull", "\u2022"},   {"sect", "\u00a7"},   {"para", "\u00b6"},   {"euro", "\u20ac"},
    {"pound", "\u00a3"},  {"cent", "\u00a2"},
}};

// Zero, surrogates and values past U+10FFFF are no characters to write and become U+FFFD. The rest
// take one to four bytes: U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text of the character reference that `text` begins with ("&...;"), and the bytes it
// takes; nothing (0 bytes) when it begins with none that is resolved.
std::size_t ResolveReference(std::string_view text, std::string& resolved) {
    // A semicolon more than 32 bytes on belongs to later text, not to this ampersand. For "&amp;"
    // it is at 4, the body is "amp" and 5 bytes are taken.
    const std::size_t semicolon = text.find(';', 1);
    if (semicolon == std::string_view::npos || semicolon > 32) {
        return 0;
    }
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // "&#x;" has no digits and stays as text.
        if (digits.empty()) {
            return 0;
        }
        std::uint32_t code = 0;
        for (const char ch : digits) {
            int digit;
            if (ch >= '0' && ch <= '9') {
                digit = ch - '0';
            } else if (hex && AsciiLower(ch) >= 'a' && AsciiLower(ch) <= 'f') {
                digit = AsciiLower(ch) - 'a' + 10;
            } else {
                return 0;
            }
            // Capped one past the last code point at every digit, so a long row of digits cannot
            // wrap around to a valid character; AppendUtf8 then writes U+FFFD for it.
            code = std::min<std::uint32_t>(
                code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
        }
        AppendUtf8(resolved, code);
        return semicolon + 1;
    }
    for (const auto& [name, value] : kNamedReferences) {
        // Names are compared with their case, so "&AMP;" is not resolved.
        if (name == body) {
            resolved += value;
            return semicolon + 1;
        }
    }
    return 0;
}

// A tag that is none of the others is kept in the text as written.
enum class InlineTag { none, bold, italic, lineBreak };

// What the tag `inner` (the text between "<" and ">") stands for, and whether it closes.
InlineTag TagOf(std::string_view inner, bool& closing) {
    closing = !inner.empty() && inner[0] == '/';
    std::size_t at = closing ? 1 : 0;
    std::string name;
    // The name ends at the first character that is no letter, so "h1" leaves "1" as rest and is
    // not recognised.
    while (at < inner.size() && IsAsciiLetter(inner[at])) {
        name += AsciiLower(inner[at++]);
    }
    while (at < inner.size() && IsHtmlSpace(inner[at])) {
        ++at;
    }
    const std::string_view rest = inner.substr(at);
    // Both "br" and "BR /" match, and so does "/br", since closing is not looked at here.
    if (name == "br" && (rest.empty() || rest == "/")) {
        return InlineTag::lineBreak;
    }
    // A bold or italic tag with attributes is not recognised, because its style would be kept but
    // the attributes lost.
    if (!rest.empty()) {
        return InlineTag::none;
    }
    if (name == "b" || name == "strong") {
        return InlineTag::bold;
    }
    if (name == "i" || name == "em") {
        return InlineTag::italic;
    }
    return InlineTag::none;
}

} // namespace

// False means that at least one tag was kept as text. Bold and italic are counts, not flags: in
// "<b><b>x</b>y</b>" the y is still bold after the first end tag.
bool CellInline::Read(std::string_view cell) {
    text_.clear();
    runs_.clear();
    blankPending_ = false;
    breaksPending_ = 0;
    int bold = 0;
    int italic = 0;
    bool kept = false;
    std::string resolved;
    std::size_t i = 0;
    while (i < cell.size()) {
        const char ch = cell[i];
        if (IsHtmlSpace(ch)) {
            // A whole row of white space sets the same flag, so it becomes at most one blank.
            blankPending_ = true;
            ++i;
            continue;
        }
        if (ch == '<') {
            const std::size_t close = cell.find('>', i + 1);
            const bool tagLike =
                i + 1 < cell.size() && (IsAsciiLetter(cell[i + 1]) || cell[i + 1] == '/' ||
                                        cell[i + 1] == '!' || cell[i + 1] == '?');
            // A "<" that begins no tag, as in "a < b", or that has no ">" after it, is put out
            // alone and reading goes on with the next character.
            if (close == std::string_view::npos || !tagLike) {
                Append("<", bold > 0, italic > 0);
                ++i;
                continue;
            }
            bool closing = false;
            InlineTag tag = TagOf(cell.substr(i + 1, close - i - 1), closing);
            // An end tag of nothing open is kept, as its start tag may have been.
            if (closing && ((tag == InlineTag::bold && bold == 0) ||
                            (tag == InlineTag::italic && italic == 0))) {
                tag = InlineTag::none;
            }
            switch (tag) {
            case InlineTag::bold:
                bold += closing ? -1 : 1;
                break;
            case InlineTag::italic:
                italic += closing ? -1 : 1;
                break;
            case InlineTag::lineBreak:
                ++breaksPending_;
                // A blank before a line break is dropped here; one after it is dropped by Flush.
                blankPending_ = false;
                break;
            case InlineTag::none:
                kept = true;
                Append(cell.substr(i, close - i + 1), bold > 0, italic > 0);
                break;
            }
            i = close + 1;
            continue;
        }
        if (ch == '&') {
            resolved.clear();
            const std::size_t taken = ResolveReference(cell.substr(i), resolved);
            if (taken > 0) {
                // A resolved reference goes in as text, so "&nbsp;" or "&#32;" is never merged
                // with blanks around it, and "&lt;b&gt;" does not become a tag.
                Append(resolved, bold > 0, italic > 0);
                i += taken;
                continue;
            }
            Append("&", bold > 0, italic > 0);
            ++i;
            continue;
        }
        // The character at i is already known to be ordinary, so the piece holds at least one byte
        // and the loop moves on.
        std::size_t end = i + 1;
        while (end < cell.size() && !IsHtmlSpace(cell[end]) && cell[end] != '<' &&
               cell[end] != '&') {
            ++end;
        }
        Append(cell.substr(i, end - i), bold > 0, italic > 0);
        i = end;
    }
    return !kept;
}

void CellInline::Append(std::string_view text, bool bold, bool italic) {
    // Must come first: the blank belongs before this text, and it may lengthen the last run or add
    // one, which changes both the comparison below and the offset.
    Flush(bold, italic);
    // The last run ends where text_ ends, so growing its size covers the appended text. Pending
    // breaks force a new run even in the same style, since a run can carry them only at its start.
    if (!runs_.empty() && breaksPending_ == 0 && runs_.back().bold == bold &&
        runs_.back().italic == italic) {
        runs_.back().size += text.size();
    } else {
        runs_.push_back({text_.size(), text.size(), bold, italic, breaksPending_});
    }
    text_ += text;
    breaksPending_ = 0;
}

// A blank goes between two texts of one line only, in the styles both have, so that no style
// begins or ends with a blank; line breaks before the first text stand, those after the last
// are left out, as a browser draws them.
void CellInline::Flush(bool bold, bool italic) {
    if (breaksPending_ > 0 || runs_.empty() || !blankPending_) {
        blankPending_ = false;
        return;
    }
    // In "<b>a </b>b" the blank is not bold, so it gets a run of its own, which Append then
    // lengthens to " b".
    blankPending_ = false;
    const Slot& last = runs_.back();
    const bool blankBold = last.bold && bold;
    const bool blankItalic = last.italic && italic;
    if (last.bold == blankBold && last.italic == blankItalic) {
        runs_.back().size += 1;
    } else {
        runs_.push_back({text_.size(), 1, blankBold, blankItalic, 0});
    }
    text_ += ' ';
}

// The view points into text_, so it holds only until the next Read; the slots keep offsets because
// text_ may move while it grows.
CellInline::Run CellInline::At(std::size_t i) const {
    const Slot& slot = runs_[i];
    return {std::string_view(text_).substr(slot.offset, slot.size), slot.bold, slot.italic,
            slot.breaksBefore};
}

std::string CellInline::PlainText() const {
    std::string plain;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run run = At(i);
        // Breaks come before the run that carries them: "a<br><br>b" gives "a", two newlines and
        // "b".
        plain.append(static_cast<std::size_t>(run.breaksBefore), '\n');
        plain += run.text;
    }
    return plain;
}

} // namespace cq
