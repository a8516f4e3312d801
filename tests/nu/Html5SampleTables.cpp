// Writes random tables in the HTML5 form for the HTML checker: for each, the preview page
// (page-N.html) and the markup as the copy command gives it inside a minimal HTML5 document
// (markup-N.html). Usage: html5_sample_tables FOLDER COUNT SEED.
//
// Every table holds a valid table model, as the checker asks of any table: no block reaches from
// one row group into another and every row and every column has a cell that begins in it (blocks
// that leave a row or a column without one are not made). Everything else is drawn at random:
// sizes, texts with markup, header cells, blocks, the cells', rows' and columns' alignments,
// header and footer rows, caption, summary, border, width (of every form a browser reads, and
// random texts), frame, rules, the tag case, the line layout and both spellings of the CSS.
#include "html/TableHtml.h"
#include "model/Alignment.h"
#include "model/TableDocument.h"
#include "preview/PreviewPage.h"
#include "setup/OutputSettings.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

using cq::CellRecord;
using cq::MergeRole;
using cq::TableDocument;

constexpr std::array<std::string_view, 10> kTexts = {"",
                                                     "品名",
                                                     "東京都の支店",
                                                     "価格 <b>千円</b>",
                                                     "数量&amp;単位",
                                                     "一行目<br>二行目",
                                                     "ｶﾀｶﾅの見出し",
                                                     "日本語の説明文です。",
                                                     "12,345",
                                                     "<i>注</i>記"};
// Widths of every form a browser reads differently; a table draws one of them or a random text.
constexpr std::array<std::string_view, 14> kWidths = {"",    "300", "80%",     "100%",    "20em",
                                                      "1.5", "-5",  "50 %",    "garbage", "\"x\"",
                                                      "0",   "2.%", " 007.50", "0.0%"};
constexpr std::string_view kWidthCharacters = "0123456789.%- x\"<&e";

class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    int Int(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(engine_);
    }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    std::uint8_t Code(int most) { return static_cast<std::uint8_t>(Chance(50) ? 0 : Int(1, most)); }

private:
    std::mt19937 engine_;
};

// Whether every data row and every data column has a cell that is not covered.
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

// Joins the block when its cells are plain and it keeps the table valid.
void TryBlock(TableDocument& doc, int left, int top, int cols, int rows) {
    cq::TableGrid& grid = doc.grid;
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            if (grid.Record(c, r).merge != MergeRole::plain) {
                return;
            }
        }
    }
    const TableDocument before = doc;
    grid.Record(left, top).merge = MergeRole::origin;
    grid.Record(left, top).span = {rows, cols};
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            if (r != top || c != left) {
                CellRecord covered;
                covered.merge = MergeRole::covered;
                covered.origin = {top, left};
                grid.Record(c, r) = covered;
                grid.SetText(c, r, doc.coveredCellText);
            }
        }
    }
    if (cq::BlockCrossesRowGroups(doc) || !EveryLineHasACell(doc)) {
        doc = before;
    }
}

TableDocument RandomTable(Draw& draw) {
    TableDocument doc;
    const int cols = draw.Int(1, 6);
    const int rows = draw.Int(1, 7);
    doc.grid.Reset(cols + 1, rows + 1);
    cq::InitTableModel(doc);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            doc.grid.SetText(c, r,
                             kTexts[static_cast<std::size_t>(draw.Int(0, kTexts.size() - 1))]);
            CellRecord& cell = doc.grid.Record(c, r);
            cell.header = draw.Chance(30);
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
    doc.headerRows = draw.Int(0, 2);
    doc.footerRows = draw.Int(0, 2);
    for (int tries = draw.Int(0, 4); tries > 0; --tries) {
        const int left = draw.Int(1, cols);
        const int top = draw.Int(1, rows);
        TryBlock(doc, left, top, draw.Int(1, cols - left + 1), draw.Int(1, rows - top + 1));
    }
    doc.oneLineRows = draw.Chance(50);
    doc.caption = draw.Chance(50) ? "四半期の<b>売上</b>" : "";
    doc.summary = draw.Chance(50) ? "支店ごとの売上を&amp;四半期ごとに示す表" : "";
    doc.border = draw.Chance(40) ? 0 : draw.Int(1, 5);
    if (draw.Chance(80)) {
        doc.width = kWidths[static_cast<std::size_t>(draw.Int(0, kWidths.size() - 1))];
    } else {
        for (int length = draw.Int(1, 6); length > 0; --length) {
            doc.width += kWidthCharacters[static_cast<std::size_t>(
                draw.Int(0, static_cast<int>(kWidthCharacters.size()) - 1))];
        }
    }
    doc.frame = draw.Code(8);
    doc.rules = draw.Code(5);
    return doc;
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: html5_sample_tables FOLDER COUNT SEED\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    Draw draw(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const TableDocument doc = RandomTable(draw);
        cq::OutputSettings output;
        output.form = cq::HtmlForm::html5;
        output.lowerCaseTags = draw.Chance(50);
        output.html5Style =
            draw.Chance(50) ? cq::Html5StyleMode::inlineStyle : cq::Html5StyleMode::classNames;
        const std::string markup = cq::BuildTableMarkup(doc, output);
        const auto page = cq::BuildPreviewPage(doc, output, markup);
        const std::string document =
            "<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n"
            "<meta charset=\"utf-8\">\r\n<title>表のマークアップ</title>\r\n"
            "</head>\r\n<body>\r\n" +
            markup + "</body>\r\n</html>\r\n";
        const std::string name = std::to_string(i) + ".html";
        if (!page || !WriteFile(folder / ("page-" + name), *page) ||
            !WriteFile(folder / ("markup-" + name), document)) {
            std::cerr << "html5_sample_tables: cannot write table " << i << " into " << folder
                      << "\n";
            return 1;
        }
    }
    return 0;
}
