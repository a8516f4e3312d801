// Writes random tables in the HTML5 form for the HTML checker (support/RandomTables.h: every
// shape the grid can hold, none left out), each in a random tag case and in both spellings of
// its CSS (inline and class), every other one with its headers named by id: for each, the preview
// page (page-N-STYLE.html) and the markup as the copy command gives it inside a minimal HTML5
// document (markup-N-STYLE.html); it fails when no table cuts a block at a row group's end or
// leaves out a row or a column. Usage: html5_sample_tables FOLDER COUNT SEED.
#include "html/Html5Layout.h"
#include "html/TableHtml.h"
#include "model/TableDocument.h"
#include "preview/PreviewPage.h"
#include "setup/OutputSettings.h"
#include "support/RandomTables.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using cq::TableDocument;
using cq::testing::Draw;
using cq::testing::RandomTable;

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
    // Tables with blocks cut at a group's end, with rows and with columns left out.
    int cut = 0;
    int rowsLeftOut = 0;
    int columnsLeftOut = 0;
    for (int i = 0; i < count; ++i) {
        const TableDocument doc = RandomTable(draw);
        const cq::Html5Layout layout(doc);
        cut += layout.CutBlocks().empty() ? 0 : 1;
        columnsLeftOut += layout.WrittenColumns() < doc.DataColCount() ? 1 : 0;
        for (int r = 1; r <= doc.DataRowCount(); ++r) {
            if (!layout.RowWritten(r)) {
                ++rowsLeftOut;
                break;
            }
        }
        cq::OutputSettings output;
        output.form = cq::HtmlForm::html5;
        output.lowerCaseTags = draw.Chance(50);
        // Every other table names its headers by id, the others as auto does.
        output.html5Headers =
            i % 2 == 0 ? cq::Html5HeadersMode::ids : cq::Html5HeadersMode::automatic;
        for (const cq::Html5StyleMode style :
             {cq::Html5StyleMode::inlineStyle, cq::Html5StyleMode::classNames}) {
            output.html5Style = style;
            const std::string markup = cq::BuildTableMarkup(doc, output);
            const auto page = cq::BuildPreviewPage(doc, output, markup);
            const std::string document =
                "<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n"
                "<meta charset=\"utf-8\">\r\n<title>表のマークアップ</title>\r\n"
                "</head>\r\n<body>\r\n" +
                markup + "</body>\r\n</html>\r\n";
            const std::string name =
                std::to_string(i) +
                (style == cq::Html5StyleMode::classNames ? "-class.html" : "-inline.html");
            if (!page || !WriteFile(folder / ("page-" + name), *page) ||
                !WriteFile(folder / ("markup-" + name), document)) {
                std::cerr << "html5_sample_tables: cannot write table " << i << " into " << folder
                          << "\n";
                return 1;
            }
        }
    }
    std::cout << count << " tables, " << cut << " with blocks cut at a row group's end, "
              << rowsLeftOut << " with rows and " << columnsLeftOut
              << " with columns where no cell begins\n";
    if (count > 0 && (cut == 0 || rowsLeftOut == 0 || columnsLeftOut == 0)) {
        std::cerr << "html5_sample_tables: a shape of table is missing\n";
        return 1;
    }
    return 0;
}
