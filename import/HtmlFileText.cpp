/*
 * Turns the bytes of an HTML file into UTF-8 text. DecodeHtmlFile first goes by the bytes
 * themselves, a byte-order mark or valid UTF-8, and only when both fail has DeclaredCharset parse
 * the raw bytes for a meta element. DecodeDeclared then tries the charset found and falls back to
 * CP932, so decoding always yields a text.
 */
#include "import/HtmlFileText.h"

#include "import/HtmlTree.h"
#include "text/TextCodec.h"

#include <optional>

namespace cq {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

// The markup is ASCII in every charset a page can declare, so the bytes are parsed as they are.
std::string DeclaredCharset(std::string_view bytes) {
    const HtmlTree tree(bytes);
    for (const GumboNode* meta : tree.Elements(GUMBO_TAG_META)) {
        if (const std::optional<std::string_view> charset = AttributeValue(*meta, "charset")) {
            // Copied because the view points into the tree, which is destroyed on return.
            return std::string(TrimBlanks(*charset));
        }
        const std::optional<std::string_view> equiv = AttributeValue(*meta, "http-equiv");
        const std::optional<std::string_view> content = AttributeValue(*meta, "content");
        if (equiv && content && EqualsIgnoringAsciiCase(TrimBlanks(*equiv), "content-type")) {
            const std::string_view charset = CharsetInContentType(*content);
            if (!charset.empty()) {
                return std::string(charset);
            }
        }
    }
    return {};
}

std::string_view CharsetInContentType(std::string_view content) {
    constexpr std::string_view kCharset = "charset";
    // Adding to the position instead of subtracting from the size keeps the test right for content
    // shorter than the word, where an unsigned difference would wrap.
    for (std::size_t at = 0; at + kCharset.size() <= content.size(); ++at) {
        if (!EqualsIgnoringAsciiCase(content.substr(at, kCharset.size()), kCharset)) {
            continue;
        }
        std::size_t i = at + kCharset.size();
        while (i < content.size() && IsBlank(content[i])) {
            ++i;
        }
        if (i == content.size() || content[i] != '=') {
            // The word without an equals sign is passed over and the search goes on: "charset
            // charset=x" gives "x".
            continue;
        }
        ++i;
        while (i < content.size() && IsBlank(content[i])) {
            ++i;
        }
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            const std::size_t close = content.find(content[i], i + 1);
            // A quote that is never closed names no charset.
            return close == std::string_view::npos ? std::string_view()
                                                   : content.substr(i + 1, close - i - 1);
        }
        // An unquoted name ends at a blank or semicolon: in "text/html; charset=Shift_JIS; a" it
        // runs from 19 to 28.
        std::size_t end = i;
        while (end < content.size() && !IsBlank(content[end]) && content[end] != ';') {
            ++end;
        }
        return content.substr(i, end - i);
    }
    return {};
}

std::string DecodeHtmlFile(std::string_view bytes) {
    // A byte-order mark decides over what the page declares, as browsers take it.
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none || IsValidUtf8(bytes)) {
        // Valid UTF-8, plain ASCII included, is taken here whatever charset the page declares.
        return DecodeTextFile(bytes);
    }
    return DecodeDeclared(bytes, DeclaredCharset(bytes));
}

std::string DecodeDeclared(std::string_view bytes, std::string_view charset) {
    if (std::optional<std::string> text = DecodeCharset(bytes, charset)) {
        return std::move(*text);
    }
    return Cp932ToUtf8(bytes);
}

} // namespace cq
