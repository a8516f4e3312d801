#include "text/DelimitedText.h"

namespace cq {

namespace {

bool IsLineBreak(char ch) {
    return ch == '\r' || ch == '\n';
}

// The position after the closing quote of the quoted field that begins at `open`, with the
// field's text appended to `field`; npos, with `field` untouched, when no quote closes it.
std::size_t ReadQuoted(std::string_view text, std::size_t open, std::string& field) {
    std::string quoted;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            quoted.push_back(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            quoted.push_back('"');
            ++i;
        } else {
            field.append(quoted);
            return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::vector<DelimitedRecord> ReadDelimitedText(std::string_view text, char separator) {
    std::vector<DelimitedRecord> records;
    std::size_t i = 0;
    while (i < text.size()) {
        DelimitedRecord& record = records.emplace_back();
        bool recordEnds = false;
        while (!recordEnds) {
            std::string& field = record.emplace_back();
            if (i < text.size() && text[i] == '"') {
                const std::size_t after = ReadQuoted(text, i, field);
                if (after != std::string_view::npos) {
                    i = after;
                }
            }
            while (i < text.size() && text[i] != separator && !IsLineBreak(text[i])) {
                field.push_back(text[i++]);
            }
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            recordEnds = true;
            if (i < text.size()) {
                i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            }
        }
    }
    return records;
}

} // namespace cq
