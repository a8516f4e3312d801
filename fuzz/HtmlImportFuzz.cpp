// The input is the bytes of an HTML file. Reading its first table either refuses, saying why,
// or gives a table that holds the model invariant within the largest table, whose texts are
// UTF-8 without line breaks, and whose markup can be built. Read without the producers' noise
// or as plain texts, it gives a table of the same shape, and plain texts hold no tag but line
// breaks. The table's own file markup, read again, gives the same table (unless a block crosses
// a row group's border, which the markup cannot hold). A cell text or caption with markup of its
// own may be no whole fragment (an unclosed comment or table runs on past its cell), so for that
// check each such text is replaced by a plain one first. It reads on the table reader's deep
// stack, as the program does, so that inputs of up to a megabyte (scripts/fuzz) nest as deeply
// as they like.
#include "FuzzSupport.h"
#include "html/TableHtml.h"
#include "import/HtmlFileText.h"
#include "import/TableImport.h"
#include "import/TableReader.h"
#include "import/TableTransfer.h"
#include "model/ModelInvariant.h"
#include "model/TableLimits.h"
#include "text/TextCodec.h"

namespace {

using cq::fuzz::Require;

bool IsOneLineText(std::string_view text) {
    return cq::IsValidUtf8(text) && text.find_first_of("\r\n") == std::string_view::npos;
}

// The text without its line break tags holds no tag.
bool HoldsNoTag(std::string_view text) {
    std::string rest(text);
    for (std::size_t at = rest.find("<br>"); at != std::string::npos; at = rest.find("<br>", at)) {
        rest.erase(at, 4);
    }
    return rest.find_first_of("<>") == std::string::npos;
}

void CheckSameShape(const cq::TableDocument& doc, const std::string& html,
                    const cq::CellReading& reading) {
    const cq::ImportedTable other = cq::ImportHtmlTable(html, cq::TableDocument(), reading);
    Require(other.table.has_value(), "another reading gives a table too");
    const cq::TableDocument& read = *other.table;
    Require(cq::CheckModelInvariant(read).empty(), "another reading holds the invariant");
    Require(read.DataColCount() == doc.DataColCount() && read.DataRowCount() == doc.DataRowCount(),
            "another reading gives the same shape");
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const std::string_view text = read.grid.Text(c, r);
            Require(IsOneLineText(text), "texts of another reading are one-line UTF-8 texts");
            Require(read.grid.Record(c, r).merge == doc.grid.Record(c, r).merge &&
                        read.grid.Record(c, r).header == doc.grid.Record(c, r).header,
                    "another reading gives the same blocks and header cells");
        }
    }
}

void ReadAndCheck(const std::uint8_t* data, std::size_t size) {
    const std::string html = cq::DecodeHtmlFile(cq::fuzz::AsText(data, size));
    Require(cq::IsValidUtf8(html), "the file's text is UTF-8");
    const cq::ImportedTable imported = cq::ImportHtmlTable(html, cq::TableDocument());
    if (!imported.table) {
        return;
    }
    const cq::TableDocument& doc = *imported.table;
    CheckSameShape(doc, html, cq::CellReading{.withoutProducerNoise = true});
    CheckSameShape(
        doc, html,
        cq::CellReading{.withoutProducerNoise = true, .asPlainText = true, .lowerCaseTags = true});
    const cq::ImportedTable asText = cq::ImportHtmlTable(
        html, cq::TableDocument(), cq::CellReading{.asPlainText = true, .lowerCaseTags = true});
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            Require(HoldsNoTag(asText.table->grid.Text(c, r)), "plain texts hold no tag");
        }
    }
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
    if (cq::BlockCrossesRowGroups(doc)) {
        return;
    }
    cq::ImportedTable plain = imported;
    cq::TableDocument& plainDoc = *plain.table;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            if (plainDoc.grid.Text(c, r).find('<') != std::string_view::npos) {
                plainDoc.grid.SetText(c, r, "markup");
            }
        }
    }
    if (plainDoc.caption.find('<') != std::string::npos) {
        plainDoc.caption = "markup";
    }
    const bool lowerCaseTags = size > 0 && data[0] & 1;
    const cq::ImportedTable again =
        cq::ImportHtmlTable(cq::BuildTableFileMarkup(plainDoc, lowerCaseTags), cq::TableDocument());
    Require(again.table && cq::TableTransferBytes(again) == cq::TableTransferBytes(plain),
            "the table's own markup reads back as the same table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Require(cq::RunOnReadingStack([&] { ReadAndCheck(data, size); }), "the reading stack");
    return 0;
}
