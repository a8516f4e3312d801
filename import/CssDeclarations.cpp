#include "import/CssDeclarations.h"
#include "text/HtmlSpace.h"

#include "text/TextCodec.h"

#include <array>

namespace cq {

namespace {

// Letters, digits and the characters of names, numbers, units and colours; bytes of non-ASCII
// characters; a backslash escapes the character after it.
bool IsWordChar(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '_' || ch == '.' || ch == '%' || ch == '+' || ch == '#' ||
           ch == '\\' || byte >= 0x80;
}

// Each reader below moves `pos` forward and never back, so a text is read in linear time
// whatever it holds.

// Past a comment that starts at `pos`; an unclosed one runs to the end.
void SkipComment(std::string_view text, std::size_t& pos) {
    const std::size_t close = text.find("*/", pos + 2);
    pos = close == std::string_view::npos ? text.size() : close + 2;
}

bool AtComment(std::string_view text, std::size_t pos) {
    return pos + 1 < text.size() && text[pos] == '/' && text[pos + 1] == '*';
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        if (IsHtmlSpace(text[pos])) {
            ++pos;
        } else if (AtComment(text, pos)) {
            SkipComment(text, pos);
        } else {
            return;
        }
    }
}

// Past a string that starts with the quote at `pos`; it ends at its closing quote, a line
// break or the end.
void SkipString(std::string_view text, std::size_t& pos) {
    const char quote = text[pos++];
    while (pos < text.size()) {
        const char ch = text[pos];
        if (ch == quote) {
            ++pos;
            return;
        }
        if (ch == '\n' || ch == '\r' || ch == '\f') {
            return;
        }
        pos += ch == '\\' ? 2 : 1;
    }
    pos = text.size();
}

// Past a word that starts at `pos`.
void SkipWord(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsWordChar(text[pos])) {
        pos += text[pos] == '\\' ? 2 : 1;
    }
    pos = std::min(pos, text.size());
}

// To the semicolon that ends the declaration at `pos`, or the end. Brackets are counted, not
// matched by kind, so a stray closing bracket of another kind closes the innermost one.
void SkipToDeclarationEnd(std::string_view text, std::size_t& pos) {
    std::size_t depth = 0;
    while (pos < text.size()) {
        const char ch = text[pos];
        if (AtComment(text, pos)) {
            SkipComment(text, pos);
        } else if (ch == '"' || ch == '\'') {
            SkipString(text, pos);
        } else if (ch == '\\') {
            pos = std::min(pos + 2, text.size());
        } else if (ch == ';' && depth == 0) {
            return;
        } else {
            if (ch == '(' || ch == '[' || ch == '{') {
                ++depth;
            } else if ((ch == ')' || ch == ']' || ch == '}') && depth > 0) {
                --depth;
            }
            ++pos;
        }
    }
}

struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool word = false;
};

// The tokens of a value with blanks and comments between them left out: words, strings, and
// every other character alone.
class ValueTokens {
public:
    explicit ValueTokens(std::string_view text) : text_(text) {}

    std::optional<Token> Next() {
        SkipBlanks(text_, pos_);
        if (pos_ == text_.size()) {
            return std::nullopt;
        }
        Token token{pos_, pos_, false};
        const char ch = text_[pos_];
        if (IsWordChar(ch)) {
            SkipWord(text_, pos_);
            token.word = true;
        } else if (ch == '"' || ch == '\'') {
            SkipString(text_, pos_);
        } else {
            ++pos_;
        }
        token.end = pos_;
        return token;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Slice(std::string_view text, const Token& token) {
    return text.substr(token.begin, token.end - token.begin);
}

// The value without blanks and comments around it, and without a closing "!important", which
// sets `important`.
std::string_view TrimmedValue(std::string_view value, bool& important) {
    ValueTokens tokens(value);
    std::optional<Token> first;
    std::array<Token, 3> last{}; // the last three tokens, the latest at the end
    int count = 0;
    while (const std::optional<Token> token = tokens.Next()) {
        first = first ? first : token;
        last = {last[1], last[2], *token};
        ++count;
    }
    if (!first) {
        return {};
    }
    important = count >= 2 && last[2].word &&
                EqualsIgnoringAsciiCase(Slice(value, last[2]), "important") &&
                Slice(value, last[1]) == "!";
    if (!important) {
        return value.substr(first->begin, last[2].end - first->begin);
    }
    return count == 2 ? std::string_view() : value.substr(first->begin, last[0].end - first->begin);
}

template <std::size_t N>
std::optional<std::uint8_t> CodeOfKeyword(std::string_view value,
                                          const std::array<std::string_view, N>& keywords) {
    const std::optional<std::string_view> word = CssSingleWord(value);
    if (!word) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringAsciiCase(*word, keywords[i])) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<CssDeclaration> CssDeclarations::Next() {
    while (true) {
        SkipBlanks(text_, pos_);
        if (pos_ == text_.size()) {
            return std::nullopt;
        }
        if (text_[pos_] == ';') {
            ++pos_;
            continue;
        }
        const std::size_t nameStart = pos_;
        SkipWord(text_, pos_);
        const std::string_view name = text_.substr(nameStart, pos_ - nameStart);
        SkipBlanks(text_, pos_);
        const bool hasColon = !name.empty() && pos_ < text_.size() && text_[pos_] == ':';
        pos_ += hasColon ? 1 : 0;
        const std::size_t valueStart = pos_;
        SkipToDeclarationEnd(text_, pos_);
        if (!hasColon) {
            continue;
        }
        CssDeclaration declaration{name, {}, false};
        declaration.value =
            TrimmedValue(text_.substr(valueStart, pos_ - valueStart), declaration.important);
        return declaration;
    }
}

bool IsCssProperty(const CssDeclaration& declaration, std::string_view property) {
    return EqualsIgnoringAsciiCase(declaration.name, property);
}

std::optional<std::string_view> CssSingleWord(std::string_view value) {
    ValueTokens tokens(value);
    const std::optional<Token> first = tokens.Next();
    if (!first || !first->word || tokens.Next()) {
        return std::nullopt;
    }
    return Slice(value, *first);
}

bool SameCssValue(std::string_view a, std::string_view b) {
    ValueTokens aTokens(a);
    ValueTokens bTokens(b);
    while (true) {
        const std::optional<Token> aToken = aTokens.Next();
        const std::optional<Token> bToken = bTokens.Next();
        if (!aToken || !bToken) {
            return !aToken && !bToken;
        }
        const std::string_view aText = Slice(a, *aToken);
        const std::string_view bText = Slice(b, *bToken);
        if (aToken->word != bToken->word ||
            !(aToken->word ? EqualsIgnoringAsciiCase(aText, bText) : aText == bText)) {
            return false;
        }
    }
}

std::optional<std::uint8_t> CssTextAlignCode(std::string_view value) {
    static constexpr std::array<std::string_view, 7> kKeywords = {
        "", "left", "center", "right", "justify", "start", "end"};
    const std::optional<std::uint8_t> code = CodeOfKeyword(value, kKeywords);
    if (!code || *code == 0) {
        return std::nullopt;
    }
    return *code == 5 ? 1 : *code == 6 ? 3 : *code;
}

std::optional<std::uint8_t> CssVerticalAlignCode(std::string_view value) {
    static constexpr std::array<std::string_view, 5> kKeywords = {"", "top", "middle", "bottom",
                                                                  "baseline"};
    const std::optional<std::uint8_t> code = CodeOfKeyword(value, kKeywords);
    if (!code || *code == 0) {
        return std::nullopt;
    }
    return code;
}

} // namespace cq
