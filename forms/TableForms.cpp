/*
 * Turns a table into text in the chosen output language. A form writer, when there is one, fills a
 * string in the order Begin, Rows, End, and that string is then copied into the caller's buffer.
 * Without a writer the HTML builder fills the buffer itself.
 */
#include "forms/TableForms.h"

#include "html/TableHtml.h"

#include <cstring>

namespace cq {

std::string_view BuildOutputMarkup(const TableDocument& doc, const OutputSettings& output,
                                   MarkupBuffer& buffer, FormNotes* notes) {
    const std::unique_ptr<FormWriter> writer = MakeFormWriter(output);
    if (!writer) {
        // Cleared so that a reused notes object keeps nothing from an earlier call.
        if (notes) {
            *notes = {};
        }
        return BuildTableMarkup(doc, output, buffer);
    }
    std::string text;
    writer->Begin(doc, text);
    // Data rows count from 1, so a RowCount of 4 writes rows 1 to 3.
    writer->Rows(doc, 1, doc.grid.RowCount() - 1, text);
    writer->End(doc, text);
    if (notes) {
        *notes = writer->Notes();
    }
    buffer.SetSize(0);
    buffer.Reserve(text.size());
    if (!text.empty()) {
        std::memcpy(buffer.Data(), text.data(), text.size());
    }
    buffer.SetSize(text.size());
    return buffer.View();
}

std::string BuildOutputMarkup(const TableDocument& doc, const OutputSettings& output,
                              FormNotes* notes) {
    MarkupBuffer buffer;
    // The view points into the local buffer, so the text must be copied before returning.
    return std::string(BuildOutputMarkup(doc, output, buffer, notes));
}

std::string_view FormFileExtension(TableLanguage language) {
    switch (language) {
    case TableLanguage::markdown:
        return "md";
    case TableLanguage::mediaWiki:
        return "wiki";
    case TableLanguage::latex:
        return "tex";
    case TableLanguage::restructuredText:
        return "rst";
    case TableLanguage::asciiDoc:
        return "adoc";
    case TableLanguage::html:
        break;
    }
    return "html";
}

} // namespace cq
