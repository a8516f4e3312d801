/*
 * Writes a table and what is known of its origin as one text, and reads that text back. The header
 * is an HTML comment of key=value lines, with numbers in hexadecimal and names escaped so that
 * each value stays on its line; the table's markup follows it unchanged. Writer and parser share
 * the key strings and the order of the numbers, so the two must change together. A broken page
 * record costs only that record, but a broken file name or an unended header refuses the whole
 * copy.
 */
#include "session/RecoveryCopy.h"

#include "html/TableHtml.h"
#include "session/FileNameLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace cq {

namespace {

// Copies already on disk carry these strings: with another first line they are no longer
// recognised, and with another key their value is passed over.
constexpr std::string_view kFirstLine = "<!-- Cellquilt recovery copy\n";
constexpr std::string_view kLastLine = "-->\n";
constexpr std::string_view kFileKey = "file=";
constexpr std::string_view kTagsKey = "tags=";
// The page's size, hash (hexadecimal) and time; the table's place (begin, end), index, hash and
// the page's charset as a name line.
constexpr std::string_view kPageKey = "page=";
constexpr std::string_view kPlaceKey = "place=";

// Blanks go between the numbers only, so 26 and 255 give "1a ff"; the 24 bytes hold the 16 digits
// of the largest number and its end.
void AppendNumbers(std::string& out, std::initializer_list<std::uint64_t> numbers) {
    char text[24];
    const char* blank = "";
    for (const std::uint64_t number : numbers) {
        std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(number));
        out += blank;
        out += text;
        blank = " ";
    }
}

// The next blank-separated hexadecimal number of `line`, which it leaves after the blank.
std::optional<std::uint64_t> TakeNumber(std::string_view& line) {
    // From "1a ff" this takes 26 and leaves "ff"; the last number leaves an empty line, on which a
    // further call fails. A field with other characters in it, or too large for 64 bits, gives
    // nothing and leaves `line` as it was.
    const std::size_t end = std::min(line.find(' '), line.size());
    std::uint64_t number = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + end, number, 16);
    if (error != std::errc() || stop != line.data() + end || end == 0) {
        return std::nullopt;
    }
    line.remove_prefix(std::min(end + 1, line.size()));
    return number;
}

// The record of a copy's "page=" and "place=" lines; nothing when either is missing or broken.
std::optional<PageRecord> ParsePageRecord(std::string_view pageLine, std::string_view placeLine) {
    PageRecord record;
    // Each call eats the front of its line, so these stay separate statements in the order
    // ComposeRecoveryCopy writes. "10 2f 0 9c utf-8" gives begin 16, end 47, index 0, hash 156 and
    // leaves "utf-8" as the charset.
    const auto size = TakeNumber(pageLine);
    const auto hash = TakeNumber(pageLine);
    const auto modified = TakeNumber(pageLine);
    const auto begin = TakeNumber(placeLine);
    const auto end = TakeNumber(placeLine);
    const auto index = TakeNumber(placeLine);
    const auto tableHash = TakeNumber(placeLine);
    const std::optional<std::string> charset = DecodeFileNameLine(placeLine);
    // The place must lie within the page, begin <= end <= size, so that a damaged record never
    // yields a range outside it.
    if (!size || !hash || !modified || !begin || !end || !index || !tableHash || !charset ||
        charset->empty() || *begin > *end || *end > *size) {
        return std::nullopt;
    }
    // The time was written as unsigned; the cast back restores a negative one, -1 having been
    // stored as ffffffffffffffff.
    record.page = PageIdentity{*size, *hash, static_cast<long long>(*modified)};
    record.place = TablePlace{*begin, *end, *charset};
    record.tableIndex = static_cast<std::size_t>(*index);
    record.tableHash = *tableHash;
    return record;
}

} // namespace

void ComposeRecoveryCopy(const TableDocument& doc, const RecoveryHeader& header,
                         MarkupBuffer& buffer, std::string& copy) {
    const std::string_view markup = BuildTableFileMarkup(doc, header.lowerCaseTags, buffer);
    copy.clear();
    copy += kFirstLine;
    if (header.file) {
        copy += kFileKey;
        copy += EncodeFileNameLine(header.file->native());
        copy += '\n';
    }
    copy += kTagsKey;
    copy += header.lowerCaseTags ? "lower\n" : "upper\n";
    if (header.page) {
        const PageRecord& page = *header.page;
        copy += kPageKey;
        AppendNumbers(
            copy, {page.page.size, page.page.hash, static_cast<std::uint64_t>(page.page.modified)});
        copy += '\n';
        copy += kPlaceKey;
        AppendNumbers(copy, {page.place.begin, page.place.end, page.tableIndex, page.tableHash});
        copy += ' ';
        copy += EncodeFileNameLine(page.place.charset);
        copy += '\n';
    }
    copy += kLastLine;
    copy += markup;
}

// Header lines may come in any order, those with an unknown key are passed over, and of a repeated
// key the last one counts.
std::optional<ParsedRecoveryCopy> ParseRecoveryCopy(std::string_view bytes) {
    if (!bytes.starts_with(kFirstLine)) {
        return std::nullopt;
    }
    bytes.remove_prefix(kFirstLine.size());
    ParsedRecoveryCopy parsed;
    std::optional<std::string_view> pageLine;
    std::optional<std::string_view> placeLine;
    while (!bytes.starts_with(kLastLine)) {
        const std::size_t end = bytes.find('\n');
        // A header cut off before its last line ends here, which also keeps the loop from running
        // on.
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (line.starts_with(kFileKey)) {
            const std::optional<std::string> name =
                DecodeFileNameLine(line.substr(kFileKey.size()));
            if (!name || name->empty()) {
                return std::nullopt;
            }
            parsed.header.file = std::filesystem::path(*name);
        } else if (line.starts_with(kTagsKey)) {
            // Any value but "lower" counts as upper case.
            parsed.header.lowerCaseTags = line.substr(kTagsKey.size()) == "lower";
        } else if (line.starts_with(kPageKey)) {
            pageLine = line.substr(kPageKey.size());
        } else if (line.starts_with(kPlaceKey)) {
            placeLine = line.substr(kPlaceKey.size());
        }
    }
    if (pageLine && placeLine) {
        parsed.header.page = ParsePageRecord(*pageLine, *placeLine);
    }
    // Only a view, so the caller must keep `bytes` alive as long as the markup is used.
    parsed.markup = bytes.substr(kLastLine.size());
    return parsed;
}

} // namespace cq
