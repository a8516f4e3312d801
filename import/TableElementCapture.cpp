#include "import/TableElements.h"

#include "import/HtmlTree.h"

#include <algorithm>
#include <cstddef>

namespace cq {

namespace {

// Where an element stands in the parsed text, counted from `base`, its lead from `lead`.
CapturedElement PositionsOf(const GumboNode& node, std::size_t lead, std::size_t base) {
    const GumboElement& e = node.v.element;
    const auto at = [base](std::size_t offset) {
        return static_cast<std::uint32_t>(offset < base ? 0 : offset - base);
    };
    const std::size_t begin = e.start_pos.offset;
    const std::size_t contentEnd = e.end_pos.offset;
    // An element that an ancestor's end tag closed is given that tag; it is not its own.
    const std::string_view endTag(e.original_end_tag.data, e.original_end_tag.length);
    const std::string_view name = gumbo_normalized_tagname(e.tag);
    const bool ownEndTag = endTag.size() > name.size() + 2 &&
                           EqualsIgnoringAsciiCase(endTag.substr(2, name.size()), name) &&
                           (endTag.size() == name.size() + 3 ||
                            !std::isalnum(static_cast<unsigned char>(endTag[name.size() + 2])));
    return {at(lead), at(begin), at(begin + e.original_tag.length), at(contentEnd),
            at(contentEnd + (ownEndTag ? endTag.size() : 0))};
}

// An element that holds other elements; one that the parser made without a start tag begins,
// empty of lead, where its first child's lead begins, and ends after its last child.
CapturedElement ContainerAt(const GumboNode& node, std::size_t lead, std::size_t base) {
    CapturedElement element = PositionsOf(node, lead, base);
    if (node.v.element.original_tag.length == 0) {
        element.begin = element.content = element.lead;
    }
    return element;
}

void EndContainer(const GumboNode& node, CapturedElement& element, std::uint32_t lastEnd) {
    if (node.v.element.original_tag.length == 0) {
        element.contentEnd = element.end = lastEnd;
    }
}

// The col elements of a column group, with the span of each.
void CaptureColumns(const GumboNode& colgroup, CapturedElement& group, std::size_t base,
                    std::vector<CapturedElement>& columns, std::vector<std::uint32_t>& spans) {
    std::uint32_t lead = group.content;
    for (const GumboNode* col : Children(colgroup)) {
        if (!IsElement(*col, GUMBO_TAG_COL)) {
            continue;
        }
        // A col element is void: it ends with its start tag.
        CapturedElement at = PositionsOf(*col, lead + base, base);
        at.contentEnd = at.end = at.content;
        columns.push_back(at);
        spans.push_back(static_cast<std::uint32_t>(SpanAttribute(*col, "span", 1, 1000)));
        lead = at.end;
    }
    EndContainer(colgroup, group, lead);
}

} // namespace

std::optional<TableCapture> CaptureTableElement(const GumboNode& table, const LaidOutTable& laidOut,
                                                std::string_view html) {
    const TableElements& elements = laidOut.elements;
    const TableForming& forming = laidOut.forming;
    if (forming.TooLarge() || forming.Width() == 0) {
        return std::nullopt;
    }
    const std::size_t base = table.v.element.start_pos.offset;
    TableCapture capture;
    capture.table = PositionsOf(table, base, base);
    // The children in the page's order: the caption, the column groups and the row groups,
    // each one's lead from the end of the one before.
    std::vector<const GumboNode*> groupNodes;
    std::vector<CapturedElement> cols;
    std::vector<std::uint32_t> colSpans;
    std::vector<std::uint32_t> groupSpans;
    bool groupsHoldCols = false;
    std::uint32_t previousEnd = capture.table.content;
    for (const GumboNode* child : Children(table)) {
        if (child->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        if (child == elements.caption) {
            capture.caption = PositionsOf(*child, previousEnd + base, base);
            const CaptionParts parts = ReadCaption(*child, html);
            capture.captionTextEnd =
                static_cast<std::uint32_t>(parts.caption.data() + parts.caption.size() -
                                           html.data() - static_cast<std::ptrdiff_t>(base));
            capture.summaryInCaption = parts.summary.has_value();
            previousEnd = capture.caption->end;
        } else if (IsElement(*child, GUMBO_TAG_THEAD) || IsElement(*child, GUMBO_TAG_TBODY) ||
                   IsElement(*child, GUMBO_TAG_TFOOT)) {
            CapturedGroup group{ContainerAt(*child, previousEnd + base, base),
                                CapturedGroupKind::body};
            // The first thead is shown first and the first tfoot last; every other group is
            // a body.
            group.kind = child == elements.rowGroups.front() && IsElement(*child, GUMBO_TAG_THEAD)
                             ? CapturedGroupKind::head
                         : child == elements.rowGroups.back() && IsElement(*child, GUMBO_TAG_TFOOT)
                             ? CapturedGroupKind::foot
                             : CapturedGroupKind::body;
            // A group's rows are captured below; its end follows its last row.
            capture.groups.push_back(group);
            groupNodes.push_back(child);
            std::uint32_t lastEnd = group.element.content;
            for (const GumboNode* tr : Children(*child)) {
                if (IsElement(*tr, GUMBO_TAG_TR)) {
                    lastEnd = PositionsOf(*tr, 0, base).end;
                }
            }
            EndContainer(*child, capture.groups.back().element, lastEnd);
            previousEnd = capture.groups.back().element.end;
        } else if (IsElement(*child, GUMBO_TAG_COLGROUP)) {
            CapturedElement group = ContainerAt(*child, previousEnd + base, base);
            const std::size_t before = cols.size();
            CaptureColumns(*child, group, base, cols, colSpans);
            groupsHoldCols = groupsHoldCols || cols.size() > before;
            groupSpans.push_back(
                static_cast<std::uint32_t>(SpanAttribute(*child, "span", 1, 1000)));
            capture.columnGroups.push_back(group);
            previousEnd = group.end;
        }
    }
    // The columns as one level of elements: the col elements of the one column group, or the
    // column groups when none holds a col element; none when they describe another number of
    // columns than the table has.
    if (capture.columnGroups.size() == 1 && groupsHoldCols) {
        capture.columns = std::move(cols);
        capture.columnSpans = std::move(colSpans);
    } else if (!capture.columnGroups.empty() && !groupsHoldCols) {
        capture.columns = capture.columnGroups;
        capture.columnSpans = std::move(groupSpans);
        capture.columnsAreGroups = true;
    }
    std::uint64_t described = 0;
    for (const std::uint32_t span : capture.columnSpans) {
        described += span;
    }
    if (described != static_cast<std::uint64_t>(forming.Width())) {
        capture.columns.clear();
        capture.columnSpans.clear();
        capture.columnsAreGroups = false;
    }

    const std::vector<TableForming::Placed>& placed = forming.Cells();
    // Room for every cell at once: grown by doubling, the places of the largest table would
    // take twice their memory and fault in each step afresh.
    capture.cells.reserve(placed.size());
    capture.rows.reserve(static_cast<std::size_t>(forming.Height()));
    std::size_t cellIndex = 0;
    for (const GumboNode* group : elements.rowGroups) {
        const auto found = std::find(groupNodes.begin(), groupNodes.end(), group);
        const auto groupIndex = static_cast<std::uint32_t>(found - groupNodes.begin());
        std::uint32_t lead = capture.groups[groupIndex].element.content;
        for (const GumboNode* tr : Children(*group)) {
            if (!IsElement(*tr, GUMBO_TAG_TR)) {
                continue;
            }
            CapturedRow row{ContainerAt(*tr, lead + base, base),
                            static_cast<std::uint32_t>(capture.cells.size()), 0, groupIndex};
            std::uint32_t cellLead = row.element.content;
            for (const GumboNode* cell : Children(*tr)) {
                if (IsElement(*cell, GUMBO_TAG_TD) || IsElement(*cell, GUMBO_TAG_TH)) {
                    const TableForming::Placed& slot = placed[cellIndex++];
                    capture.cells.push_back(
                        {PositionsOf(*cell, cellLead + base, base), slot.x + 1, slot.y + 1});
                    cellLead = capture.cells.back().element.end;
                    ++row.cellCount;
                }
            }
            EndContainer(*tr, row.element, cellLead);
            capture.rows.push_back(row);
            lead = row.element.end;
        }
    }
    const ElementStyle style = StyleOf(table);
    capture.borderFromCss = FragmentCode(style, kHtml5Frame) != 0 || style.Has(kHtml5Outset) ||
                            style.Has(kHtml5HiddenBorder);
    return capture;
}

} // namespace cq
