#pragma once

#include "model/TableDocument.h"
#include "preview/CharsetConverters.h"
#include "preview/PreviewOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace cq {

// The preview page: the table's markup `tableText` inside a whole HTML page with a small
// table of facts about it (HTML version, size, length of the markup, summary and, for HTML 4
// and HTML5, the header and footer row counts). The result is the page as written to the
// preview file: every line followed by CR LF, in the charset of `output` that the page declares
// (see PageEncoder), or in UTF-8 for the HTML5 form, whose page always declares UTF-8. The
// markup's length is counted in that charset. `tableText` is the markup of `doc` (html/), and
// well-formed UTF-8 as the document's texts are: a UTF-8 page copies its lines as they stand.
// Nullopt when the system has no converter for the page's encoding, which can only be CP932.
std::optional<std::string>
BuildPreviewPage(const TableDocument& doc, const PreviewOptions& output, std::string_view tableText,
                 const CharsetConverters& converters = SystemConverters());

} // namespace cq
