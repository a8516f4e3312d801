// Writes the pages that scripts/compare-rendering shows in a browser: for each table, NAME-5.html
// with the table in the HTML5 form and NAME-4.html with it in the HTML 4 form, each inside the
// same HTML5 page, which a browser must draw alike; and NAME-sheet-5.html and NAME-sheet-4.html,
// the same with the HTML5 form in class names and both pages linking the preview's style sheet
// (quiltstyle.css, which the script puts beside them). A table with column alignments is compared
// with its HTML 4 form with those alignments put on its cells by the HTML 4.01 rules, since
// browsers apply no col element's alignment. Usage:
// cellquilt_rendering_pages DIR
#include "html/Html5Style.h"
#include "html/TableHtml.h"
#include "model/Alignment.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"
#include "support/Html5LaidOutTable.h"
#include "support/RandomTables.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using cq::TableDocument;

// Three columns, a head row, two body rows and a foot row of texts of different lengths, one of
// two lines, so that every border, rule and alignment shows.
TableDocument SampleTable() {
    TableDocument doc;
    doc.grid.Reset(4, 5);
    cq::InitTableModel(doc);
    const char* const texts[] = {
        "見出し", "B",  "列三", "一", "二行の<br>セル", "c", "長いテキスト", "e",
        "f",      "足", "g",    "h"};
    for (int i = 0; i < 12; ++i) {
        doc.grid.SetText(i % 3 + 1, i / 3 + 1, texts[i]);
    }
    for (int c = 1; c <= 3; ++c) {
        doc.grid.Record(c, 1).header = true;
    }
    doc.headerRows = 1;
    doc.footerRows = 1;
    return doc;
}

// The page of `table`, linking the preview's style sheet (quiltstyle.css beside it) with `sheet`.
std::string Page(const std::string& table, bool sheet) {
    return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>t</title>"
           "<style>body{margin:8px;font:16px/1.2 sans-serif}</style>" +
           std::string(sheet ? "<link rel=\"stylesheet\" href=\"quiltstyle.css\">" : "") +
           "</head><body>\n" + table + "</body></html>\n";
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

class Pages {
public:
    explicit Pages(std::string dir) : dir_(std::move(dir)) {}

    // The pairs of `doc`, the HTML 4 page from `html4Doc`: the HTML5 form in style attributes
    // (NAME), and in class names with the style sheet linked, as the preview page links it, to
    // both pages (NAME-sheet).
    bool Add(const std::string& name, const TableDocument& doc, const TableDocument& html4Doc) {
        cq::OutputSettings output;
        output.lowerCaseTags = true;
        output.form = cq::HtmlForm::html5;
        const std::string inlineStyle = cq::BuildTableMarkup(doc, output);
        output.html5Style = cq::Html5StyleMode::classNames;
        const std::string classNames = cq::BuildTableMarkup(doc, output);
        output.form = cq::HtmlForm::html4;
        const std::string html4 = cq::BuildTableMarkup(html4Doc, output);
        return Write(dir_ + "/" + name + "-5.html", Page(inlineStyle, false)) &&
               Write(dir_ + "/" + name + "-4.html", Page(html4, false)) &&
               Write(dir_ + "/" + name + "-sheet-5.html", Page(classNames, true)) &&
               Write(dir_ + "/" + name + "-sheet-4.html", Page(html4, true));
    }

    bool Add(const std::string& name, const TableDocument& doc) { return Add(name, doc, doc); }

private:
    std::string dir_;
};

// The table with each cell aligned as HTML 4.01 aligns it, horizontally by its own code, else
// its column's, else its row's; vertically by its own, else its row's, else its column's; and
// no column alignment left.
TableDocument ColumnAlignmentsOnCells(TableDocument doc) {
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        const cq::AlignPair row =
            cq::UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]);
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const cq::AlignPair col =
                cq::UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]);
            cq::CellRecord& cell = doc.grid.Record(c, r);
            cell.align = cell.align != 0 ? cell.align : col.h != 0 ? col.h : row.h;
            cell.valign = cell.valign != 0 ? cell.valign : row.v != 0 ? row.v : col.v;
        }
    }
    for (std::int32_t& column : doc.columnAlignments) {
        column = 0;
    }
    return doc;
}

// The HTML 4 form of a random table drawn as its HTML5 form is: column alignments on the cells,
// blocks cut at their group's end with empty cells after them, no rows where no cell begins (a
// browser draws such a row, empty, with a row's border spacing or its corners, which the HTML5
// form, leaving the row out, cannot draw) but every column, and the summary, which the HTML 4
// form's attribute does not draw, drawn at the end of the caption as the HTML5 form draws it.
TableDocument Html4OfRandomTable(const TableDocument& doc) {
    TableDocument html4 = cq::testing::Html5LaidOutTable(ColumnAlignmentsOnCells(doc), false);
    if (!html4.summary.empty()) {
        html4.caption += "<details class=\"" + std::string(cq::kHtml5SummaryClass) +
                         "\"><summary>" + std::string(cq::kHtml5SummaryLabel) + "</summary>" +
                         html4.summary + "</details>";
    }
    return html4;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: cellquilt_rendering_pages DIR\n", stderr);
        return 2;
    }
    Pages pages(argv[1]);
    bool written = true;
    for (const int border : {0, 1, 3}) {
        for (std::uint8_t frame = 0; frame < 9; ++frame) {
            for (std::uint8_t rules = 0; rules < 6; ++rules) {
                TableDocument doc = SampleTable();
                doc.border = border;
                doc.frame = frame;
                doc.rules = rules;
                written = written &&
                          pages.Add("border" + std::to_string(border) + "-frame" +
                                        std::to_string(frame) + "-rules" + std::to_string(rules),
                                    doc);
            }
        }
    }
    // Every form of width text: pixels, percent, fractions, blanks, units, zero and no number.
    const char* const widths[] = {"300", "80%",     "1.5",  "50 %",  "0",     "0.0%",
                                  "-5",  "garbage", "20em", "\"x\"", "007",   " 250.75",
                                  "2.%", "33.3%",   "1e3",  "+5",    "5.5.5", "400\t%"};
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        TableDocument doc = SampleTable();
        doc.border = 1;
        doc.width = widths[i];
        doc.caption = "幅";
        written = written && pages.Add("width-" + std::to_string(i), doc);
    }
    // Every cell code and every row code, in a table wide enough to show them.
    TableDocument cells = SampleTable();
    cells.border = 1;
    cells.width = "500";
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c) {
            cq::CellRecord& cell = cells.grid.Record(c, r);
            cell.align = static_cast<std::uint8_t>((r + c) % 5);
            cell.valign = static_cast<std::uint8_t>((r * 3 + c) % 5);
        }
    }
    written = written && pages.Add("cell-alignments", cells);
    TableDocument rows = SampleTable();
    rows.border = 1;
    rows.width = "500";
    for (int r = 1; r <= 4; ++r) {
        rows.rowAlignments[static_cast<std::size_t>(r)] =
            cq::PackAlignPair(static_cast<std::uint8_t>(r % 5), static_cast<std::uint8_t>(5 - r));
    }
    rows.grid.Record(2, 2).align = 1;
    rows.grid.Record(2, 2).valign = 3;
    written = written && pages.Add("row-alignments", rows);
    TableDocument columns = rows;
    for (int c = 1; c <= 3; ++c) {
        columns.columnAlignments[static_cast<std::size_t>(c)] =
            cq::PackAlignPair(static_cast<std::uint8_t>(c + 1), static_cast<std::uint8_t>(c));
    }
    columns.rowAlignments[3] = 0;
    written = written && pages.Add("column-alignments", columns, ColumnAlignmentsOnCells(columns));
    // Random tables of every shape, among them blocks across row groups and rows and columns
    // where no cell begins.
    cq::testing::Draw draw(40);
    for (int i = 0; i < 200; ++i) {
        const TableDocument doc = cq::testing::RandomTable(draw);
        written = written && pages.Add("random-" + std::to_string(i), doc, Html4OfRandomTable(doc));
    }
    if (!written) {
        std::fprintf(stderr, "cellquilt_rendering_pages: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
