#pragma once

#include "forms/FormWriter.h"

#include <vector>

namespace cq {

// The table as a LaTeX tabular: inside a table environment with its \caption when there is one,
// each column's horizontal alignment as l, c or r, a block as \multicolumn and \multirow (the
// multirow package) over the slots it spans, a cell aligned other than its column as a
// \multicolumn of one; rules by the booktabs package (\toprule, \midrule below the header rows,
// \bottomrule) with OutputSettings::latexBooktabs, else, for a table with a border, a rule
// around every cell (\hline, \cline beside blocks, and | between columns). Special characters
// are escaped, a cell with line breaks is a tabular of its own lines, bold and italic are
// \textbf and \textit, and every other character, Japanese included, stays UTF-8 (luatexja
// typesets it).
class LatexTable final : public FormWriter {
public:
    using FormWriter::FormWriter;
    void Begin(const TableDocument& doc, std::string& out) override;
    void Rows(const TableDocument& doc, int first, int last, std::string& out) override;
    void End(const TableDocument& doc, std::string& out) override;

private:
    // The rule below row `r` of the slice (0: the last row of the slice before) across the
    // columns that no block continues over, or the table's last rule.
    void Rule(const TableDocument& doc, int r, bool last, std::string& out) const;
    // Whether slots (c, r) and (c, r + 1) belong to one block.
    static bool SameBlock(const TableDocument& doc, int c, int r);
    void Cell(const TableDocument& doc, int c, int r, std::string& out);

    bool vertical_ = false; // rules between the columns
    int head_ = 0;
    // The rule below the last row of the previous slice is written with the next slice.
    bool ruled_ = false;
    int rowsBefore_ = 0; // the rows of the slices written before
};

} // namespace cq
