#pragma once

#include "model/TableDocument.h"

#include <cstdint>
#include <string>

namespace cq {

// Attribute texts for an alignment, frame or rules code, in the configured tag case. Each
// begins with one blank and holds its value in double quotation marks; code 0 and every code
// without a text give the empty text.
std::string AlignAttr(std::uint8_t code, bool tagLower);
std::string VAlignAttr(std::uint8_t code, bool tagLower);
std::string FrameAttr(std::uint8_t code, bool tagLower);
std::string RulesAttr(std::uint8_t code, bool tagLower);

// The column element and the row start tag for a packed alignment pair (bits 16 to 31 are
// ignored): "<col>" / "<tr>" with the pair's alignment attributes.
std::string ColTag(std::int32_t pair, bool tagLower);
std::string RowStartTag(std::int32_t pair, bool tagLower);

// The whole markup of the data cell (col, row), or the empty text for a covered cell. An origin
// carries its spans (always in lower case); the cell text is copied unchanged, never escaped.
std::string CellHtml(const TableDocument& doc, int col, int row, bool tagLower);

} // namespace cq
