#pragma once

#include "forms/FormWriter.h"

namespace cq {

// The table as a Markdown pipe table (GitHub's): the first header row as the table's header
// (an empty one when the table has no header row), the columns' horizontal alignments in the
// delimiter row, one line a row; bold as **, italic as *, line breaks as <br> and every
// character Markdown reads as markup escaped by a backslash. What a pipe table cannot hold
// (blocks, header rows past the first, header cells elsewhere, footer rows, the caption, the
// cells' and rows' alignments) is noted as lost; with OutputSettings::markdownHtmlTables, a table
// with blocks or several header rows is written in the HTML5 form instead.
class MarkdownTable final : public FormWriter {
public:
    using FormWriter::FormWriter;
    bool WholeTableOnly() const override { return output_.markdownHtmlTables; }
    void Begin(const TableDocument& doc, std::string& out) override;
    void Rows(const TableDocument& doc, int first, int last, std::string& out) override;
    void End(const TableDocument& doc, std::string& out) override;

private:
    void Row(const TableDocument& doc, int r, std::string& out);
    bool asHtml_ = false;
    bool headerWritten_ = false;
};

} // namespace cq
