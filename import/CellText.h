#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cq {

// A cell text holds no line break. Markup taken from an HTML source keeps every byte, except
// that each line break in it (CR LF, CR or LF) becomes one blank.
std::string CellTextFromMarkup(std::string_view markup);

// Plain text, as a spreadsheet gives it, as a cell text that a browser shows as that text: "&",
// "<" and ">" become "&amp;", "&lt;" and "&gt;", and each line break (CR LF, CR or LF) becomes
// "<br>" in the configured tag case.
std::string CellTextFromPlainText(std::string_view text, bool lowerCaseTags);

// The same for many texts, with the line break tag's case worked out once.
class PlainTextCells {
public:
    explicit PlainTextCells(bool lowerCaseTags);

    // The size of the cell text.
    std::size_t Size(std::string_view text) const;
    // The cell text: `text` itself when it needs no change, otherwise valid until the next call.
    std::string_view Convert(std::string_view text);

private:
    std::string_view Replacement(char ch) const;

    std::string lineBreak_;
    std::array<std::uint8_t, 256> growth_{}; // how much longer each byte's replacement is
    std::string converted_;
};

} // namespace cq
