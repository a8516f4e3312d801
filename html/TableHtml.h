#pragma once

#include "html/MarkupBuffer.h"
#include "html/MarkupOptions.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// Fragments of the table markup and the whole table. MarkupWriter writes them all, so a
// fragment reads the same alone as inside the table.

// Attribute texts for an alignment, frame or rules code, in the configured tag case. Each
// begins with one blank and holds its value in double quotation marks; code 0 and every code
// without a text give the empty text.
std::string AlignAttribute(std::uint8_t code, bool lowerCaseTags);
std::string VAlignAttribute(std::uint8_t code, bool lowerCaseTags);
std::string FrameAttribute(std::uint8_t code, bool lowerCaseTags);
std::string RulesAttribute(std::uint8_t code, bool lowerCaseTags);

// The column element and the row start tag for a packed alignment pair (bits 16 to 31 are
// ignored): "<col>" / "<tr>" with the pair's alignment attributes.
std::string ColumnElement(std::int32_t pair, bool lowerCaseTags);
std::string RowOpenTag(std::int32_t pair, bool lowerCaseTags);

// The whole markup of the data cell (col, row), or the empty text for a covered cell. An origin
// carries its spans (always in lower case); the cell text is copied unchanged, never escaped.
std::string CellMarkup(const TableDocument& doc, int col, int row, bool lowerCaseTags);

// Appends the lines of data row `row` (1 to RowCount - 1) to `lines`, each ended by CR LF: one
// line in the one-line layout, else the start tag, one line per cell that is not covered, and
// the end tag.
void AppendRowMarkup(const TableDocument& doc, std::string& lines, int row, bool lowerCaseTags);

// The complete table markup in the HTML form and tag case of `output`, every line ended by
// CR LF (the HTML5 form: AppendHtml5Table, html/Html5Markup.h, with the output's Html5Style).
// The HTML 4 form writes the head group, then the foot group, then the body; the head
// takes at most every data row, the foot at most what the head leaves and the body the rest, so
// each data row is written exactly once whatever the header and footer counts hold.
std::string BuildTableMarkup(const TableDocument& doc, const MarkupOptions& output);
// The same markup written over what `buffer` held, in the room it kept from earlier builds
// (grown first to the room the document is expected to take); the text stays valid until the
// buffer is written again.
std::string_view BuildTableMarkup(const TableDocument& doc, const MarkupOptions& output,
                                  MarkupBuffer& buffer);

// The number of data rows the head and the foot group of the HTML 4 form take. The head takes
// at most every data row, the foot at most what the head leaves, the body the rest.
struct RowGroups {
    int head;
    int foot;
};
RowGroups SplitRowGroups(const TableDocument& doc);

// Whether a merged block reaches from one of the head, body and foot groups into another. A
// row span ends with its row group, so such a block comes back cut at the group's end when the
// markup is read again, and the HTML5 form writes it cut (html/Html5Layout.h).
bool BlockCrossesRowGroups(const TableDocument& doc);
// Those blocks, whole, top to bottom and in each row left to right.
std::vector<GridRect> BlocksAcrossRowGroups(const TableDocument& doc);

// The table markup as a table file holds it: the HTML 4 form whatever the document's HTML form,
// since it carries every attribute of the table.
std::string BuildTableFileMarkup(const TableDocument& doc, bool lowerCaseTags);
// The same written over what `buffer` held, as BuildTableMarkup does.
std::string_view BuildTableFileMarkup(const TableDocument& doc, bool lowerCaseTags,
                                      MarkupBuffer& buffer);

} // namespace cq
