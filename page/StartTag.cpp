/*
 * Edits the attributes of one start tag and leaves the bytes it does not touch as they were. Parse
 * notes where each attribute lies in bytes_; Set only marks one as edited or queues a new one in
 * added_, and Value reads through those edits, so several style changes build on each other. Bytes
 * then joins the edits with the slices between them.
 */
#include "page/StartTag.h"

#include "text/HtmlSpace.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cctype>

namespace cq {

// The first letter after the '<' decides the case in which new names are written.
bool StartTag::Upper() const {
    return bytes_.size() > 1 && std::isupper(static_cast<unsigned char>(bytes_[1]));
}

// The view may point into an edited or added value, so a later Set can invalidate it.
std::optional<std::string_view> StartTag::Value(std::string_view name) const {
    const Attribute* a = Find(name);
    if (!a) {
        const auto added = FindAdded(name);
        return added == added_.end() ? std::nullopt
                                     : std::optional<std::string_view>(added->second);
    }
    return a->edited ? std::string_view(a->newValue)
                     : bytes_.substr(a->valueBegin, a->valueEnd - a->valueBegin);
}

void StartTag::Set(std::string_view name, std::optional<std::string_view> value) {
    if (Attribute* a = Find(name)) {
        a->edited = true;
        // The entry stays when its attribute is removed, so setting it again puts it back in its
        // old place in the tag.
        a->removed = !value;
        a->newValue = std::string(value.value_or(""));
    } else if (const auto added = FindAdded(name); added != added_.end()) {
        if (value) {
            added->second = std::string(*value);
        } else {
            added_.erase(added);
        }
    } else if (value) {
        added_.push_back({std::string(name), std::string(*value)});
    }
}

bool StartTag::HasStyle(std::string_view property) const {
    const std::optional<std::string_view> style = Value("style");
    return style && FindDeclaration(*style, property).first != std::string_view::npos;
}

void StartTag::SetStyle(std::string_view property, std::optional<std::string_view> value) {
    // Worked on as a copy, because Set at the end replaces the string the view may point into.
    std::string style(Value("style").value_or(""));
    const auto [begin, end] = FindDeclaration(style, property);
    if (begin != std::string::npos) {
        if (value) {
            // A declaration is found only if it has a colon, so this search succeeds.
            const std::size_t colon = style.find(':', begin);
            std::size_t valueBegin = colon + 1;
            while (valueBegin < end && IsHtmlSpace(style[valueBegin])) {
                ++valueBegin;
            }
            std::size_t valueEnd = end;
            while (valueEnd > valueBegin && IsHtmlSpace(style[valueEnd - 1])) {
                --valueEnd;
            }
            // Only the trimmed value is replaced: "color: red ;" set to blue becomes "color: blue
            // ;".
            style.replace(valueBegin, valueEnd - valueBegin, *value);
        } else {
            // The semicolon and the blanks after it go too, so "a: 1; b: 2" without a is "b: 2".
            std::size_t cut = end < style.size() ? end + 1 : end;
            while (cut < style.size() && IsHtmlSpace(style[cut])) {
                ++cut;
            }
            style.erase(begin, cut - begin);
        }
    } else if (value) {
        const std::size_t kept = style.find_last_not_of(" \t\r\n");
        // The new declaration follows the spacing already in use, and an empty style counts as
        // spaced.
        const bool spaced = style.find(": ") != std::string::npos || style.empty();
        std::string declaration =
            std::string(property) + (spaced ? ": " : ":") + std::string(*value);
        if (kept == std::string::npos) {
            style = declaration + (style.empty() && spaced ? ";" : "");
        } else {
            // A closing semicolon is kept up: "color: red;" gains " width: 5px;", while
            // "color:red" gains "; width:5px".
            style.insert(kept + 1, (style[kept] == ';' ? " " : "; ") + declaration +
                                       (style[kept] == ';' ? ";" : ""));
        }
    }
    // A style left with nothing but blanks and semicolons is removed as an attribute.
    const bool empty = style.find_first_not_of(" \t\r\n;") == std::string::npos;
    Set("style", empty ? std::nullopt : std::optional<std::string_view>(style));
}

std::string StartTag::Bytes() const {
    std::string out;
    std::size_t at = 0;
    if (newName_) {
        out.append(bytes_.substr(0, 1));
        out += Upper() ? AsciiUpper(*newName_) : *newName_;
        at = nameEnd_;
    }
    // Attributes stand in source order, so `at` only moves forward. Each begins at the blanks
    // before its name, so removing a from <td a=1 b=2> leaves <td b=2>.
    for (const Attribute& a : attributes_) {
        if (!a.edited) {
            continue;
        }
        out.append(bytes_.substr(at, a.begin - at));
        if (!a.removed) {
            // The blanks before the name and its spelling are kept; blanks around the '=' are not.
            out.append(bytes_.substr(a.begin, a.nameEnd - a.begin));
            out += '=';
            AppendValue(a.newValue, a.quote, out);
        }
        at = a.end;
    }
    out.append(bytes_.substr(at, close_ - at));
    // New attributes go in at close_, so in <br /> they land right after br and the " />" follows
    // them.
    for (const auto& [name, value] : added_) {
        out += ' ';
        out += Upper() ? AsciiUpper(name) : name;
        out += '=';
        AppendValue(value, quote_, out);
    }
    out.append(bytes_.substr(close_));
    return out;
}

void StartTag::AppendValue(std::string_view value, char quote, std::string& out) {
    // A value stays unquoted only if it was so before, is not empty and has no character that
    // would end or confuse it; otherwise it gets double quotes.
    const bool bare = quote == 0 && !value.empty() &&
                      value.find_first_of(" \t\r\n\f\"'=<>`") == std::string_view::npos;
    const char q = bare ? 0 : quote == '\'' ? '\'' : '"';
    if (q != 0) {
        out += q;
    }
    for (const char c : value) {
        // Only the enclosing quote is escaped. An '&' passes through, so values are expected as
        // markup, the form in which Value gives them from the tag.
        if (c == q) {
            out += q == '"' ? "&quot;" : "&#39;";
        } else {
            out += c;
        }
    }
    if (q != 0) {
        out += q;
    }
}

std::pair<std::size_t, std::size_t> StartTag::FindDeclaration(std::string_view style,
                                                              std::string_view property) {
    std::size_t at = 0;
    while (at < style.size()) {
        std::size_t end = style.find(';', at);
        end = end == std::string_view::npos ? style.size() : end;
        const std::string_view declaration = style.substr(at, end - at);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos) {
            std::string_view name = declaration.substr(0, colon);
            while (!name.empty() && IsHtmlSpace(name.front())) {
                name.remove_prefix(1);
                // Moving `at` along with the name makes the result start at the name itself: width
                // in "a: 1; width: 5" gives 6 and 14, the end being the semicolon or the end of
                // the style.
                ++at;
            }
            while (!name.empty() && IsHtmlSpace(name.back())) {
                name.remove_suffix(1);
            }
            if (EqualsIgnoringAsciiCase(name, property)) {
                return {at, end};
            }
        }
        at = end + 1;
    }
    return {std::string_view::npos, std::string_view::npos};
}

StartTag::Added::iterator StartTag::FindAdded(std::string_view name) {
    return std::ranges::find_if(
        added_, [&](const auto& a) { return EqualsIgnoringAsciiCase(a.first, name); });
}

StartTag::Added::const_iterator StartTag::FindAdded(std::string_view name) const {
    return std::ranges::find_if(
        added_, [&](const auto& a) { return EqualsIgnoringAsciiCase(a.first, name); });
}

const StartTag::Attribute* StartTag::Find(std::string_view name) const {
    // Of attributes with the same name the first is taken, as HTML parsers do.
    for (const Attribute& a : attributes_) {
        if (EqualsIgnoringAsciiCase(bytes_.substr(a.nameBegin, a.nameEnd - a.nameBegin), name)) {
            return &a;
        }
    }
    return nullptr;
}

StartTag::Attribute* StartTag::Find(std::string_view name) {
    return const_cast<Attribute*>(std::as_const(*this).Find(name));
}

void StartTag::Parse() {
    std::size_t at = 1;
    while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>' &&
           bytes_[at] != '/') {
        ++at;
    }
    nameEnd_ = at;
    for (;;) {
        const std::size_t begin = at;
        while (at < bytes_.size() && (IsHtmlSpace(bytes_[at]) || bytes_[at] == '/')) {
            ++at;
        }
        if (at >= bytes_.size() || bytes_[at] == '>') {
            close_ = begin;
            break;
        }
        Attribute a{begin, at, at, at, at, at, '"', false, false, {}};
        // An '=' in first place belongs to the name, as in HTML's own tokenizing.
        while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>' &&
               bytes_[at] != '/' && (bytes_[at] != '=' || at == a.nameBegin)) {
            ++at;
        }
        a.nameEnd = at;
        // Looks ahead without moving `at`, so that after a name without a value the blanks go to
        // the next attribute or to the closing part.
        std::size_t look = at;
        while (look < bytes_.size() && IsHtmlSpace(bytes_[look])) {
            ++look;
        }
        if (look < bytes_.size() && bytes_[look] == '=') {
            at = look + 1;
            while (at < bytes_.size() && IsHtmlSpace(bytes_[at])) {
                ++at;
            }
            if (at < bytes_.size() && (bytes_[at] == '"' || bytes_[at] == '\'')) {
                a.quote = bytes_[at];
                const std::size_t close = bytes_.find(a.quote, at + 1);
                a.valueBegin = at + 1;
                // A quote that is never closed makes the value run to the end of the bytes.
                a.valueEnd = close == std::string_view::npos ? bytes_.size() : close;
                at = close == std::string_view::npos ? bytes_.size() : close + 1;
            } else {
                a.quote = 0;
                a.valueBegin = at;
                // A '/' does not end an unquoted value, so href=a/b is read whole.
                while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>') {
                    ++at;
                }
                a.valueEnd = at;
            }
        } else {
            a.valueBegin = a.valueEnd = at;
        }
        a.end = at;
        // Added attributes are quoted like the tag's first one; one without a value counts as
        // double-quoted.
        if (attributes_.empty()) {
            quote_ = a.quote == 0 && a.valueEnd > a.valueBegin ? 0 : a.quote;
        }
        attributes_.push_back(a);
    }
    // The attributes end before the last '>' and a '/' just before it.
    if (close_ < bytes_.size() && bytes_.back() == '>') {
        std::size_t end = bytes_.size() - 1;
        // Stopping at close_ keeps a '/' that ends an unquoted value, as in <a href=x/>, out of
        // the closing part.
        while (end > close_ && (IsHtmlSpace(bytes_[end - 1]) || bytes_[end - 1] == '/')) {
            --end;
        }
        close_ = std::max(close_, end);
    }
}

} // namespace cq
