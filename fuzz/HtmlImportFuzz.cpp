// The input is the bytes of an HTML file. Reading its first table either refuses, saying why,
// or gives a table that holds the model invariant within the largest table, whose texts are
// UTF-8 without line breaks, and whose markup can be built.
#include "FuzzSupport.h"
#include "html/TableHtml.h"
#include "import/HtmlFileText.h"
#include "import/TableImport.h"
#include "model/ModelInvariant.h"
#include "model/TableLimits.h"
#include "text/TextCodec.h"

namespace {

using cq::fuzz::Require;

bool IsOneLineText(std::string_view text) {
    return cq::IsValidUtf8(text) && text.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html = cq::DecodeHtmlFile(cq::fuzz::AsText(data, size));
    Require(cq::IsValidUtf8(html), "the file's text is UTF-8");
    const cq::ImportedTable imported = cq::ImportHtmlTable(html, cq::TableDocument());
    if (!imported.table) {
        return 0;
    }
    const cq::TableDocument& doc = *imported.table;
    const std::string fault = cq::CheckModelInvariant(doc);
    Require(fault.empty(), fault);
    Require(doc.DataColCount() <= cq::kMaxDataColumns && doc.DataRowCount() <= cq::kMaxDataRows,
            "the table fits the largest table");
    Require(doc.headerRows >= 0 && doc.footerRows >= 0 &&
                doc.headerRows + doc.footerRows <= doc.DataRowCount(),
            "the header and footer rows are data rows");
    Require(IsOneLineText(doc.caption) && IsOneLineText(doc.summary) && IsOneLineText(doc.width),
            "caption, summary and width are one-line UTF-8 texts");
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            Require(IsOneLineText(doc.grid.Text(c, r)), "cell texts are one-line UTF-8 texts");
        }
    }
    Require(cq::BuildTableMarkup(doc, cq::OutputSettings()).ends_with("\r\n"),
            "the markup can be built");
    return 0;
}
