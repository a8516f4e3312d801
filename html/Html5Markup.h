#pragma once

#include "html/MarkupBuffer.h"
#include "html/MarkupOptions.h"
#include "model/TableDocument.h"

namespace cq {

// Appends the whole table in the HTML5 form to what `out` holds, every line ended by CR LF, in
// the tag case and line layout of the HTML 4 form: the CSS of html/Html5Style.h in place of the
// presentational attributes, as style attributes or as class names (`style`), the summary in the
// caption, header scopes, and the row groups in the order thead, tbody, tfoot, laid out as
// html/Html5Layout.h says. `headers` says where the header cells also carry ids and the data
// cells the ids of their headers (auto: where the scope attributes may not say them exactly):
// the headers of a data cell are the header cells of the head above it in its columns, those of
// a run of body or foot rows made only of header cells above it in its columns down to the next
// such run, and the other header cells before it in its rows.
void AppendHtml5Table(const TableDocument& doc, bool lowerCaseTags, Html5StyleMode style,
                      Html5HeadersMode headers, MarkupBuffer& out);

} // namespace cq
