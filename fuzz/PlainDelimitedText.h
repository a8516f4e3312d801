#pragma once

// Separated text and plain cell texts read the plain way, one byte after another, to hold the
// program's own readers against.

#include <string>
#include <string_view>
#include <vector>

namespace cq::fuzz {

using PlainRecords = std::vector<std::vector<std::string>>;

// Fields between separators, records ended by CR LF, CR or LF (one at the very end adds no
// record). A field beginning with a quote that a later undoubled quote closes holds what lies
// between them (a doubled quote as one), then what follows up to the field's end as it stands;
// any other quote is an ordinary character.
inline PlainRecords ReadPlainRecords(std::string_view t, char separator) {
    PlainRecords records;
    if (t.empty()) {
        return records;
    }
    std::vector<std::string> record;
    std::size_t i = 0;
    for (;;) {
        std::string field;
        if (i < t.size() && t[i] == '"') {
            // Find the closing quote, stepping over doubled ones.
            std::size_t k = i + 1;
            while (k < t.size() && !(t[k] == '"' && (k + 1 == t.size() || t[k + 1] != '"'))) {
                k += t[k] == '"' ? 2 : 1;
            }
            if (k < t.size()) {
                for (std::size_t j = i + 1; j < k; ++j) {
                    field += t[j];
                    j += t[j] == '"'; // the second of a doubled quote
                }
                i = k + 1;
            }
        }
        while (i < t.size() && t[i] != separator && t[i] != '\r' && t[i] != '\n') {
            field += t[i++];
        }
        record.push_back(field);
        if (i == t.size()) {
            records.push_back(record);
            return records;
        }
        if (t[i] == separator) {
            ++i;
            continue;
        }
        i += t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
        records.push_back(record);
        record.clear();
        if (i == t.size()) {
            return records;
        }
    }
}

// "&", "<" and ">" as references, each line break as a line break tag.
inline std::string PlainCellText(std::string_view text, bool lowerCaseTags) {
    std::string cell;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '&':
            cell += "&amp;";
            break;
        case '<':
            cell += "&lt;";
            break;
        case '>':
            cell += "&gt;";
            break;
        case '\r':
            i += i + 1 < text.size() && text[i + 1] == '\n';
            cell += lowerCaseTags ? "<br>" : "<BR>";
            break;
        case '\n':
            cell += lowerCaseTags ? "<br>" : "<BR>";
            break;
        default:
            cell += text[i];
        }
    }
    return cell;
}

} // namespace cq::fuzz
