#include "import/TableImport.h"

#include "import/CellText.h"
#include "import/ElementStyle.h"
#include "import/HtmlFileText.h"
#include "import/HtmlTree.h"
#include "import/PageTables.h"
#include "import/ProducerNoise.h"
#include "import/ReadableElement.h"
#include "import/TableElements.h"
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

template <std::size_t N>
std::uint8_t CodeOf(const std::array<std::string_view, N>& values, const GumboNode& node,
                    const char* name) {
    const std::optional<std::string_view> value = AttributeValue(node, name);
    return value ? KeywordCode(*value, values) : 0;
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

} // namespace

ImportedTable ImportHtmlTable(std::string_view html, const TableDocument& base,
                              const CellReading& reading) {
    const HtmlTree tree(html);
    const GumboNode* table = tree.FirstElement(GUMBO_TAG_TABLE);
    if (!table) {
        return {std::nullopt, ImportRefusal::noTable};
    }
    return ImportTableElement(*table, LayOutTable(*table), html, base, reading);
}

ImportedTable ImportTableElement(const GumboNode& table, const LaidOutTable& laidOut,
                                 std::string_view html, const TableDocument& base,
                                 const CellReading& reading) {
    const TableElements& elements = laidOut.elements;
    const std::vector<const GumboNode*>& cells = laidOut.cells;
    const TableForming& forming = laidOut.forming;
    if (forming.TooLarge()) {
        return {std::nullopt, ImportRefusal::tooLarge};
    }
    if (forming.Width() == 0) {
        return {std::nullopt, ImportRefusal::noCells};
    }

    TableDocument doc = FreshTableLike(base);
    doc.grid.Reset(forming.Width() + 1, forming.Height() + 1);
    InitTableModel(doc);
    doc.rowAlignments = laidOut.rowAlignments;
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
