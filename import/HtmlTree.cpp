/*
 * Parses HTML with Gumbo and gives access to its elements, their attributes and the source text
 * behind them. The parser takes its memory through callbacks from a ParseArena that the tree owns,
 * so nodes and views of attribute values must not be used after the tree is gone. Both element
 * searches run on one walk, Visit, and differ in what their callbacks answer. InnerSource and
 * AttributeSource go back to the source by offsets and pointers, so their `html` has to be the
 * very text that was parsed, still in place.
 */
#include "import/HtmlTree.h"

#include "import/ParseArena.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace cq {

namespace {

// Reads the element part of the node without checking its type, so `element` must be an element
// node. Null when the attribute is absent.
const GumboAttribute* FindAttribute(const GumboNode& element, const char* name) {
    return gumbo_get_attribute(&element.v.element.attributes, name);
}

// Gumbo passes the options' userdata as the first argument, which is how these callbacks reach the
// arena.
void* Allocate(void* arena, std::size_t size) {
    return static_cast<ParseArena*>(arena)->Allocate(size);
}

void Free(void* arena, void* memory) {
    static_cast<ParseArena*>(arena)->Free(memory);
}

GumboOptions ParseOptions(ParseArena& arena, GumboTag context) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = Allocate;
    options.deallocator = Free;
    options.userdata = &arena;
    // Each recorded parse error keeps a copy of the open elements, which makes deeply nested
    // text take memory by the square of its depth; the errors are not used.
    options.max_errors = 0;
    options.fragment_context = context;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    return options;
}

} // namespace

// GUMBO_TAG_LAST means no context element, so Gumbo parses a whole document instead of a fragment.
HtmlTree::HtmlTree(std::string_view html) : HtmlTree(html, GUMBO_TAG_LAST) {}

HtmlTree::HtmlTree(std::string_view fragment, GumboTag context)
    : arena_(std::make_unique<ParseArena>()) {
    const GumboOptions options = ParseOptions(*arena_, context);
    output_ = gumbo_parse_with_options(&options, fragment.data(), fragment.size());
}

// The tree goes with the arena it was built in.
HtmlTree::~HtmlTree() = default;

// `found` is called for each matching element and ends the walk by returning true.
template <typename Found> void HtmlTree::Visit(GumboTag tag, Found found) const {
    // Depth first, children in order, without recursion: documents can nest deeply.
    std::vector<const GumboNode*> pending{output_->root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (IsElement(*node, tag) && found(node)) {
            return;
        }
        if (node->type == GUMBO_NODE_ELEMENT) {
            const ChildNodes children = Children(*node);
            // Pushed last to first, so that the first child is popped first: of children a and b,
            // a and all below it come before b.
            for (auto it = children.end(); it != children.begin();) {
                pending.push_back(*--it);
            }
        }
    }
}

std::vector<const GumboNode*> HtmlTree::Elements(GumboTag tag) const {
    std::vector<const GumboNode*> elements;
    Visit(tag, [&](const GumboNode* node) {
        elements.push_back(node);
        // False keeps the walk going to the last match.
        return false;
    });
    return elements;
}

const GumboNode* HtmlTree::FirstElement(GumboTag tag) const {
    const GumboNode* first = nullptr;
    Visit(tag, [&](const GumboNode* node) {
        first = node;
        // True stops the walk at the first match in document order; without a match the result
        // stays null.
        return true;
    });
    return first;
}

// For "<td>ab</td>" at offset 10 the start is 10 + 4 = 14 and the end 16, which gives "ab".
// Limiting the start to the text's size and the end to no less than the start keeps the range
// valid, and empty when the recorded end lies before it.
std::string_view InnerSource(const GumboNode& element, std::string_view html) {
    const GumboElement& e = element.v.element;
    const std::size_t start =
        std::min<std::size_t>(html.size(), std::size_t{e.start_pos.offset} + e.original_tag.length);
    const std::size_t end = std::clamp<std::size_t>(e.end_pos.offset, start, html.size());
    return html.substr(start, end - start);
}

// Nothing for an absent attribute, but an empty view for one without a value, such as "<td
// nowrap>".
std::optional<std::string_view> AttributeValue(const GumboNode& element, const char* name) {
    const GumboAttribute* attribute = FindAttribute(element, name);
    if (!attribute) {
        return std::nullopt;
    }
    return std::string_view(attribute->value);
}

std::string AttributeSource(const GumboNode& element, const char* name, std::string_view html) {
    const GumboAttribute* attribute = FindAttribute(element, name);
    if (!attribute || !attribute->original_value.data) {
        return {};
    }
    std::string_view value(attribute->original_value.data, attribute->original_value.length);
    // The value points into the text unless the parser made the attribute up.
    if (value.data() < html.data() || value.data() + value.size() > html.data() + html.size()) {
        return {};
    }
    // The source value still has its quotes. They come off only as a pair of the same kind, and
    // the size check keeps a lone quote from counting as both ends.
    const bool doubleQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (doubleQuoted || (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return QuotesOfReferences(value);
}

// Replaces just this exact spelling and leaves other references as they are: "a&quot;b&amp;c"
// becomes a"b&amp;c.
std::string QuotesOfReferences(std::string_view text) {
    constexpr std::string_view kQuoteReference = "&quot;";
    std::string quoted;
    for (std::size_t quote = text.find(kQuoteReference); quote != std::string_view::npos;
         quote = text.find(kQuoteReference)) {
        quoted.append(text.substr(0, quote)).push_back('"');
        text.remove_prefix(quote + kQuoteReference.size());
    }
    return quoted.append(text);
}

// Takes leading blanks, a sign and digits, and ignores what follows: "12px" gives 12, "-0" gives
// 0, "-3" and "px" give nothing.
std::optional<std::int32_t> ParseNonNegativeInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\f' || text[i] == '\r')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Limited at each digit, so a number of any length ends at INT_MAX without overflowing.
        value = std::min<long long>(INT_MAX, value * 10 + (text[i] - '0'));
    }
    if (negative && value != 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// A missing, unreadable or too low value gives 1, not `lowest`, while a too high one gives
// `highest`: with limits 1 and 1000, "0" gives 1 and "5000" gives 1000.
int SpanAttribute(const GumboNode& element, const char* name, int lowest, int highest) {
    const std::optional<std::string_view> value = AttributeValue(element, name);
    const std::optional<std::int32_t> number =
        value ? ParseNonNegativeInteger(*value) : std::nullopt;
    if (!number || *number < lowest) {
        return 1;
    }
    return std::min(*number, highest);
}

} // namespace cq
