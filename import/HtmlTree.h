#pragma once

#include "text/TextCodec.h"

#include <gumbo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

class ParseArena;

// An HTML text parsed as browsers parse it, into a tree whose elements remember where in the
// text they stand, built in an arena of its own. The text must outlive the tree.
class HtmlTree {
public:
    explicit HtmlTree(std::string_view html);
    // A fragment of HTML as the content of an element with this tag.
    HtmlTree(std::string_view fragment, GumboTag context);
    ~HtmlTree();
    HtmlTree(const HtmlTree&) = delete;
    HtmlTree& operator=(const HtmlTree&) = delete;

    // The HTML elements with this tag in document order, outside template contents; the first
    // of them.
    std::vector<const GumboNode*> Elements(GumboTag tag) const;
    const GumboNode* FirstElement(GumboTag tag) const;
    // The html element; a fragment's nodes are its children.
    const GumboNode& Root() const { return *output_->root; }

private:
    // Calls `found` on each element with this tag in document order until it returns true.
    template <typename Found> void Visit(GumboTag tag, Found found) const;

    std::unique_ptr<ParseArena> arena_;
    GumboOutput* output_;
};

// The child nodes of an element, in order.
class ChildNodes {
public:
    explicit ChildNodes(const GumboNode& node)
        : nodes_(reinterpret_cast<const GumboNode* const*>(node.v.element.children.data)),
          count_(node.v.element.children.length) {}
    const GumboNode* const* begin() const { return nodes_; }
    const GumboNode* const* end() const { return nodes_ + count_; }

private:
    const GumboNode* const* nodes_;
    std::size_t count_;
};

inline ChildNodes Children(const GumboNode& node) {
    return ChildNodes(node);
}

inline bool IsElement(const GumboNode& node, GumboTag tag) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag == tag &&
           node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// The element's content as it stands in `html`, from after its start tag to where it ends.
std::string_view InnerSource(const GumboNode& element, std::string_view html);

// An attribute's value with its character references resolved; nothing when it is absent.
std::optional<std::string_view> AttributeValue(const GumboNode& element, const char* name);

// An attribute's value as it stands in `html`, without its own quotes, its character references
// kept as written but "&quot;", which stands for the double quote it gives (the markup writes a
// double quote of the value so). Empty when the attribute is absent.
std::string AttributeSource(const GumboNode& element, const char* name, std::string_view html);

// The text with each "&quot;" as the double quote it stands for. The markup writer writes a
// double quote of a value between quotes as that reference, so a field that may go into an
// attribute (the summary, the width) is read with its quotes so wherever it stands.
std::string QuotesOfReferences(std::string_view text);

// A number by the HTML rules for non-negative integers: blanks skipped, an optional sign,
// then digits up to the first other character; at most 2147483647.
std::optional<std::int32_t> ParseNonNegativeInteger(std::string_view text);

// A span attribute: 1 when it is absent, gives no number or a number below `lowest`; at most
// `highest`.
int SpanAttribute(const GumboNode& element, const char* name, int lowest, int highest);

// The index of the keyword that `value` names in any letter case, 0 when it names none.
template <std::size_t N>
std::uint8_t KeywordCode(std::string_view value, const std::array<std::string_view, N>& keywords) {
    for (std::size_t i = 1; i < N; ++i) {
        if (EqualsIgnoringAsciiCase(value, keywords[i])) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0;
}

} // namespace cq
