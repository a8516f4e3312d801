#pragma once

#include "model/Alignment.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace cq::testing {

// A table document with the output settings it is written with; it passes as either.
struct SampleTable : TableDocument, OutputSettings {};

// A fresh document of `cols` x `rows` data cells in lower-case tags, the HTML 4 form and the
// one-line layout, with `texts` written row by row from cell (1, 1).
inline SampleTable MakeTable(int cols, int rows, std::initializer_list<std::string_view> texts) {
    SampleTable doc;
    doc.grid.Reset(cols + 1, rows + 1);
    InitTableModel(doc);
    doc.lowerCaseTags = true;
    doc.oneLineRows = true;
    doc.form = HtmlForm::html4;
    int i = 0;
    for (std::string_view text : texts) {
        doc.grid.SetText(i % cols + 1, i / cols + 1, text);
        ++i;
    }
    return doc;
}

// Two columns, three rows A B / C D / E F, one header and one footer row, border 1, caption T,
// the second column centred: 229 bytes of markup.
inline SampleTable WorkedExample() {
    SampleTable doc = MakeTable(2, 3, {"A", "B", "C", "D", "E", "F"});
    doc.headerRows = 1;
    doc.footerRows = 1;
    doc.border = 1;
    doc.caption = "T";
    doc.columnAlignments[2] = PackAlignPair(2, 0);
    return doc;
}

// The lines, each followed by CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

} // namespace cq::testing
