#pragma once

#include "import/TableImport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cq {

class HtmlTree;

// The table `index` of an HTML file's bytes (the page's tables counted in document order,
// outside template contents; a table inside another's cell is that cell's markup and is not
// counted), read as
// ImportHtmlTable reads the first, with the list of every table of the page. Its place in the
// bytes is given when the page's encoding keeps the markup's ASCII as its own bytes (or the page
// is in UTF-16 or UTF-32 after its mark) and the bytes before, inside and after the table decode
// to the text that was parsed, so that the table can be put back between those same bytes. An index
// past the last table gives noTable.
ImportedTable ImportPageTable(std::string_view bytes, std::size_t index, const TableDocument& base,
                              const CellReading& reading);

// The range [begin, end) of `decoded`, the text DecodeHtmlFile gives for `bytes`, as a range of
// `bytes`: begin at a '<', end after a '>', at a '<' or at the end of the text. Nothing when
// that cannot be told for certain.
std::optional<std::pair<std::uint64_t, std::uint64_t>>
RangeInFile(std::string_view bytes, std::string_view decoded, std::size_t begin, std::size_t end);

// The charset the page's bytes are to be written in when a table goes back into them, named as
// the page encoder takes it: UTF-8 for UTF-8 with characters beyond ASCII, else the charset the
// page declares (at its start when the page is not ASCII), else US-ASCII for an ASCII page (every
// other character a reference) and Shift_JIS for any other, which is read as CP932; for a page
// after a UTF-16 or UTF-32 byte-order mark, that form's name ("UTF-16LE", ...: UnicodeFormName).
// `tree` is the page parsed from the text
// DecodeHtmlFile gives for `bytes`.
std::string PageCharset(std::string_view bytes, const HtmlTree& tree);

} // namespace cq
