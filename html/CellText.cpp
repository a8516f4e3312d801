#include "html/CellText.h"

#include "html/TagCase.h"

namespace cq {

namespace {

// Copies `text` with each line break replaced by `lineBreak` and each other byte by what
// `escape` gives for it (the byte itself when it gives nothing).
template <typename Escape>
std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak, Escape escape) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out.append(lineBreak);
            continue;
        }
        const std::string_view escaped = escape(ch);
        if (escaped.empty()) {
            out.push_back(ch);
        } else {
            out.append(escaped);
        }
    }
    return out;
}

} // namespace

std::string CellTextFromMarkup(std::string_view markup) {
    return ReplaceLineBreaks(markup, " ", [](char) { return std::string_view(); });
}

std::string CellTextFromPlainText(std::string_view text, bool tagLower) {
    const std::string lineBreak = TagCase("<br>", tagLower);
    return ReplaceLineBreaks(text, lineBreak, [](char ch) {
        switch (ch) {
        case '&':
            return std::string_view("&amp;");
        case '<':
            return std::string_view("&lt;");
        case '>':
            return std::string_view("&gt;");
        default:
            return std::string_view();
        }
    });
}

} // namespace cq
