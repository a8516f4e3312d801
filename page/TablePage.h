#pragma once

#include "import/TableImport.h"
#include "page/TablePutBack.h"
#include "preview/CharsetConverters.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// A page's bytes with a table in them, where that table stands, and, when the page was read
// with the places of the table's parts, the table as it was read there.
struct PageWithTable {
    std::string bytes;
    TablePlace place;
    std::shared_ptr<const KeptTable> kept{};
};

// The page with the bytes of `place` replaced by the table element of `markup` (UTF-8; the
// table markup without the line end after its end tag) in the page's charset (see PageEncoder: a
// character the charset cannot hold becomes a numeric character reference; a charset that names
// a form of UTF-16 or UTF-32, as PageCharset names them, takes every character in that form);
// every other byte as it was. Nothing when the place lies beyond the page or the system has no
// converter for its charset.
std::optional<PageWithTable> PutTableBack(std::string_view page, const TablePlace& place,
                                          std::string_view markup,
                                          const CharsetConverters& converters = SystemConverters());

// The page with `doc` put back in the place of its table: through `kept`, the table as read
// there, every part that the document holds as it was read kept byte for byte and the rest in
// the page's style (AppendKeptTable, with the rows `changed` holds unchanged since the read; for
// a capture that counts in the table's text, that text so made and written in the page's form or
// charset); without it,
// or when that cannot take the change, `markup` as above. The page put back keeps `kept`.
std::optional<PageWithTable> PutTableBack(std::string_view page, const TablePlace& place,
                                          const std::shared_ptr<const KeptTable>& kept,
                                          const TableDocument& doc, std::string_view markup,
                                          const CharsetConverters& converters = SystemConverters(),
                                          const ChangedRows& changed = {});

// The table read from `page` at `place`, its parts where `capture` has them, as a put-back keeps
// it: the table element's bytes, or, for a page whose capture counts in the table's text
// (CaptureCountsInText), that text in UTF-8, when written in the page's form or charset again it
// gives the bytes back. Null when it does not, or the capture does not fit.
std::shared_ptr<const KeptTable>
KeptTableOf(std::string_view page, const TablePlace& place, TableCapture capture,
            const TableDocument& read, const CharsetConverters& converters = SystemConverters());

// A whole page in UTF-8 around the table markup, every line ended by CR LF: the HTML5 doctype
// and `<meta charset="utf-8">` for the HTML5 form, else the HTML 4.01 Transitional doctype and
// the content type that declares UTF-8 as HTML 4.01 writes it; the title, and the table as the
// body.
PageWithTable BuildTablePage(std::string_view markup, bool html5, std::string_view title);

// A page's title for the table: its caption as a reader sees it, else `fileName`, with the
// characters that markup gives a meaning written as references.
std::string PageTitle(std::string_view caption, std::string_view fileName);

} // namespace cq
