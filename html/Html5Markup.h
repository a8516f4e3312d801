#pragma once

#include "html/MarkupBuffer.h"
#include "html/MarkupOptions.h"
#include "model/TableDocument.h"

namespace cq {

// Appends the whole table in the HTML5 form to what `out` holds, every line ended by CR LF, in
// the tag case and line layout of the HTML 4 form: the CSS of html/Html5Style.h in place of the
// presentational attributes, as style attributes or as class names (`style`), the summary in the
// caption, header scopes, and the row groups in the order thead, tbody, tfoot, laid out as
// html/Html5Layout.h says.
void AppendHtml5Table(const TableDocument& doc, bool lowerCaseTags, Html5StyleMode style,
                      MarkupBuffer& out);

} // namespace cq
