#pragma once

#include "html/Html5Style.h"
#include "import/ElementStyle.h"
#include "import/TableCapture.h"
#include "import/TableForming.h"
#include "import/TableImport.h"
#include "model/Alignment.h"

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A table element of a parsed page read as a browser reads it: its parts, their layout on the
// grid, its cells and its captured positions. The parser's types stay inside import/: only its
// own sources include this header.

namespace cq {

// Cells, rows and columns of one table as its elements give them, before the layout.
struct TableElements {
    const GumboNode* caption = nullptr;
    std::vector<const GumboNode*> rowGroups; // in the order a browser shows them
    int headRows = 0;                        // rows of the group shown first as the head
    int footRows = 0;                        // rows of the group shown last as the foot
    std::vector<AlignPair> columns;          // one per column the col elements describe
};

TableElements ElementsOf(const GumboNode& table);

// Lays the rows of the table's groups out on the grid, collecting its cells and its rows'
// alignments (after the entry of row 0); stops once the table is too large.
TableForming LayOut(const TableElements& elements, std::vector<const GumboNode*>& cells,
                    std::vector<std::int32_t>& rowAlignments);

// A table element's parts laid out once, for reading it, capturing it and listing it alike: its
// cells in document order and its rows' alignments, row 0's entry first.
struct LaidOutTable {
    TableElements elements;
    std::vector<const GumboNode*> cells;
    std::vector<std::int32_t> rowAlignments{0};
    TableForming forming;
};
LaidOutTable LayOutTable(const GumboNode& table);

// An element's style attribute and class names.
ElementStyle StyleOf(const GumboNode& node);

// The alignment of a cell, row, column or column group: what its style gives, else its align
// and valign attributes, as author style wins over presentational attributes in browsers. The
// attributes are read in one pass, since every cell asks.
AlignPair AlignmentOf(const GumboNode& node);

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

// The caption's own markup and the summary that the HTML5 form writes at its end, in a details
// element of its summary class after the details' own summary element; no summary when the
// caption has no such element.
struct CaptionParts {
    std::string_view caption;
    std::optional<std::string_view> summary;
};

CaptionParts ReadCaption(const GumboNode& caption, std::string_view html);

// What a list of a page's tables shows of one: its size as laid out (counted up to the largest
// table, past which tooLarge is set), its caption element and its cells in document order.
struct TableOutline {
    int columns = 0;
    int rows = 0;
    bool tooLarge = false;
    const GumboNode* caption = nullptr;
    std::vector<const GumboNode*> cells;
};
TableOutline OutlineOf(const LaidOutTable& table);

// The table element of a parsed HTML text (UTF-8) read as ImportHtmlTable reads the first one.
ImportedTable ImportTableElement(const GumboNode& table, const LaidOutTable& laidOut,
                                 std::string_view html, const TableDocument& base,
                                 const CellReading& reading);

// Where the parts of a table element stand in the parsed text (UTF-8), counted from the element's
// first byte; nothing when the table gives no table as ImportTableElement reads it.
std::optional<TableCapture> CaptureTableElement(const GumboNode& table, const LaidOutTable& laidOut,
                                                std::string_view html);

} // namespace cq
