#pragma once

#include "import/TableCapture.h"
#include "model/PasteCells.h"
#include "model/TableDocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cq {

// Why a text gives no table: it holds none, its table has no cell, or its table is larger than
// 200 data columns or 1000 data rows; or a file is in UTF-16 (UTF-32) of that byte order without
// a byte-order mark, which tells it for certain.
enum class ImportRefusal {
    noTable,
    noCells,
    tooLarge,
    utf16leWithoutMark,
    utf16beWithoutMark,
    utf32leWithoutMark,
    utf32beWithoutMark, // the last: the table reader's answers check against it
};

// One table of a page, as the question which one to open names it.
struct PageTable {
    std::string label; // its caption, else its first cells' texts, as a reader sees them
    int columns = 0;   // the size a browser gives it, up to the largest table
    int rows = 0;
    std::uint64_t line = 0; // the line of the file its start tag stands on, from 1

    bool operator==(const PageTable&) const = default;
};

// Where a table read from a file stands in the file's bytes (from the first byte of its start
// tag to past the last of its end tag, or to where the parser ended it without one), and the
// charset the page is written in, named as the page encoder takes it.
struct TablePlace {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::string charset;

    bool operator==(const TablePlace&) const = default;
};

// A table read from a text, or why the text gives none.
struct ImportedTable {
    std::optional<TableDocument> table;
    ImportRefusal refusal = ImportRefusal::noTable; // when there is no table
    // Read as plain text: pasted, only its texts are written.
    bool textsOnly = false;
    // For an HTML file: every table of the page in document order, the index of the one read,
    // and its place in the file when that is certain (see ImportPageTable).
    std::vector<PageTable> pageTables{};
    std::size_t tableIndex = 0;
    std::optional<TablePlace> place{};
    // Where the table's parts stand in the file, when its place is certain and every part's
    // place is too, counted in the table's bytes, or for a page in UTF-16 or UTF-32 in the
    // table's text in UTF-8; the table's row and column sources then count its rows and columns.
    std::optional<TableCapture> capture{};
};

// How the cells of an HTML table become cell texts.
struct CellReading {
    // Without the markup that only carries a spreadsheet's own styling (import/ProducerNoise.h),
    // a left alignment that is a producer's habit included.
    bool withoutProducerNoise = false;
    // As the text a reader sees (import/ReadableText.h), written as plain text is written.
    bool asPlainText = false;
    // The tag case of line break tags in texts taken as plain text.
    bool lowerCaseTags = false;
};

// The first table of an HTML text (UTF-8), laid out as a browser lays it out: its cells with
// their inner markup as cell texts (line breaks as blanks), blocks from their spans, header
// cells, cell, row and column alignments (from their attributes, their styles' `text-align` and
// `vertical-align` and the HTML5 form's alignment classes, the style winning), the caption,
// summary, border, width, frame and rules (from the attributes, or from the HTML5 form's CSS and
// the summary in its caption), and the rows of its first head and first foot group as the
// header and footer rows. A nested table stays markup inside its cell. What no file states, the
// connection text and the row layout, is taken from `base`. `reading` may leave out the
// producer's noise or take each cell as its text; the caption is always taken as it stands.
ImportedTable ImportHtmlTable(std::string_view html, const TableDocument& base,
                              const CellReading& reading = {});

// A table of texts (rows of fields, as a tab- or comma-separated file holds them), the texts
// taken as plain text with line break tags in the tag case `lowerCaseTags` gives. Short rows are
// filled with empty cells. The connection text, row layout, border, width, frame and rules are
// those of `base`; there is no caption, summary, alignment or header and footer row.
ImportedTable ImportTextTable(std::string_view text, char separator, bool lowerCaseTags,
                              const TableDocument& base);

// The separator of a file read as a separated text table: ',' for a ".csv" name, a tab for a
// ".tsv" name, in any letter case; nothing for a file read as HTML.
std::optional<char> SeparatorOfFile(const std::filesystem::path& name);

// The bytes of a table file: comma-separated text for a ".csv" name, tab-separated text for a
// ".tsv" name (UTF-16 or UTF-32 after a byte-order mark, UTF-8 when valid, otherwise CP932),
// HTML otherwise, its cells read as `reading` says, the page's table `tableIndex` taken
// (ImportPageTable). Bytes that show UTF-16 or UTF-32 without a mark are refused, naming the
// form.
ImportedTable ImportTableFile(std::string_view bytes, const std::filesystem::path& name,
                              const CellReading& reading, const TableDocument& base,
                              std::size_t tableIndex = 0);

// The table the clipboard gives: the first table of its HTML when that holds one, its cells read
// as `reading` says, otherwise its plain text as tab-separated rows of plain texts.
ImportedTable ImportClipboardTable(std::string_view html, std::string_view text,
                                   const CellReading& reading, const TableDocument& base);

// The cells of a table read from the clipboard, to be pasted. Refused, as nothing to paste when
// it gave no cell, or as too large when the table is beyond the largest.
std::variant<PastedCells, PasteRefusal> CellsToPaste(ImportedTable imported);

// The cells the clipboard gives (the two above).
std::variant<PastedCells, PasteRefusal> ClipboardCells(std::string_view html, std::string_view text,
                                                       const CellReading& reading,
                                                       const TableDocument& base);

} // namespace cq
