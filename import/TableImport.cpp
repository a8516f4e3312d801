#include "import/TableImport.h"

#include "import/CellText.h"
#include "import/ElementStyle.h"
#include "import/HtmlFileText.h"
#include "import/HtmlTree.h"
#include "import/PageTables.h"
#include "import/ProducerNoise.h"
#include "import/ReadableText.h"
#include "import/TableCapture.h"
#include "import/TableForming.h"
#include "model/Alignment.h"
#include "model/TableLimits.h"
#include "text/DelimitedText.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace cq {

namespace {

constexpr std::array<std::string_view, 9> kFrameValues = {
    "", "void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box"};
constexpr std::array<std::string_view, 6> kRulesValues = {"",     "none", "groups",
                                                          "rows", "cols", "all"};
constexpr std::array<std::string_view, 5> kAlignValues = {"", "left", "center", "right", "justify"};
constexpr std::array<std::string_view, 5> kVAlignValues = {"", "top", "middle", "bottom",
                                                           "baseline"};

template <std::size_t N>
std::uint8_t CodeOf(const std::array<std::string_view, N>& values, const GumboNode& node,
                    const char* name) {
    const std::optional<std::string_view> value = AttributeValue(node, name);
    return value ? KeywordCode(*value, values) : 0;
}

ElementStyle StyleOf(const GumboNode& node) {
    return ElementStyle(AttributeValue(node, "style").value_or(""),
                        AttributeValue(node, "class").value_or(""));
}

// The alignment of a cell, row, column or column group: what its style gives, else its align
// and valign attributes, as author style wins over presentational attributes in browsers. The
// attributes are read in one pass, since every cell asks.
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
    const AlignPair fromStyle = ElementStyle(style, classes).Alignment();
    // "middle" centres as "center" does.
    const std::uint8_t h =
        EqualsIgnoringAsciiCase(align, "middle") ? 2 : KeywordCode(align, kAlignValues);
    return {fromStyle.h != 0 ? fromStyle.h : h,
            fromStyle.v != 0 ? fromStyle.v : KeywordCode(valign, kVAlignValues)};
}

// The alignment a table's or row group's style hands down to its cells, for a header cell and
// for a data cell, where it changes what a browser draws: a text-align other than a data cell's
// left or a header cell's centre (`start`, the initial value, leaves a header cell centred), and
// a row group's vertical-align other than the cells' middle (a table's stops at its groups).
struct HandedDown {
    AlignPair header;
    AlignPair data;
};

HandedDown HandedDownBy(const GumboNode& group, const ElementStyle& tableStyle) {
    const AlignPair own = AlignmentOf(group);
    const ElementStyle groupStyle = StyleOf(group);
    const bool fromGroup = own.h != 0;
    const std::uint8_t h = fromGroup ? own.h : tableStyle.Alignment().h;
    const std::optional<std::string_view> word =
        (fromGroup ? groupStyle : tableStyle).Value("text-align");
    const bool initial = word && EqualsIgnoringAsciiCase(*word, "start");
    HandedDown handed;
    handed.data.h = h > 1 ? h : 0;
    handed.header.h = h != 0 && h != 2 && !initial ? h : 0;
    handed.data.v = handed.header.v = own.v != 2 ? own.v : 0;
    return handed;
}

// Cells, rows and columns of one table as its elements give them, before the layout.
struct TableElements {
    const GumboNode* caption = nullptr;
    std::vector<const GumboNode*> rowGroups; // in the order a browser shows them
    int headRows = 0;                        // rows of the group shown first as the head
    int footRows = 0;                        // rows of the group shown last as the foot
    std::vector<AlignPair> columns;          // one per column the col elements describe
};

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
        align.h = align.h != 0 ? align.h : groupAlign.h;
        align.v = align.v != 0 ? align.v : groupAlign.v;
        const int span = SpanAttribute(*col, "span", 1, 1000);
        columns.insert(columns.end(), static_cast<std::size_t>(span), align);
        if (columns.size() > static_cast<std::size_t>(kMaxDataColumns)) {
            return;
        }
    }
    if (!hasCols) {
        columns.insert(columns.end(),
                       static_cast<std::size_t>(SpanAttribute(colgroup, "span", 1, 1000)),
                       groupAlign);
    }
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
    elements.rowGroups.insert(elements.rowGroups.end(), bodies.begin(), bodies.end());
    if (foot) {
        elements.rowGroups.push_back(foot);
        elements.footRows = RowCountOf(*foot);
    }
    return elements;
}

// A fresh table that keeps what no file states: the connection text and the row layout.
TableDocument FreshTableLike(const TableDocument& base) {
    TableDocument doc;
    doc.coveredCellText = base.coveredCellText;
    doc.oneLineRows = base.oneLineRows;
    return doc;
}

// Writes the cell `placed` with its block into the grid, counted from grid cell (1, 1).
void PutCell(TableDocument& doc, const TableForming::Placed& placed, const CellRecord& attr,
             std::string text) {
    TableGrid& grid = doc.grid;
    const int c0 = placed.x + 1;
    const int r0 = placed.y + 1;
    for (int r = r0; r < r0 + placed.height; ++r) {
        for (int c = c0; c < c0 + placed.width; ++c) {
            CellRecord& covered = grid.Record(c, r);
            covered.merge = MergeRole::covered;
            covered.origin.col = c0;
            covered.origin.row = r0;
            grid.SetText(c, r, doc.coveredCellText);
        }
    }
    CellRecord& origin = grid.Record(c0, r0);
    origin = attr;
    if (placed.width > 1 || placed.height > 1) {
        origin.merge = MergeRole::origin;
        origin.span.cols = placed.width;
        origin.span.rows = placed.height;
    }
    grid.SetText(c0, r0, std::move(text));
}

void ReadTableAttributes(const GumboNode& table, std::string_view html, TableDocument& doc) {
    doc.summary = CellTextFromMarkup(AttributeSource(table, "summary", html));
    doc.width = CellTextFromMarkup(AttributeSource(table, "width", html));
    if (const std::optional<std::string_view> border = AttributeValue(table, "border")) {
        // A border attribute that gives no number asks for a border of 1.
        doc.border = ParseNonNegativeInteger(*border).value_or(1);
    }
    doc.frame = CodeOf(kFrameValues, table, "frame");
    doc.rules = CodeOf(kRulesValues, table, "rules");
}

// A width in CSS as the table holds it: a number of pixels as the number alone.
std::string_view WidthFromCss(std::string_view width) {
    const std::size_t digits = width.find_first_not_of("0123456789");
    if (digits != 0 && digits != std::string_view::npos &&
        EqualsIgnoringAsciiCase(width.substr(digits), kHtml5WidthUnit)) {
        return width.substr(0, digits);
    }
    return width;
}

// The first fragment of `fragments` that `style` has, 0 when it has none.
template <std::size_t N>
std::uint8_t FragmentCode(const ElementStyle& style,
                          const std::array<StyleFragment, N>& fragments) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!fragments[i].declarations.empty() && style.Has(fragments[i])) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0;
}

// The width, border, frame and rules that the table's CSS gives, over what its attributes gave.
// Its border, frame and rules are read only from the borders the HTML5 form draws for them (a
// frame, an outset border or a hidden one), which every table of that form with any of them
// has, so that a page's own table CSS leaves its attributes standing. The cells and row groups
// of the form carry the rest: every cell the same borders, each row group the same.
void ReadTableStyle(const GumboNode& table, const GumboNode* firstCell,
                    const TableElements& elements, TableDocument& doc) {
    const ElementStyle style = StyleOf(table);
    if (const std::optional<std::string_view> width = style.Value("width")) {
        doc.width = CellTextFromPlainText(WidthFromCss(*width), true);
    }
    const std::uint8_t frame = FragmentCode(style, kHtml5Frame);
    const bool outset = style.Has(kHtml5Outset);
    if (frame == 0 && !outset && !style.Has(kHtml5HiddenBorder)) {
        return;
    }
    const ElementStyle cell = firstCell ? StyleOf(*firstCell) : ElementStyle({}, {});
    doc.frame = frame;
    if (frame != 0) {
        doc.border = cell.Has(kHtml5CellInset) ? 1 : 0;
    } else if (outset) {
        const std::optional<std::int32_t> border =
            ParseNonNegativeInteger(style.Value("border-width").value_or(""));
        doc.border = border.value_or(1);
    } else {
        doc.border = 0;
    }
    doc.rules = 0;
    if (style.Has(kHtml5Collapse)) {
        const bool groups = std::any_of(
            elements.rowGroups.begin(), elements.rowGroups.end(),
            [](const GumboNode* group) { return StyleOf(*group).Has(kHtml5GroupRows); });
        const std::uint8_t cellRules = FragmentCode(cell, kHtml5CellRules);
        doc.rules = cellRules != 0 ? cellRules : groups ? 2 : 1;
    }
}

// The caption's own markup and the summary that the HTML5 form writes at its end, in a details
// element of its summary class after the details' own summary element; no summary when the
// caption has no such element.
struct CaptionParts {
    std::string_view caption;
    std::optional<std::string_view> summary;
};

CaptionParts ReadCaption(const GumboNode& caption, std::string_view html) {
    const std::string_view inner = InnerSource(caption, html);
    const GumboNode* details = nullptr;
    for (const GumboNode* child : Children(caption)) {
        if (IsElement(*child, GUMBO_TAG_DETAILS) &&
            HasClass(AttributeValue(*child, "class").value_or(""), kHtml5SummaryClass)) {
            details = child;
        }
    }
    if (!details) {
        return {inner, std::nullopt};
    }
    const std::size_t innerStart = static_cast<std::size_t>(inner.data() - html.data());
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
            summary.remove_prefix(textStart - summaryStart);
            break;
        }
    }
    return {html.substr(innerStart, detailsStart - innerStart), summary};
}

// Lays the rows of the table's groups out on the grid, collecting its cells and its rows'
// alignments (after the entry of row 0); stops once the table is too large.
TableForming LayOut(const TableElements& elements, std::vector<const GumboNode*>& cells,
                    std::vector<std::int32_t>& rowAlignments) {
    TableForming forming(kMaxDataColumns, kMaxDataRows);
    for (const GumboNode* group : elements.rowGroups) {
        forming.BeginRowGroup();
        for (const GumboNode* tr : Children(*group)) {
            if (!IsElement(*tr, GUMBO_TAG_TR)) {
                continue;
            }
            forming.BeginRow();
            const AlignPair rowAlign = AlignmentOf(*tr);
            rowAlignments.push_back(PackAlignPair(rowAlign.h, rowAlign.v));
            for (const GumboNode* cell : Children(*tr)) {
                if (IsElement(*cell, GUMBO_TAG_TD) || IsElement(*cell, GUMBO_TAG_TH)) {
                    forming.AddCell(SpanAttribute(*cell, "colspan", 1, 1000),
                                    SpanAttribute(*cell, "rowspan", 0, 65534));
                    cells.push_back(cell);
                }
            }
            if (forming.TooLarge()) {
                return forming;
            }
        }
        forming.EndRowGroup();
    }
    return forming;
}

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

// The col elements of a column group, one a column, each of span 1; nothing when the columns
// are described otherwise.
std::vector<CapturedElement> CaptureColumns(const GumboNode& colgroup, CapturedElement& group,
                                            std::size_t base, int width) {
    std::uint32_t lead = group.content;
    std::vector<CapturedElement> columns;
    for (const GumboNode* col : Children(colgroup)) {
        if (!IsElement(*col, GUMBO_TAG_COL)) {
            continue;
        }
        if (SpanAttribute(*col, "span", 1, 1000) != 1) {
            return {};
        }
        // A col element is void: it ends with its start tag.
        CapturedElement at = PositionsOf(*col, lead + base, base);
        at.contentEnd = at.end = at.content;
        columns.push_back(at);
        lead = at.end;
    }
    EndContainer(colgroup, group, lead);
    if (static_cast<int>(columns.size()) != width) {
        return {};
    }
    return columns;
}

} // namespace

std::optional<TableCapture> CaptureTableElement(const GumboNode& table, std::string_view html) {
    const TableElements elements = ElementsOf(table);
    std::vector<const GumboNode*> cellNodes;
    std::vector<std::int32_t> rowAlignments;
    const TableForming forming = LayOut(elements, cellNodes, rowAlignments);
    if (forming.TooLarge() || forming.Width() == 0) {
        return std::nullopt;
    }
    const std::size_t base = table.v.element.start_pos.offset;
    TableCapture capture;
    capture.table = PositionsOf(table, base, base);
    // The children in the page's order: the caption, the column groups and the row groups,
    // each one's lead from the end of the one before.
    std::vector<const GumboNode*> groupNodes;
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
            std::vector<CapturedElement> columns =
                CaptureColumns(*child, group, base, forming.Width());
            capture.columns =
                capture.columnGroups.empty() ? std::move(columns) : std::vector<CapturedElement>();
            capture.columnGroups.push_back(group);
            previousEnd = group.end;
        }
    }

    const std::vector<TableForming::Placed>& placed = forming.Cells();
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

TableOutline OutlineOf(const GumboNode& table) {
    const TableElements elements = ElementsOf(table);
    TableOutline outline;
    std::vector<std::int32_t> rowAlignments;
    const TableForming forming = LayOut(elements, outline.cells, rowAlignments);
    outline.caption = elements.caption;
    outline.columns = forming.Width();
    outline.rows = forming.Height();
    outline.tooLarge = forming.TooLarge();
    return outline;
}

ImportedTable ImportHtmlTable(std::string_view html, const TableDocument& base,
                              const CellReading& reading) {
    const HtmlTree tree(html);
    const GumboNode* table = tree.FirstElement(GUMBO_TAG_TABLE);
    if (!table) {
        return {std::nullopt, ImportRefusal::noTable};
    }
    return ImportTableElement(*table, html, base, reading);
}

ImportedTable ImportTableElement(const GumboNode& table, std::string_view html,
                                 const TableDocument& base, const CellReading& reading) {
    const TableElements elements = ElementsOf(table);
    std::vector<const GumboNode*> cells;
    std::vector<std::int32_t> rowAlignments{0};
    const TableForming forming = LayOut(elements, cells, rowAlignments);
    if (forming.TooLarge()) {
        return {std::nullopt, ImportRefusal::tooLarge};
    }
    if (forming.Width() == 0) {
        return {std::nullopt, ImportRefusal::noCells};
    }

    TableDocument doc = FreshTableLike(base);
    doc.grid.Reset(forming.Width() + 1, forming.Height() + 1);
    InitTableModel(doc);
    doc.rowAlignments = std::move(rowAlignments);
    for (int c = 1; c <= forming.Width() && c <= static_cast<int>(elements.columns.size()); ++c) {
        const AlignPair align = elements.columns[static_cast<std::size_t>(c - 1)];
        doc.columnAlignments[static_cast<std::size_t>(c)] = PackAlignPair(align.h, align.v);
    }
    const std::vector<TableForming::Placed>& placed = forming.Cells();
    // The spreadsheet noise is left out only of what a spreadsheet wrote.
    const bool withoutNoise = reading.withoutProducerNoise && ComesFromSpreadsheet(table, cells);
    const bool everyDataCellAligned = withoutNoise && EveryDataCellAligned(cells);
    PlainTextCells plainTexts(reading.lowerCaseTags);
    // What each row group and the table hand down to the cells that state no alignment in a row
    // that states none.
    const ElementStyle tableStyle = StyleOf(table);
    std::vector<std::pair<const GumboNode*, HandedDown>> handedDown;
    for (const GumboNode* group : elements.rowGroups) {
        handedDown.emplace_back(group, HandedDownBy(*group, tableStyle));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const GumboNode& cell = *cells[i];
        CellRecord attr;
        attr.header = IsElement(cell, GUMBO_TAG_TH);
        const AlignPair align = AlignmentOf(cell);
        attr.align = LeftAlignmentIsHabit(cell, everyDataCellAligned) ? 0 : align.h;
        attr.valign = align.v;
        const AlignPair row =
            UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(placed[i].y + 1)]);
        const GumboNode* group = cell.parent ? cell.parent->parent : nullptr;
        const auto handed =
            std::ranges::find(handedDown, group, &decltype(handedDown)::value_type::first);
        if (handed != handedDown.end()) {
            const AlignPair from = attr.header ? handed->second.header : handed->second.data;
            attr.align = attr.align == 0 && row.h == 0 ? from.h : attr.align;
            attr.valign = attr.valign == 0 && row.v == 0 ? from.v : attr.valign;
        }
        std::string text;
        if (reading.asPlainText) {
            text = plainTexts.Convert(JoinedText(ReadableRuns(cell)));
        } else if (withoutNoise) {
            text = CellTextFromMarkup(CellSourceWithoutNoise(cell, html));
        } else {
            text = CellTextFromMarkup(InnerSource(cell, html));
        }
        PutCell(doc, placed[i], attr, std::move(text));
    }
    doc.headerRows = elements.headRows;
    doc.footerRows = elements.footRows;
    ReadTableAttributes(table, html, doc);
    ReadTableStyle(table, cells.empty() ? nullptr : cells.front(), elements, doc);
    if (elements.caption) {
        const CaptionParts parts = ReadCaption(*elements.caption, html);
        doc.caption = CellTextFromMarkup(parts.caption);
        if (parts.summary) {
            doc.summary = CellTextFromMarkup(QuotesOfReferences(*parts.summary));
        }
    }
    return {std::move(doc), {}};
}

ImportedTable ImportTextTable(std::string_view text, char separator, bool lowerCaseTags,
                              const TableDocument& base) {
    // The fields are read twice: first for the table's shape and the room of its texts, then
    // into the cells, so that no field is kept in between.
    PlainTextCells cellTexts(lowerCaseTags);
    std::size_t width = 0;
    std::size_t rows = 0;
    std::size_t fields = 0;
    std::size_t bytes = 0;
    std::size_t recordFields = 0;
    DelimitedFields shape(text, separator);
    while (const std::optional<DelimitedFields::Field> field = shape.Next()) {
        if (++recordFields > static_cast<std::size_t>(kMaxDataColumns)) {
            return {std::nullopt, ImportRefusal::tooLarge};
        }
        bytes += cellTexts.Size(field->text);
        if (field->endsRecord) {
            if (++rows > static_cast<std::size_t>(kMaxDataRows)) {
                return {std::nullopt, ImportRefusal::tooLarge};
            }
            width = std::max(width, recordFields);
            fields += recordFields;
            recordFields = 0;
        }
    }
    if (rows == 0) {
        return {std::nullopt, ImportRefusal::noCells};
    }
    TableDocument doc = FreshTableLike(base);
    doc.border = base.border;
    doc.width = base.width;
    doc.frame = base.frame;
    doc.rules = base.rules;
    TableGrid& grid = doc.grid;
    grid.Reset(static_cast<int>(width) + 1, static_cast<int>(rows) + 1);
    InitTableModel(doc);
    grid.ReserveTextRoom(TableGrid::TextRoom(fields, bytes));
    DelimitedFields cells(text, separator);
    int c = 1;
    int r = 1;
    while (const std::optional<DelimitedFields::Field> field = cells.Next()) {
        grid.SetText(c, r, cellTexts.Convert(field->text));
        ++c;
        if (field->endsRecord) {
            c = 1;
            ++r;
        }
    }
    return {std::move(doc), {}, true};
}

ImportedTable ImportTableFile(std::string_view bytes, const std::filesystem::path& name,
                              const CellReading& reading, const TableDocument& base,
                              std::size_t tableIndex) {
    switch (UnmarkedUnicodeForm(bytes)) {
    case UnicodeForm::none:
        break;
    case UnicodeForm::utf16le:
        return {std::nullopt, ImportRefusal::utf16leWithoutMark};
    case UnicodeForm::utf16be:
        return {std::nullopt, ImportRefusal::utf16beWithoutMark};
    case UnicodeForm::utf32le:
        return {std::nullopt, ImportRefusal::utf32leWithoutMark};
    case UnicodeForm::utf32be:
        return {std::nullopt, ImportRefusal::utf32beWithoutMark};
    }
    if (const std::optional<char> separator = SeparatorOfFile(name)) {
        return ImportTextTable(DecodeTextFile(bytes), *separator, reading.lowerCaseTags, base);
    }
    return ImportPageTable(bytes, tableIndex, base, reading);
}

std::optional<char> SeparatorOfFile(const std::filesystem::path& name) {
    const std::string extension = name.extension().string();
    if (EqualsIgnoringAsciiCase(extension, ".csv")) {
        return ',';
    }
    if (EqualsIgnoringAsciiCase(extension, ".tsv")) {
        return '\t';
    }
    return std::nullopt;
}

ImportedTable ImportClipboardTable(std::string_view html, std::string_view text,
                                   const CellReading& reading, const TableDocument& base) {
    ImportedTable imported = ImportHtmlTable(html, base, reading);
    if (!imported.table && imported.refusal != ImportRefusal::tooLarge) {
        imported = ImportTextTable(text, '\t', reading.lowerCaseTags, base);
        imported.textsOnly = true;
    }
    return imported;
}

std::variant<PastedCells, PasteRefusal> CellsToPaste(ImportedTable imported) {
    if (!imported.table) {
        return imported.refusal == ImportRefusal::tooLarge ? PasteRefusal{ClipboardTooLarge{}}
                                                           : PasteRefusal{NothingToPaste{}};
    }
    return PastedCells{std::move(imported.table->grid), imported.textsOnly};
}

std::variant<PastedCells, PasteRefusal> ClipboardCells(std::string_view html, std::string_view text,
                                                       const CellReading& reading,
                                                       const TableDocument& base) {
    return CellsToPaste(ImportClipboardTable(html, text, reading, base));
}

} // namespace cq
