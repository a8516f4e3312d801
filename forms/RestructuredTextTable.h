#pragma once

#include "forms/FormWriter.h"

namespace cq {

// The table as a reStructuredText grid table, inside a `table` directive with the caption as
// its title when there is one: every block drawn as one cell across the rows and columns it
// spans, the header rows below the first rule of "=" (when no block crosses it), each text line
// of a cell with a line break as a line of a line block; bold as **, italic as *, with escaped
// blanks around them, and the characters reStructuredText reads as markup escaped by a
// backslash. Widths count East Asian wide characters twice, as docutils counts them. Header
// cells outside the header rows, footer rows and alignments are noted as lost.
class RestructuredTextTable final : public FormWriter {
public:
    using FormWriter::FormWriter;
    bool WholeTableOnly() const override { return true; }
    void Begin(const TableDocument& doc, std::string& out) override;
    void Rows(const TableDocument& doc, int first, int last, std::string& out) override;
    void End(const TableDocument& doc, std::string& out) override;

private:
    // The lines of the cell just read, in the table's markup.
    std::vector<std::string> CellLines(const CellInline& cell) const;
    std::string indent_;
};

// The columns a text takes in a fixed-width font: two for an East Asian wide or fullwidth
// character, none for a combining mark, one for any other.
std::size_t DisplayWidth(std::string_view utf8);

} // namespace cq
