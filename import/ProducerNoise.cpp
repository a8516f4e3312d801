/*
 * Tells whether a table was written by a spreadsheet, and gives a cell's source without the tags
 * that such a program adds around content. The verdict comes first from marks on the table, its
 * ancestors and the page's head, then from alignment, then from how the data cells are wrapped.
 * For the source, the parsed tree only says which tags to drop: their byte ranges are gathered in
 * one list, and the text between them is copied unchanged. Those ranges are offsets into the
 * parsed text, so `html` must be the very text the tree was built from. Nothing is kept between
 * calls.
 */
#include "import/ProducerNoise.h"

#include "import/HtmlTree.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace cq {

namespace {

// Byte ranges of the text, offset first.
using Cuts = std::vector<std::pair<std::size_t, std::size_t>>;

// The element's start and end tags as they stand in the source; a tag the parser made up
// stands nowhere.
void CutTags(const GumboNode& element, Cuts& cuts) {
    const GumboElement& e = element.v.element;
    // A made-up start tag has length 0, so its range is empty and cuts nothing. A tag of 19 bytes
    // at offset 100 gives the range 100 to 119.
    cuts.emplace_back(e.start_pos.offset, e.start_pos.offset + e.original_tag.length);
    if (e.original_end_tag.length > 0) {
        cuts.emplace_back(e.end_pos.offset, e.end_pos.offset + e.original_end_tag.length);
    }
}

// True also for an element without attributes, so a caller that needs the attribute to be there
// must test the count itself.
bool HasOnlyAttribute(const GumboNode& element, const char* name) {
    const GumboVector& attributes = element.v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        if (std::strcmp(static_cast<const GumboAttribute*>(attributes.data[i])->name, name) != 0) {
            return false;
        }
    }
    return true;
}

// A non-breaking space is parsed as text, not whitespace, so a cell holding just that is not
// blank.
bool IsBlank(const GumboNode& node) {
    return node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_COMMENT;
}

// The one element that holds the whole content of `holder`, with nothing but blanks and
// comments beside it; none when there is text or more than one element.
const GumboNode* WholeContent(const GumboNode& holder) {
    const GumboNode* only = nullptr;
    for (const GumboNode* child : Children(holder)) {
        if (IsBlank(*child)) {
            continue;
        }
        if (child->type != GUMBO_NODE_ELEMENT || only) {
            return nullptr;
        }
        only = child;
    }
    return only;
}

// A line break goes only when it is the cell's whole content. Otherwise the walk descends while
// one element holds everything, so a typeface font inside a bold element loses its tags and the
// bold stays. A font that also sets a size or colour is kept.
void CutWholeCellNoise(const GumboNode& cell, Cuts& cuts) {
    const GumboNode* holder = WholeContent(cell);
    if (holder && IsElement(*holder, GUMBO_TAG_BR)) {
        CutTags(*holder, cuts);
        return;
    }
    for (; holder; holder = WholeContent(*holder)) {
        if (IsElement(*holder, GUMBO_TAG_FONT) && holder->v.element.attributes.length > 0 &&
            HasOnlyAttribute(*holder, "face")) {
            CutTags(*holder, cuts);
        }
    }
}

// Takes spans at any depth, also beside text, and bare spans without attributes too. Only the tags
// are cut; what they enclose stays.
void CutStyleOnlySpans(const GumboNode& cell, Cuts& cuts) {
    // Without recursion: cells can nest deeply.
    std::vector<const GumboNode*> pending{&cell};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (IsElement(*node, GUMBO_TAG_SPAN) && HasOnlyAttribute(*node, "style")) {
            CutTags(*node, cuts);
        }
        for (const GumboNode* child : Children(*node)) {
            // Children are read from the element part of a node, so only elements may be queued.
            if (child->type == GUMBO_NODE_ELEMENT) {
                pending.push_back(child);
            }
        }
    }
}

// Whether the cell's whole content is a spreadsheet's styling: a font of its typeface alone or a
// span of its style alone, directly or inside elements that each hold all of it.
bool WholeContentIsStyling(const GumboNode& cell) {
    for (const GumboNode* holder = WholeContent(cell); holder; holder = WholeContent(*holder)) {
        const bool font = IsElement(*holder, GUMBO_TAG_FONT) &&
                          holder->v.element.attributes.length > 0 &&
                          HasOnlyAttribute(*holder, "face");
        const bool span = IsElement(*holder, GUMBO_TAG_SPAN) &&
                          holder->v.element.attributes.length > 0 &&
                          HasOnlyAttribute(*holder, "style");
        if (font || span) {
            return true;
        }
    }
    return false;
}

// A lone line break counts as empty, matching what the cutting leaves of such a cell.
bool HasContent(const GumboNode& cell) {
    const GumboNode* only = WholeContent(cell);
    if (only && IsElement(*only, GUMBO_TAG_BR)) {
        return false;
    }
    return std::ranges::any_of(Children(cell),
                               [](const GumboNode* child) { return !IsBlank(*child); });
}

// Words that name a spreadsheet in a page's generator meta element.
constexpr std::array<std::string_view, 6> kSpreadsheetWords = {
    "libreoffice", "openoffice", "excel", "gnumeric", "spreadsheet", "calc"};

// The word may stand anywhere in the text, so a version or vendor name around it does no harm.
bool NamesSpreadsheet(std::string_view text) {
    const std::string lower = AsciiLower(text);
    return std::ranges::any_of(kSpreadsheetWords, [&](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

bool HasAttributeStarting(const GumboNode& element, std::string_view prefix) {
    const GumboVector& attributes = element.v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        if (std::string_view(static_cast<const GumboAttribute*>(attributes.data[i])->name)
                .starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// The document's head says a spreadsheet made it, or its root or the table's wrappers carry a
// spreadsheet's clipboard marks.
bool SpreadsheetDocument(const GumboNode& table) {
    const GumboNode* root = nullptr;
    for (const GumboNode* node = table.parent; node; node = node->parent) {
        if (node->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        // The parser has no tag constant for this wrapper, so its name is read from the source,
        // with the opening bracket.
        const std::string_view tag(node->v.element.original_tag.data,
                                   node->v.element.original_tag.length);
        if (AsciiLower(tag).starts_with("<google-sheets-html-origin")) {
            return true;
        }
        if (IsElement(*node, GUMBO_TAG_HTML)) {
            root = node;
        }
    }
    if (!root) {
        return false;
    }
    // Declaring the prefix is not enough; its value must name a spreadsheet as well.
    for (const char* name : {"xmlns:x", "xmlns:ss"}) {
        if (const std::optional<std::string_view> ns = AttributeValue(*root, name);
            ns && NamesSpreadsheet(*ns)) {
            return true;
        }
    }
    for (const GumboNode* head : Children(*root)) {
        if (!IsElement(*head, GUMBO_TAG_HEAD)) {
            continue;
        }
        for (const GumboNode* meta : Children(*head)) {
            if (!IsElement(*meta, GUMBO_TAG_META)) {
                continue;
            }
            const std::string name = AsciiLower(AttributeValue(*meta, "name").value_or(""));
            if ((name == "generator" || name == "progid") &&
                NamesSpreadsheet(AttributeValue(*meta, "content").value_or(""))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool ComesFromSpreadsheet(const GumboNode& table, const std::vector<const GumboNode*>& cells) {
    if (HasAttributeStarting(table, "data-sheets") || SpreadsheetDocument(table) ||
        EveryDataCellAligned(cells)) {
        return true;
    }
    std::size_t styled = 0;
    for (const GumboNode* cell : cells) {
        // Header cells and empty cells count neither for nor against.
        if (!IsElement(*cell, GUMBO_TAG_TD) || !HasContent(*cell)) {
            continue;
        }
        // One data cell with plain content settles it: the wrapping must run through the whole
        // table.
        if (!WholeContentIsStyling(*cell)) {
            return false;
        }
        ++styled;
    }
    // A single styled cell is too little evidence; two are needed.
    return styled >= 2;
}

std::string CellSourceWithoutNoise(const GumboNode& cell, std::string_view html) {
    const std::string_view inner = InnerSource(cell, html);
    const auto begin = static_cast<std::size_t>(inner.data() - html.data());
    const std::size_t end = begin + inner.size();
    Cuts cuts;
    CutWholeCellNoise(cell, cuts);
    CutStyleOnlySpans(cell, cuts);
    // The passes add ranges out of document order, while the copy below only moves forward.
    std::sort(cuts.begin(), cuts.end());
    std::string source;
    source.reserve(inner.size());
    std::size_t at = begin;
    for (const auto& [from, to] : cuts) {
        // Clamping to what is not yet copied keeps overlapping or repeated ranges from moving
        // back, and ranges outside the cell from reaching past it. With content from 100 to 127
        // and cuts 100 to 119 and 120 to 127, only the byte at 119 is copied.
        const std::size_t cutFrom = std::clamp(from, at, end);
        source.append(html.substr(at, cutFrom - at));
        at = std::clamp(to, at, end);
    }
    source.append(html.substr(at, end - at));
    return source;
}

// Header cells are passed over, and a list without data cells gives true.
bool EveryDataCellAligned(const std::vector<const GumboNode*>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const GumboNode* cell) {
        return !IsElement(*cell, GUMBO_TAG_TD) || AttributeValue(*cell, "align").has_value();
    });
}

bool LeftAlignmentIsHabit(const GumboNode& cell, bool everyDataCellAligned) {
    if (!everyDataCellAligned || !IsElement(cell, GUMBO_TAG_TD)) {
        return false;
    }
    const std::optional<std::string_view> align = AttributeValue(cell, "align");
    const GumboNode* row = cell.parent;
    // Under a row with its own alignment, the cell's "left" overrides that row, so it carries
    // meaning and is no habit.
    return align && EqualsIgnoringAsciiCase(*align, "left") && row &&
           !AttributeValue(*row, "align").has_value();
}

} // namespace cq
