#include "import/PageTables.h"

#include "import/HtmlFileText.h"
#include "import/HtmlTree.h"
#include "import/ReadableElement.h"
#include "import/TableElements.h"
#include "text/TextCodec.h"

#include <algorithm>

namespace cq {

namespace {

// The longest label, in characters.
constexpr std::size_t kLabelCharacters = 40;
// The cells whose texts label a table without a caption.
constexpr std::size_t kLabelCells = 3;

// The text on one line, cut after kLabelCharacters characters.
std::string LabelText(const std::string& text) {
    std::string label;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char ch = DecodeAnyUtf8Char(std::string_view(text).substr(at));
        const std::size_t length = ch ? ch.length : 1;
        if (++characters > kLabelCharacters) {
            label += "…";
            break;
        }
        if (text[at] == '\n') {
            label.push_back(' ');
        } else {
            label.append(text, at, length);
        }
        at += length;
    }
    return label;
}

std::string LabelOf(const TableOutline& outline) {
    if (outline.caption) {
        const std::string caption = JoinedText(ReadableRuns(*outline.caption));
        if (!caption.empty()) {
            return LabelText(caption);
        }
    }
    std::string texts;
    std::size_t taken = 0;
    for (const GumboNode* cell : outline.cells) {
        std::string text = JoinedText(ReadableRuns(*cell));
        if (text.empty()) {
            continue;
        }
        texts += texts.empty() ? "" : " / ";
        texts += text;
        if (++taken == kLabelCells || texts.size() > 4 * kLabelCharacters) {
            break;
        }
    }
    return LabelText(texts);
}

// Where the table element stands in the parsed text: its start tag to past its end tag, or to
// where the parser ended it.
std::pair<std::size_t, std::size_t> ElementRange(const GumboNode& table) {
    const GumboElement& element = table.v.element;
    const std::size_t end = element.original_end_tag.length > 0
                                ? element.end_pos.offset + element.original_end_tag.length
                                : element.end_pos.offset;
    return {element.start_pos.offset, std::max<std::size_t>(end, element.start_pos.offset)};
}

// The position in `bytes` of their byte `byte` number `n` (from 0) that stands for itself; npos
// when they have fewer. In a shifted 7-bit page only a byte in ASCII (or JIS-Roman) stands
// for itself: escapes shift into character sets whose characters take such bytes too.
std::size_t NthMarker(std::string_view bytes, char byte, std::size_t n, bool shifted) {
    if (!shifted) {
        std::size_t at = bytes.find(byte);
        for (std::size_t seen = 0; seen < n && at != std::string_view::npos; ++seen) {
            at = bytes.find(byte, at + 1);
        }
        return at;
    }
    bool single = true;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 2 < bytes.size()) {
            if (bytes[i + 1] == '(') {
                single = bytes[i + 2] == 'B' || bytes[i + 2] == 'J';
            } else if (bytes[i + 1] == '$') {
                single = false;
            }
            i += 2;
        } else if (single && bytes[i] == byte && seen++ == n) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The position in `bytes` of the place in `decoded` at `offset`, told by the '<' or '>' it
// stands at or after, which every charset a page declares writes as itself.
std::size_t MatchingPosition(std::string_view bytes, std::string_view decoded, std::size_t offset,
                             bool shifted) {
    if (offset == decoded.size()) {
        return bytes.size();
    }
    const std::string_view before = decoded.substr(0, offset);
    if (decoded[offset] == '<') {
        return NthMarker(bytes, '<', static_cast<std::size_t>(std::ranges::count(before, '<')),
                         shifted);
    }
    if (offset > 0 && decoded[offset - 1] == '>') {
        const std::size_t at = NthMarker(
            bytes, '>', static_cast<std::size_t>(std::ranges::count(before, '>')) - 1, shifted);
        return at == std::string_view::npos ? at : at + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string PageCharset(std::string_view bytes, const HtmlTree& tree) {
    if (const UnicodeForm form = MarkedUnicodeForm(bytes); form != UnicodeForm::none) {
        return std::string(UnicodeFormName(form));
    }
    const bool ascii = AsciiPrefixLength(bytes) == bytes.size();
    if (!ascii && IsValidUtf8(bytes)) {
        return "UTF-8";
    }
    // An ASCII page was parsed as its bytes stand, so any meta element of its tree may name
    // the charset; any other was decoded from what its start declares.
    std::string declared = ascii ? DeclaredCharset(tree) : PrescannedCharset(bytes);
    if (!declared.empty()) {
        return declared;
    }
    return ascii ? "US-ASCII" : "Shift_JIS";
}

std::optional<std::pair<std::uint64_t, std::uint64_t>>
RangeInFile(std::string_view bytes, std::string_view decoded, std::size_t begin, std::size_t end) {
    if (begin > end || end > decoded.size()) {
        return std::nullopt;
    }
    // UTF-16 and UTF-32 after their mark: the pieces before, inside and after the range written
    // back in that form are the bytes themselves, so that no unit stood for what was read as
    // another (a lone surrogate read as U+FFFD, a unit cut at the end).
    if (const UnicodeForm form = MarkedUnicodeForm(bytes); form != UnicodeForm::none) {
        std::string pieces;
        AppendInUnicodeForm(decoded.substr(0, begin), form, pieces);
        const std::size_t rawBegin = MarkBytes(form) + pieces.size();
        AppendInUnicodeForm(decoded.substr(begin, end - begin), form, pieces);
        const std::size_t rawEnd = MarkBytes(form) + pieces.size();
        AppendInUnicodeForm(decoded.substr(end), form, pieces);
        if (bytes.substr(MarkBytes(form)) != pieces) {
            return std::nullopt;
        }
        return std::pair<std::uint64_t, std::uint64_t>{rawBegin, rawEnd};
    }
    // UTF-8, with or without its byte-order mark, is parsed as its bytes stand after the mark.
    const bool shifted = IsShiftedSevenBitPage(bytes);
    if (IsValidUtf8(bytes) && !shifted) {
        const std::size_t mark = bytes.size() - decoded.size();
        if (bytes.size() < decoded.size() || bytes.substr(mark) != decoded ||
            (mark != 0 && bytes.substr(0, mark) != "\xEF\xBB\xBF")) {
            return std::nullopt;
        }
        return std::pair<std::uint64_t, std::uint64_t>{begin + mark, end + mark};
    }
    const std::size_t rawBegin = MatchingPosition(bytes, decoded, begin, shifted);
    const std::size_t rawEnd = MatchingPosition(bytes, decoded, end, shifted);
    if (rawBegin == std::string_view::npos || rawEnd == std::string_view::npos ||
        rawBegin > rawEnd) {
        return std::nullopt;
    }
    // Decoded apart, the three pieces give the text decoded whole, so the table's bytes can be
    // replaced without touching the decoding of those around them.
    const std::string charset = PrescannedCharset(bytes);
    if (DecodeDeclared(bytes.substr(0, rawBegin), charset) != decoded.substr(0, begin) ||
        DecodeDeclared(bytes.substr(rawBegin, rawEnd - rawBegin), charset) !=
            decoded.substr(begin, end - begin) ||
        DecodeDeclared(bytes.substr(rawEnd), charset) != decoded.substr(end)) {
        return std::nullopt;
    }
    return std::pair<std::uint64_t, std::uint64_t>{rawBegin, rawEnd};
}

namespace {

// Whether a table lies inside another table, whose cell then holds it as markup. The walk stops
// at the nearest table, so a deep nest of tables costs a few steps a table.
bool InsideTable(const GumboNode& table) {
    for (const GumboNode* node = table.parent; node != nullptr; node = node->parent) {
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_TABLE) {
            return true;
        }
    }
    return false;
}

// Charsets whose bytes may hold '<' or '>' inside a character.
bool MarkersMayHideInCharacters(std::string_view charset) {
    const std::string name = AsciiLower(charset);
    return name.find("2022") != std::string::npos || name.starts_with("utf-7") ||
           name.starts_with("hz");
}

// The places of '<' and '>' in a text.
std::vector<std::uint32_t> Markers(std::string_view text) {
    std::vector<std::uint32_t> markers;
    for (std::size_t at = text.find_first_of("<>"); at != std::string_view::npos;
         at = text.find_first_of("<>", at + 1)) {
        markers.push_back(static_cast<std::uint32_t>(at));
    }
    return markers;
}

// The capture, counted in the parsed text of the table `decoded`, counted in its bytes `raw`:
// each place stands at a '<' or after a '>', which stand in the same order in both. False when
// a place cannot be told.
bool CaptureInBytes(TableCapture& capture, std::string_view decoded, std::string_view raw) {
    if (decoded == raw) {
        return true;
    }
    const std::vector<std::uint32_t> inText = Markers(decoded);
    const std::vector<std::uint32_t> inBytes = Markers(raw);
    if (inText.size() != inBytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < inText.size(); ++i) {
        if (decoded[inText[i]] != raw[inBytes[i]]) {
            return false;
        }
    }
    const auto mapped = [&](std::uint32_t at) -> std::optional<std::uint32_t> {
        if (at == decoded.size()) {
            return static_cast<std::uint32_t>(raw.size());
        }
        const bool before = at < decoded.size() && decoded[at] == '<';
        const bool after = !before && at > 0 && decoded[at - 1] == '>';
        const std::uint32_t marker = before ? at : at - 1;
        const auto found = std::ranges::lower_bound(inText, marker);
        if ((!before && !after) || found == inText.end() || *found != marker) {
            return std::nullopt;
        }
        return inBytes[static_cast<std::size_t>(found - inText.begin())] + (after ? 1 : 0);
    };
    bool certain = true;
    const auto map = [&](std::uint32_t& at) {
        const std::optional<std::uint32_t> to = mapped(at);
        certain = certain && to.has_value();
        at = to.value_or(0);
    };
    ForEachElement(capture, [&](CapturedElement& e) {
        for (std::uint32_t* at : {&e.lead, &e.begin, &e.content, &e.contentEnd, &e.end}) {
            map(*at);
        }
    });
    map(capture.captionTextEnd);
    return certain;
}

// Each row and column of the table stands for the page's row and column of its place.
void CountSources(TableDocument& doc) {
    for (std::vector<std::int32_t>* list : {&doc.columnSources, &doc.rowSources}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            (*list)[i] = static_cast<std::int32_t>(i);
        }
    }
}

} // namespace

ImportedTable ImportPageTable(std::string_view bytes, std::size_t index, const TableDocument& base,
                              const CellReading& reading) {
    const std::string html = DecodeHtmlFile(bytes);
    const HtmlTree tree(html);
    std::vector<const GumboNode*> tables = tree.Elements(GUMBO_TAG_TABLE);
    std::erase_if(tables, [](const GumboNode* table) { return InsideTable(*table); });
    if (index >= tables.size()) {
        return {std::nullopt, ImportRefusal::noTable};
    }
    // The chosen table is laid out once for its reading, its capture and its outline.
    const LaidOutTable chosen = LayOutTable(*tables[index]);
    ImportedTable imported = ImportTableElement(*tables[index], chosen, html, base, reading);
    imported.tableIndex = index;
    for (const GumboNode* table : tables) {
        const TableOutline outline =
            table == tables[index] ? OutlineOf(chosen) : OutlineOf(LayOutTable(*table));
        imported.pageTables.push_back(
            {LabelOf(outline), outline.columns, outline.rows, table->v.element.start_pos.line});
    }
    const auto [begin, end] = ElementRange(*tables[index]);
    std::string charset = PageCharset(bytes, tree);
    const auto range = RangeInFile(bytes, html, begin, end);
    if (!range || charset.empty()) {
        return imported;
    }
    std::optional<TableCapture> capture = CaptureTableElement(*tables[index], chosen, html);
    const std::string_view raw = bytes.substr(range->first, range->second - range->first);
    const std::string_view text = std::string_view(html).substr(begin, end - begin);
    // A UTF-16 or UTF-32 page's table is its text in that form (RangeInFile), and a shifted
    // 7-bit page's decodes apart as its text (RangeInFile), so their captures stay in the text.
    // Any other page's goes to its bytes, where '<' and '>' stand as in the text unless its
    // charset may hide them in characters, or the text is the bytes.
    const bool inText = CaptureCountsInText(charset);
    if (imported.table && capture &&
        (inText || ((text == raw || !MarkersMayHideInCharacters(charset)) &&
                    CaptureInBytes(*capture, text, raw))) &&
        CaptureFits(*capture, inText ? text.size() : raw.size(), imported.table->DataColCount(),
                    imported.table->DataRowCount())) {
        CountSources(*imported.table);
        imported.capture = std::move(capture);
    }
    imported.place = TablePlace{range->first, range->second, std::move(charset)};
    return imported;
}

} // namespace cq
