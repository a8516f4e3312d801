// The input is the bytes of an HTML file. Reading its first table either refuses, saying why
// (too large or without cells, as a browser draws it), or gives a table with the blocks of the
// grid a browser draws (laid out apart in DrawnTableLayout.h), that holds the model invariant
// within the largest table, whose texts are UTF-8 without line breaks (the first markup fault
// of each, if any, found inside it), and whose markup can be built. Read without the producers'
// noise or as plain texts, it gives a table of the same shape, and plain texts hold no tag but line
// breaks. The table's own file markup, read again, gives the same table (unless a block crosses a
// row group's border, which the markup cannot hold). A cell text or caption with markup of its own
// may be no whole fragment (an unclosed comment or table runs on past its cell), so for that check
// each such text is replaced by a plain one first. It reads on the table reader's deep stack, as
// the program does, so that inputs of up to a megabyte (scripts/fuzz) nest as deeply as they like.
#include "DrawnTableLayout.h"
#include "FuzzSupport.h"
#include "html/TableHtml.h"
#include "import/CellMarkupCheck.h"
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

// The blocks and cells of the table read are those of the grid a browser draws for its
// first table: every drawn cell a block of its size at its slot, every slot no cell reaches a
// plain cell; a table refused as too large or without cells is drawn so.
void CheckDrawnGrid(const std::string& html, const cq::ImportedTable& imported) {
    const cq::HtmlTree tree(html);
    const GumboNode* table = tree.FirstElement(GUMBO_TAG_TABLE);
    if (!table) {
        Require(imported.refusal == cq::ImportRefusal::noTable, "a page without a table");
        return;
    }
    const cq::fuzz::DrawnLayout drawn =
        cq::fuzz::LayOutAsDrawn(*table, cq::kMaxDataColumns, cq::kMaxDataRows);
    if (!imported.table) {
        Require(imported.refusal == cq::ImportRefusal::tooLarge
                    ? drawn.tooLarge
                    : !drawn.tooLarge && drawn.width == 0,
                "a refused table is drawn too large or without cells");
        return;
    }
    const cq::TableDocument& doc = *imported.table;
    Require(!drawn.tooLarge && doc.DataColCount() == drawn.width &&
                doc.DataRowCount() == drawn.height,
            "the table has the drawn grid's size");
    std::vector<bool> reached(static_cast<std::size_t>(drawn.width) * drawn.height, false);
    for (const cq::fuzz::DrawnCell& cell : drawn.cells) {
        const int c0 = cell.x + 1;
        const int r0 = cell.y + 1;
        const cq::CellRecord& origin = doc.grid.Record(c0, r0);
        const bool block = cell.width > 1 || cell.height > 1;
        Require(block ? origin.merge == cq::MergeRole::origin && origin.span.cols == cell.width &&
                            origin.span.rows == cell.height
                      : origin.merge == cq::MergeRole::plain,
                "each drawn cell is a block of its size at its slot");
        for (int r = r0; r < r0 + cell.height; ++r) {
            for (int c = c0; c < c0 + cell.width; ++c) {
                reached[static_cast<std::size_t>(r - 1) * drawn.width + (c - 1)] = true;
                const cq::CellRecord& record = doc.grid.Record(c, r);
                Require((c == c0 && r == r0) ||
                            (record.merge == cq::MergeRole::covered && record.origin.col == c0 &&
                             record.origin.row == r0),
                        "the slots of a drawn cell are covered by its block");
            }
        }
    }
    for (int r = 1; r <= drawn.height; ++r) {
        for (int c = 1; c <= drawn.width; ++c) {
            Require(reached[static_cast<std::size_t>(r - 1) * drawn.width + (c - 1)] ||
                        doc.grid.Record(c, r).merge == cq::MergeRole::plain,
                    "a slot no drawn cell reaches is a plain cell");
        }
    }
}

void ReadAndCheck(const std::uint8_t* data, std::size_t size) {
    const std::string html = cq::DecodeHtmlFile(cq::fuzz::AsText(data, size));
    Require(cq::IsValidUtf8(html), "the file's text is UTF-8");
    const cq::ImportedTable imported = cq::ImportHtmlTable(html, cq::TableDocument());
    CheckDrawnGrid(html, imported);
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
            const std::optional<cq::MarkupFault> fault = cq::CheckCellMarkup(doc.grid.Text(c, r));
            Require(!fault || fault->offset < doc.grid.Text(c, r).size(),
                    "a markup fault lies inside its text");
        }
    }
    Require(cq::BuildTableMarkup(doc, cq::MarkupOptions()).ends_with("\r\n"),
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
