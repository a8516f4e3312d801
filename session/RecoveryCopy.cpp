/*
 * Composes a recovery copy from a header and a table's markup, and splits such a copy into the two
 * again. Both directions share the constants below, so a change to one of them also changes which
 * existing copies can be read.
 */
#include "session/RecoveryCopy.h"

#include "html/TableHtml.h"
#include "session/NameLines.h"

namespace cq {

namespace {

constexpr std::string_view kFirstLine = "<!-- Cellquilt recovery copy\n";
constexpr std::string_view kLastLine = "-->\n";
constexpr std::string_view kFileKey = "file=";
constexpr std::string_view kTagsKey = "tags=";

} // namespace

void ComposeRecoveryCopy(const TableDocument& doc, const RecoveryHeader& header,
                         MarkupBuffer& buffer, std::string& copy) {
    const std::string_view markup = BuildTableFileMarkup(doc, header.lowerCaseTags, buffer);
    copy.clear();
    copy += kFirstLine;
    if (header.file) {
        copy += kFileKey;
        copy += EncodeNameLine(header.file->native());
        copy += '\n';
    }
    copy += kTagsKey;
    copy += header.lowerCaseTags ? "lower\n" : "upper\n";
    copy += kLastLine;
    copy += markup;
}

std::optional<ParsedRecoveryCopy> ParseRecoveryCopy(std::string_view bytes) {
    if (!bytes.starts_with(kFirstLine)) {
        return std::nullopt;
    }
    bytes.remove_prefix(kFirstLine.size());
    ParsedRecoveryCopy parsed;
    // Each pass takes one whole line off the front, until the line that closes the comment.
    // Running out of line breaks before it means the header was cut short, and nothing is
    // returned.
    while (!bytes.starts_with(kLastLine)) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // A line with neither key is passed over. A missing file line leaves the header without a
        // file, but one that gives no name rejects the whole copy.
        if (line.starts_with(kFileKey)) {
            const std::optional<std::string> name = DecodeNameLine(line.substr(kFileKey.size()));
            if (!name || name->empty()) {
                return std::nullopt;
            }
            parsed.header.file = std::filesystem::path(*name);
        } else if (line.starts_with(kTagsKey)) {
            // Any value but exactly "lower" reads as upper case.
            parsed.header.lowerCaseTags = line.substr(kTagsKey.size()) == "lower";
        }
    }
    parsed.markup = bytes.substr(kLastLine.size());
    return parsed;
}

} // namespace cq
