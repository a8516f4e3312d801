/*
 * Brings text into the form a table cell holds. Markup keeps everything but its line breaks, which
 * become blanks; plain text gets its special characters and line breaks replaced by markup. For
 * plain text, a table of how much each byte grows is filled once by the constructor and then
 * drives both Size, which only measures, and Convert, which writes.
 */
#include "import/CellText.h"

#include "html/CasedTag.h"
#include "text/MarkupReference.h"

#include <cstring>

namespace cq {

std::string CellTextFromMarkup(std::string_view markup) {
    std::string text;
    text.reserve(markup.size());
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const char ch = markup[i];
        if (ch == '\r' || ch == '\n') {
            // CR LF is one line break and gives one blank, not two.
            if (ch == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n') {
                ++i;
            }
            text.push_back(' ');
            continue;
        }
        text.push_back(ch);
    }
    return text;
}

std::string CellTextFromPlainText(std::string_view text, bool lowerCaseTags) {
    return std::string(PlainTextCells(lowerCaseTags).Convert(text));
}

PlainTextCells::PlainTextCells(bool lowerCaseTags) : lineBreak_(CasedTag("<br>", lowerCaseTags)) {
    for (const char ch : {'&', '<', '>', '\r', '\n'}) {
        // Zero growth marks a byte that Convert copies as it is.
        growth_[static_cast<unsigned char>(ch)] =
            static_cast<std::uint8_t>(Replacement(ch).size() - 1);
    }
}

std::string_view PlainTextCells::Replacement(char ch) const {
    const std::string_view reference = MarkupReference(ch);
    return reference.empty() ? lineBreak_ : reference;
}

std::size_t PlainTextCells::Size(std::string_view text) const {
    std::size_t size = text.size();
    bool returns = false;
    for (const char ch : text) {
        size += growth_[static_cast<unsigned char>(ch)];
        returns |= ch == '\r';
    }
    if (returns) {
        // A CR LF pair is one line break, counted above as two.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            // For CR LF alone the sum above is 2 + 3 + 3 = 8; taking off one "<br>" leaves 4.
            size -= text[i] == '\r' && text[i + 1] == '\n' ? lineBreak_.size() : 0;
        }
    }
    return size;
}

std::string_view PlainTextCells::Convert(std::string_view text) {
    // No byte becomes more than five.
    if (converted_.size() < 5 * text.size()) {
        converted_.resize(5 * text.size());
    }
    char* const begin = converted_.data();
    char* to = begin;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (growth_[static_cast<unsigned char>(ch)] == 0) {
            *to++ = ch;
            continue;
        }
        const std::string_view replacement = Replacement(ch);
        std::memcpy(to, replacement.data(), replacement.size());
        to += replacement.size();
        // Skips the LF of a CR LF pair, whose line break the CR has just written.
        i += ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    }
    const auto size = static_cast<std::size_t>(to - begin);
    // Every replacement is longer than what it replaces.
    return size == text.size() ? text : std::string_view(begin, size);
}

} // namespace cq
