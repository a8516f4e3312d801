#pragma once

#include "forms/FormWriter.h"

namespace cq {

// The table as an AsciiDoc table: the caption as its title, the columns' alignments in `cols`,
// the first header row as its header row and a single footer row as its footer, no frame or
// grid for a table without a border; "|===" around the cells, one line a row, each cell with
// its spans ("2+|", ".2+|", "2.3+|"), its alignment ("<", "^", ">", ".<", ".^", ".>") and "h"
// for a header cell outside the header row; bold as **, italic as __, line breaks as " +" at a
// line's end, and every character AsciiDoc reads as markup as a numeric reference.
class AsciiDocTable final : public FormWriter {
public:
    using FormWriter::FormWriter;
    void Begin(const TableDocument& doc, std::string& out) override;
    void Rows(const TableDocument& doc, int first, int last, std::string& out) override;
    void End(const TableDocument& doc, std::string& out) override;

private:
    bool headerRow_ = false;
};

} // namespace cq
