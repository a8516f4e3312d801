/*
 * Decodes the bytes of an HTML file to UTF-8 and finds the charset the page declares.
 * DecodeHtmlFile settles marked and UTF-8 bytes first; the rest goes to DecodeDeclared with the
 * prescanned charset, and CP932 is the last resort. A declaration is found either in the raw
 * leading bytes by CharsetPrescan or in a parsed tree by DeclaredCharset, and both read a content
 * attribute through CharsetInContentType. The prescan's methods share one position, `at_`, and
 * each leaves it where the next has to go on.
 */
#include "import/HtmlFileText.h"
#include "text/HtmlSpace.h"

#include "import/HtmlTree.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace cq {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsHtmlSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsHtmlSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// How many bytes of a page's start the prescan reads, as browsers read them.
constexpr std::size_t kPrescanBytes = 1024;

// Tells a tag from a stray '<': "<p" and "</p" start one, "<3" does not.
bool IsAsciiLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The prescan of a page's start for its charset: the bytes read as a browser reads them before
// it knows the encoding, tags and attributes told apart, comments and other markup skipped.
class CharsetPrescan {
public:
    // Cutting here makes the limit act as the end of the text: a tag that crosses it counts as
    // unfinished.
    explicit CharsetPrescan(std::string_view bytes) : bytes_(bytes.substr(0, kPrescanBytes)) {}

    // Each branch leaves `at_` on the last byte it used up, as the loop's increment steps over
    // that one.
    std::string Charset() {
        for (at_ = 0; at_ < bytes_.size(); ++at_) {
            const std::string_view rest = bytes_.substr(at_);
            if (rest.starts_with("<!--")) {
                // The dashes that end a comment may be those that open it: "<!-->".
                const std::size_t close = bytes_.find("-->", at_ + 2);
                if (close == std::string_view::npos) {
                    return {};
                }
                // On the comment's '>'. For "<!-->" at 0 the close is found at 2, so `at_` becomes
                // 4 and the scan goes on at 5.
                at_ = close + 2;
            } else if (rest.size() > 5 && EqualsIgnoringAsciiCase(rest.substr(0, 5), "<meta") &&
                       (IsHtmlSpace(rest[5]) || rest[5] == '/')) {
                // Onto the blank or slash after the name, which NextAttribute skips. Asking for
                // that byte keeps a longer name such as "<metadata" out of this branch.
                at_ += 5;
                if (std::string charset = MetaCharset(); !charset.empty()) {
                    return charset;
                }
            } else if (rest.size() > 1 &&
                       (IsAsciiLetter(rest[1]) ||
                        (rest.size() > 2 && rest[1] == '/' && IsAsciiLetter(rest[2])))) {
                // The attributes have to be read, not just searched for '>', because a quoted
                // value may hold '>' or even "<meta".
                SkipTag();
            } else if (rest.starts_with("<!") || rest.starts_with("</") || rest.starts_with("<?")) {
                at_ = bytes_.find('>', at_);
            }
            // Has to come before the increment: a failed find leaves npos in `at_`, and adding 1
            // would wrap it to 0 and start the scan again.
            if (at_ >= bytes_.size()) {
                return {};
            }
        }
        return {};
    }

private:
    // Both views point into `bytes_`, with the name in its own letter case and character
    // references in the value left undecoded.
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    // The charset of the meta element whose attributes start at `at_`: from the first of its
    // charset attribute and the content of an http-equiv="content-type" that names one.
    std::string MetaCharset() {
        bool gotPragma = false;
        // Empty until a charset is settled; then true when it came from a content attribute, which
        // counts only beside the http-equiv, and false when it came from a charset attribute,
        // which stands alone. The http-equiv may follow the content, so the two are weighed after
        // the last attribute.
        std::optional<bool> needPragma;
        std::string_view charset;
        std::vector<std::string_view> names;
        while (const std::optional<Attribute> attribute = NextAttribute()) {
            if (std::ranges::any_of(names, [&](std::string_view name) {
                    return EqualsIgnoringAsciiCase(name, attribute->name);
                })) {
                // Of attributes with the same name only the first counts, as in an HTML parser.
                continue;
            }
            names.push_back(attribute->name);
            if (EqualsIgnoringAsciiCase(attribute->name, "http-equiv")) {
                gotPragma = gotPragma ||
                            EqualsIgnoringAsciiCase(TrimBlanks(attribute->value), "content-type");
            } else if (EqualsIgnoringAsciiCase(attribute->name, "content") && !needPragma) {
                charset = CharsetInContentType(attribute->value);
                if (!charset.empty()) {
                    needPragma = true;
                }
            } else if (EqualsIgnoringAsciiCase(attribute->name, "charset") && !needPragma) {
                charset = TrimBlanks(attribute->value);
                // Settled even when the value is blank, so a later content attribute is not looked
                // at.
                needPragma = false;
            }
        }
        // A meta element the prescan's bytes end in declares nothing.
        if (!At(at_) || !needPragma || (*needPragma && !gotPragma)) {
            return {};
        }
        return std::string(charset);
    }

    // Past a tag's name and its attributes.
    void SkipTag() {
        // A slash does not end the name: in "<br/>" the loop runs over "<br/" and stops on '>'.
        while (at_ < bytes_.size() && !IsHtmlSpace(bytes_[at_]) && bytes_[at_] != '>') {
            ++at_;
        }
        while (NextAttribute()) {
        }
    }

    // The attribute at `at_`, leaving `at_` on the byte after it; nothing at the '>' that ends
    // the tag (`at_` left on it) or at the end of the bytes.
    std::optional<Attribute> NextAttribute() {
        while (At(at_) && (IsHtmlSpace(bytes_[at_]) || bytes_[at_] == '/')) {
            ++at_;
        }
        if (!At(at_) || bytes_[at_] == '>') {
            return std::nullopt;
        }
        const std::size_t nameStart = at_;
        // The first byte belongs to the name even when it is '='.
        ++at_;
        while (At(at_) && bytes_[at_] != '=' && !IsHtmlSpace(bytes_[at_]) && bytes_[at_] != '/' &&
               bytes_[at_] != '>') {
            ++at_;
        }
        const std::string_view name = bytes_.substr(nameStart, at_ - nameStart);
        while (At(at_) && IsHtmlSpace(bytes_[at_])) {
            ++at_;
        }
        // The bytes ended within the attribute, so it is not reported; with `at_` at the end,
        // MetaCharset then declares nothing.
        if (!At(at_)) {
            return std::nullopt;
        }
        // `at_` already stands on what follows the blanks, so in "<a b c>" the next call starts at
        // "c".
        if (bytes_[at_] != '=') {
            return Attribute{name, {}};
        }
        ++at_;
        while (At(at_) && IsHtmlSpace(bytes_[at_])) {
            ++at_;
        }
        if (!At(at_)) {
            return std::nullopt;
        }
        if (bytes_[at_] == '"' || bytes_[at_] == '\'') {
            const std::size_t close = bytes_.find(bytes_[at_], at_ + 1);
            if (close == std::string_view::npos) {
                // Without a closing quote the rest of the bytes belongs to the value, and moving
                // to the end stops every caller's loop.
                at_ = bytes_.size();
                return std::nullopt;
            }
            const std::string_view value = bytes_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            return Attribute{name, value};
        }
        // For "name=>" the '>' is not used up, so the next call sees the end of the tag.
        if (bytes_[at_] == '>') {
            return Attribute{name, {}};
        }
        const std::size_t valueStart = at_;
        // A slash belongs to an unquoted value: "charset=x/>" gives "x/".
        while (At(at_) && !IsHtmlSpace(bytes_[at_]) && bytes_[at_] != '>') {
            ++at_;
        }
        if (!At(at_)) {
            return std::nullopt;
        }
        return Attribute{name, bytes_.substr(valueStart, at_ - valueStart)};
    }

    bool At(std::size_t at) const { return at < bytes_.size(); }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::string PrescannedCharset(std::string_view bytes) {
    return CharsetPrescan(bytes).Charset();
}

// Within one element the charset attribute goes first whatever the order in the source, and it
// ends the search even when blank. An http-equiv whose content names no charset lets the next meta
// element be tried.
std::string DeclaredCharset(const HtmlTree& tree) {
    for (const GumboNode* meta : tree.Elements(GUMBO_TAG_META)) {
        if (const std::optional<std::string_view> charset = AttributeValue(*meta, "charset")) {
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

// In "text/html; charset=Shift_JIS" the word is found at 11, the '=' at 18, and the value runs
// from 19 to 28. The result is a view into `content`.
std::string_view CharsetInContentType(std::string_view content) {
    constexpr std::string_view kCharset = "charset";
    for (std::size_t at = 0; at + kCharset.size() <= content.size(); ++at) {
        if (!EqualsIgnoringAsciiCase(content.substr(at, kCharset.size()), kCharset)) {
            continue;
        }
        std::size_t i = at + kCharset.size();
        while (i < content.size() && IsHtmlSpace(content[i])) {
            ++i;
        }
        if (i == content.size() || content[i] != '=') {
            // The word without '=' is no declaration, so the search goes on: "charset charset=x"
            // gives "x".
            continue;
        }
        ++i;
        while (i < content.size() && IsHtmlSpace(content[i])) {
            ++i;
        }
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            // A quoted value may hold blanks and semicolons; one whose quote is never closed names
            // nothing.
            const std::size_t close = content.find(content[i], i + 1);
            return close == std::string_view::npos ? std::string_view()
                                                   : content.substr(i + 1, close - i - 1);
        }
        std::size_t end = i;
        while (end < content.size() && !IsHtmlSpace(content[end]) && content[end] != ';') {
            ++end;
        }
        return content.substr(i, end - i);
    }
    return {};
}

std::string DecodeHtmlFile(std::string_view bytes) {
    // A byte-order mark decides over what the page declares, as browsers take it.
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none ||
        (IsValidUtf8(bytes) && !IsShiftedSevenBitPage(bytes))) {
        return DecodeTextFile(bytes);
    }
    return DecodeDeclared(bytes, PrescannedCharset(bytes));
}

// Looks for the escape first, so that pages without one need no prescan here.
bool IsShiftedSevenBitPage(std::string_view bytes) {
    return bytes.find('\x1b') != std::string_view::npos &&
           AsciiLower(PrescannedCharset(bytes)).find("2022") != std::string::npos;
}

std::string DecodeDeclared(std::string_view bytes, std::string_view charset) {
    // Only a missing result leads to CP932; an empty decoded text is returned as it is.
    if (std::optional<std::string> text = DecodeCharset(bytes, charset)) {
        return std::move(*text);
    }
    return Cp932ToUtf8(bytes);
}

} // namespace cq
