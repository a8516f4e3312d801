/*
 * Sorts a parsed table element's children into caption, columns and row groups, then lays the rows
 * out on a grid of slots. LayOutTable runs the two steps in order: ElementsOf collects the parts,
 * and LayOut feeds each cell's spans to TableForming while keeping the cell nodes in a parallel
 * list. AlignmentOf, StyleOf and ReadCaption each read a single element. The results point into
 * the parse tree and the page text, so both must outlive them.
 */
#include "import/TableElements.h"

#include "import/HtmlTree.h"
#include "model/TableLimits.h"

#include <algorithm>
#include <array>

namespace cq {

namespace {

// A keyword's position is its code, and 0 stands for no alignment. AlignmentOf returns a literal 2
// for "middle", so "center" has to stay at index 2.
constexpr std::array<std::string_view, 5> kAlignValues = {"", "left", "center", "right", "justify"};
constexpr std::array<std::string_view, 5> kVAlignValues = {"", "top", "middle", "bottom",
                                                           "baseline"};

int RowCountOf(const GumboNode& group) {
    int rows = 0;
    for (const GumboNode* child : Children(group)) {
        rows += IsElement(*child, GUMBO_TAG_TR);
    }
    return rows;
}

// A column group's columns: those of its col elements, or its own span when it has none. A
// col element without an alignment of its own takes the group's.
void AddColumns(const GumboNode& colgroup, std::vector<AlignPair>& columns) {
    const AlignPair groupAlign = AlignmentOf(colgroup);
    bool hasCols = false;
    for (const GumboNode* col : Children(colgroup)) {
        if (!IsElement(*col, GUMBO_TAG_COL)) {
            continue;
        }
        hasCols = true;
        AlignPair align = AlignmentOf(*col);
        // Each direction falls back separately: a col with only a horizontal alignment still takes
        // the group's vertical one.
        align.h = align.h != 0 ? align.h : groupAlign.h;
        align.v = align.v != 0 ? align.v : groupAlign.v;
        const int span = SpanAttribute(*col, "span", 1, 1000);
        // One entry per column, so a col with span 3 adds three equal entries.
        columns.insert(columns.end(), static_cast<std::size_t>(span), align);
        // Checked after the insert, so the list can pass the limit by part of one span; the
        // importer reads no further than the table's width.
        if (columns.size() > static_cast<std::size_t>(kMaxDataColumns)) {
            return;
        }
    }
    // With col elements present the group's own span is ignored: a span of 4 around two plain cols
    // describes two columns.
    if (!hasCols) {
        columns.insert(columns.end(),
                       static_cast<std::size_t>(SpanAttribute(colgroup, "span", 1, 1000)),
                       groupAlign);
    }
}

} // namespace

ElementStyle StyleOf(const GumboNode& node) {
    return ElementStyle(AttributeValue(node, "style").value_or(""),
                        AttributeValue(node, "class").value_or(""));
}

AlignPair AlignmentOf(const GumboNode& node) {
    std::string_view align;
    std::string_view valign;
    std::string_view style;
    std::string_view classes;
    const GumboVector& attributes = node.v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        // The parser gives attribute names in lower case and keeps the first of each name.
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        const std::string_view name(attribute->name);
        std::string_view* value = name == "align"    ? &align
                                  : name == "valign" ? &valign
                                  : name == "style"  ? &style
                                  : name == "class"  ? &classes
                                                     : nullptr;
        if (value) {
            *value = attribute->value;
        }
    }
    // Built only after the loop, since style and class may come in any order among the attributes.
    const AlignPair fromStyle = ElementStyle(style, classes).Alignment();
    // "middle" centres as "center" does.
    const std::uint8_t h =
        EqualsIgnoringAsciiCase(align, "middle") ? 2 : KeywordCode(align, kAlignValues);
    // The style wins per direction: if it gives only a horizontal alignment, valign="top" still
    // supplies 1 for the vertical.
    return {fromStyle.h != 0 ? fromStyle.h : h,
            fromStyle.v != 0 ? fromStyle.v : KeywordCode(valign, kVAlignValues)};
}

TableElements ElementsOf(const GumboNode& table) {
    TableElements elements;
    const GumboNode* head = nullptr;
    const GumboNode* foot = nullptr;
    std::vector<const GumboNode*> bodies;
    for (const GumboNode* child : Children(table)) {
        if (IsElement(*child, GUMBO_TAG_CAPTION)) {
            elements.caption = elements.caption ? elements.caption : child;
        } else if (IsElement(*child, GUMBO_TAG_COLGROUP)) {
            if (elements.columns.size() <= static_cast<std::size_t>(kMaxDataColumns)) {
                AddColumns(*child, elements.columns);
            }
        } else if (IsElement(*child, GUMBO_TAG_THEAD) && !head) {
            // Only the first thead gets here; a later one falls through to the bodies, as does a
            // second tfoot.
            head = child;
        } else if (IsElement(*child, GUMBO_TAG_TFOOT) && !foot) {
            foot = child;
        } else if (IsElement(*child, GUMBO_TAG_THEAD) || IsElement(*child, GUMBO_TAG_TFOOT) ||
                   IsElement(*child, GUMBO_TAG_TBODY)) {
            bodies.push_back(child);
        }
    }
    if (head) {
        elements.rowGroups.push_back(head);
        elements.headRows = RowCountOf(*head);
    }
    // Bodies keep document order between head and foot: tbody A, tfoot B, thead C, thead D come
    // out as C, A, D, B.
    elements.rowGroups.insert(elements.rowGroups.end(), bodies.begin(), bodies.end());
    if (foot) {
        elements.rowGroups.push_back(foot);
        elements.footRows = RowCountOf(*foot);
    }
    return elements;
}

CaptionParts ReadCaption(const GumboNode& caption, std::string_view html) {
    const std::string_view inner = InnerSource(caption, html);
    const GumboNode* details = nullptr;
    for (const GumboNode* child : Children(caption)) {
        if (IsElement(*child, GUMBO_TAG_DETAILS) &&
            HasClass(AttributeValue(*child, "class").value_or(""), kHtml5SummaryClass)) {
            // The loop runs on, so the last matching details is the one used.
            details = child;
        }
    }
    if (!details) {
        return {inner, std::nullopt};
    }
    // Pointer subtraction gives an offset only because inner is a view into html itself.
    const std::size_t innerStart = static_cast<std::size_t>(inner.data() - html.data());
    // Clamping keeps the caption's length below from wrapping around and its end inside the
    // caption.
    const std::size_t detailsStart = std::clamp<std::size_t>(details->v.element.start_pos.offset,
                                                             innerStart, innerStart + inner.size());
    std::string_view summary = InnerSource(*details, html);
    for (const GumboNode* child : Children(*details)) {
        if (IsElement(*child, GUMBO_TAG_SUMMARY)) {
            const std::size_t summaryStart = static_cast<std::size_t>(summary.data() - html.data());
            const std::size_t textStart =
                std::clamp<std::size_t>(std::size_t{child->v.element.end_pos.offset} +
                                            child->v.element.original_end_tag.length,
                                        summaryStart, summaryStart + summary.size());
            // Drops everything through the summary's end tag. If the details' content starts at 40
            // with <summary>S</summary>, the end tag stands at 50 and is 10 long, so the text
            // starts at 60 and 20 bytes go.
            summary.remove_prefix(textStart - summaryStart);
            break;
        }
    }
    return {html.substr(innerStart, detailsStart - innerStart), summary};
}

TableForming LayOut(const TableElements& elements, std::vector<const GumboNode*>& cells,
                    std::vector<std::int32_t>& rowAlignments) {
    TableForming forming(kMaxDataColumns, kMaxDataRows);
    // Room for as many as the forming takes room for, so that they are never moved as they come.
    cells.reserve(static_cast<std::size_t>(kMaxDataColumns) * kMaxDataRows);
    for (const GumboNode* group : elements.rowGroups) {
        forming.BeginRowGroup();
        for (const GumboNode* tr : Children(*group)) {
            if (!IsElement(*tr, GUMBO_TAG_TR)) {
                continue;
            }
            forming.BeginRow();
            const AlignPair rowAlign = AlignmentOf(*tr);
            // Appended after the caller's entry for row 0, so the row at y in the layout has its
            // alignment at y + 1.
            rowAlignments.push_back(PackAlignPair(rowAlign.h, rowAlign.v));
            for (const GumboNode* cell : Children(*tr)) {
                if (IsElement(*cell, GUMBO_TAG_TD) || IsElement(*cell, GUMBO_TAG_TH)) {
                    forming.AddCell(SpanAttribute(*cell, "colspan", 1, 1000),
                                    SpanAttribute(*cell, "rowspan", 0, 65534));
                    // Added in step with AddCell, so cells[i] belongs to forming.Cells()[i]. A
                    // table that became too large breaks this pairing, so callers check TooLarge()
                    // first.
                    cells.push_back(cell);
                }
            }
            if (forming.TooLarge()) {
                return forming;
            }
        }
        // Cell heights are settled only here: a rowspan of 5 with two rows left in the group
        // becomes 2.
        forming.EndRowGroup();
    }
    return forming;
}

LaidOutTable LayOutTable(const GumboNode& table) {
    TableElements elements = ElementsOf(table);
    std::vector<const GumboNode*> cells;
    std::vector<std::int32_t> rowAlignments{0};
    TableForming forming = LayOut(elements, cells, rowAlignments);
    // The parts are moved only now because LayOut still reads elements; the node pointers stay
    // valid, as the tree owns the nodes.
    return {std::move(elements), std::move(cells), std::move(rowAlignments), std::move(forming)};
}

TableOutline OutlineOf(const LaidOutTable& table) {
    return {table.forming.Width(), table.forming.Height(), table.forming.TooLarge(),
            table.elements.caption, table.cells};
}

} // namespace cq
