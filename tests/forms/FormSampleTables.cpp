// Writes tables in one of the languages other than HTML for that language's own tools to read
// back: random tables of every shape and the tables of the given HTML pages, all in one document
// (tables.EXT, the tables apart by a blank line, or a page each for LaTeX), and what each table
// holds (expected.json): its caption and, row by row, every cell that is not covered with its
// spans, header flag and text as a reader sees it. The checker compares the two.
// Usage: form_sample_tables FORM FOLDER COUNT SEED [PAGE...]
//
// Texts hold what each language has to escape or turn into its own markup: the characters of
// its syntax, bold, italic, line breaks, character references and markup that stays text.
#include "forms/CellInline.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/Alignment.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"
#include "support/RandomTables.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cq::CellRecord;
using cq::MergeRole;
using cq::TableDocument;

constexpr std::array<std::string_view, 34> kTexts = {
    "",
    "品名",
    "東京都の支店",
    "価格 <b>千円</b>",
    "数量&amp;単位",
    "一行目<br>二行目",
    "ｶﾀｶﾅの見出し",
    "12,345",
    "<i>注</i>記",
    "a|b",
    "x*y_z",
    "[link] and [[page]]",
    "{{template}}",
    "it's 'quoted' \"twice\"",
    "50% off",
    "$5 &amp; #1",
    "back\\slash",
    "~tilde^caret",
    "<b>bold</b> and <i>italic</i> text",
    "<b><i>both</i></b>",
    "&lt;tag&gt; &#x41;&#66;",
    "- dash",
    "1. one",
    "* star",
    "# hash",
    ":colon",
    "=equals=",
    "!bang",
    "a -- b ... c",
    "(C) 2024",
    "<span class=\"x\">kept</span>",
    "+plus+",
    "`tick`",
    "a  \t b",
};

using cq::testing::Draw;

// Whether every data row and every data column has a cell that begins in it; the tools lay a
// row or column of covered cells alone out differently, as browsers do.
bool EveryLineHasACell(const TableDocument& doc) {
    const cq::TableGrid& grid = doc.grid;
    for (int r = 1; r < grid.RowCount(); ++r) {
        bool found = false;
        for (int c = 1; c < grid.ColCount() && !found; ++c) {
            found = grid.Record(c, r).merge != MergeRole::covered;
        }
        if (!found) {
            return false;
        }
    }
    for (int c = 1; c < grid.ColCount(); ++c) {
        bool found = false;
        for (int r = 1; r < grid.RowCount() && !found; ++r) {
            found = grid.Record(c, r).merge != MergeRole::covered;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Joins the block when its cells are plain and every line keeps a cell of its own.
void TryBlock(TableDocument& doc, int left, int top, int cols, int rows) {
    const TableDocument before = doc;
    cq::testing::TryBlock(doc, left, top, cols, rows);
    if (!EveryLineHasACell(doc)) {
        doc = before;
    }
}

TableDocument RandomFormTable(Draw& draw) {
    TableDocument doc;
    const int cols = draw.Int(1, 6);
    const int rows = draw.Int(1, 7);
    doc.grid.Reset(cols + 1, rows + 1);
    cq::InitTableModel(doc);
    const bool headerColumn = draw.Chance(30);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            doc.grid.SetText(c, r,
                             kTexts[static_cast<std::size_t>(draw.Int(0, kTexts.size() - 1))]);
            CellRecord& cell = doc.grid.Record(c, r);
            cell.header = (headerColumn && c == 1) || draw.Chance(15);
            cell.align = draw.Code(4);
            cell.valign = draw.Code(4);
        }
        doc.rowAlignments[static_cast<std::size_t>(r)] =
            cq::PackAlignPair(draw.Code(4), draw.Code(4));
    }
    for (int c = 1; c <= cols; ++c) {
        doc.columnAlignments[static_cast<std::size_t>(c)] =
            cq::PackAlignPair(draw.Code(4), draw.Code(4));
    }
    doc.headerRows = draw.Int(0, std::min(rows, 2));
    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= doc.headerRows; ++r) {
            doc.grid.Record(c, r).header = draw.Chance(90);
        }
    }
    doc.footerRows = draw.Int(0, rows - doc.headerRows);
    for (int tries = draw.Int(0, 4); tries > 0; --tries) {
        const int left = draw.Int(1, cols);
        const int top = draw.Int(1, rows);
        TryBlock(doc, left, top, draw.Int(1, cols - left + 1), draw.Int(1, rows - top + 1));
    }
    doc.caption = draw.Chance(50) ? "四半期の<b>売上</b> | 100%" : "";
    doc.border = draw.Chance(40) ? 0 : draw.Int(1, 5);
    return doc;
}

void PutJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                out += ' ';
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// {"caption": ..., "headerRows": N, "cells": [[row, col, rows, cols, header, text], ...]}
std::string Expected(const TableDocument& doc) {
    cq::CellInline inlineText;
    std::string out = "{\"caption\": ";
    inlineText.Read(doc.caption);
    PutJsonString(out, inlineText.PlainText());
    out += ", \"headerRows\": " + std::to_string(cq::SplitRowGroups(doc).head) + ", \"cells\": [";
    bool first = true;
    for (int r = 1; r < doc.grid.RowCount(); ++r) {
        for (int c = 1; c < doc.grid.ColCount(); ++c) {
            const CellRecord& cell = doc.grid.Record(c, r);
            if (cell.merge == MergeRole::covered) {
                continue;
            }
            const bool origin = cell.merge == MergeRole::origin;
            out += first ? "\n  [" : ",\n  [";
            first = false;
            out += std::to_string(r) + ", " + std::to_string(c) + ", " +
                   std::to_string(origin ? cell.span.rows : 1) + ", " +
                   std::to_string(origin ? cell.span.cols : 1) + ", " +
                   (cell.header ? "true" : "false") + ", ";
            inlineText.Read(doc.grid.Text(c, r));
            PutJsonString(out, inlineText.PlainText());
            out += ']';
        }
    }
    return out + "]}";
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: form_sample_tables FORM FOLDER COUNT SEED [PAGE...]\n";
        return 2;
    }
    const std::optional<cq::OutputFormName> form = cq::FindOutputForm(argv[1]);
    if (!form || form->language == cq::TableLanguage::html) {
        std::cerr << "form_sample_tables: no such form: " << argv[1] << "\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const int count = std::atoi(argv[3]);
    Draw draw(static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));

    std::vector<TableDocument> tables;
    for (int i = 0; i < count; ++i) {
        tables.push_back(RandomFormTable(draw));
    }
    for (int a = 5; a < argc; ++a) {
        const std::string page = ReadFile(argv[a]);
        for (std::size_t index = 0;; ++index) {
            cq::ImportedTable read = cq::ImportTableFile(page, argv[a], {}, TableDocument{}, index);
            if (!read.table) {
                break;
            }
            tables.push_back(std::move(*read.table));
            if (index + 1 >= read.pageTables.size()) {
                break;
            }
        }
    }

    cq::OutputSettings output;
    output.language = form->language;
    output.form = form->form;
    std::string document;
    std::string expected = "[";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        output.latexBooktabs = draw.Chance(50);
        if (i > 0) {
            document += form->language == cq::TableLanguage::latex ? "\n\\clearpage\n\n" : "\n";
            expected += ",\n";
        }
        document += cq::BuildOutputMarkup(tables[i], output);
        expected += Expected(tables[i]);
    }
    expected += "]\n";
    std::filesystem::create_directories(folder);
    const std::string name = "tables." + std::string(cq::FormFileExtension(form->language));
    if (!WriteFile(folder / name, document) || !WriteFile(folder / "expected.json", expected)) {
        std::cerr << "form_sample_tables: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
