// Writes the pages whose cells a browser draws before and after a put-back: COUNT random pages
// (support/PutBackPages.h) with a style sheet whose rules select the table's, rows' and cells'
// classes and data attributes, each put back after random edits. FOLDER/pages.html shows every
// page as read and as put back, each in a frame of its own, and names the cells that the edits
// left as they were read (their place, header flag, spans, alignments, their row's alignment and
// group; only their text may have changed): once loaded it compares those cells' computed style
// in both frames and writes what differs, then a line "compared N cells of M pages, D differ".
// Usage: putback_style_pages FOLDER COUNT SEED.
#include "import/PageTables.h"
#include "model/TableEditor.h"
#include "page/TablePage.h"
#include "support/PutBackPages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

using cq::TableDocument;

// The rules a site's style sheet might hold for its tables: by the table's class and data
// attribute, the rows' classes, the cells' class and place.
constexpr std::string_view kStyle = R"css(<style>
table.t td, table.t th { color: rgb(20, 40, 60); white-space: nowrap; }
table.t[data-x="1"] td { font-style: italic; }
tr.r0 > * { background-color: rgb(250, 240, 230); }
tr.r1 > * { background-color: rgb(230, 250, 240); }
tr.r2 > * { background-color: rgb(240, 230, 250); }
tr.r3 > * { background-color: rgb(200, 220, 240); }
tr.r4 > * { vertical-align: bottom; }
tr.r5 > * { font-weight: 300; }
.k { color: rgb(200, 0, 0); font-weight: 900; }
[data-c$=".1"] { white-space: pre; }
[data-c$=".2"] { text-decoration: underline; }
</style>
)css";

// Compares the cells each after-frame names (data-same: places read as "row.column") with those
// of the same place in the frame before it.
constexpr std::string_view kScript = R"js(<script>
const kProperties = ['text-align', 'vertical-align', 'color', 'background-color', 'font-weight',
                     'font-style', 'white-space', 'text-decoration-line'];
function Cells(frame) {
  const cells = new Map();
  for (const cell of frame.contentDocument.querySelectorAll('td, th')) {
    const place = cell.getAttribute('data-c');
    if (place !== null) cells.set(place, [...(cells.get(place) || []), cell]);
  }
  return cells;
}
onload = () => {
  let out = '', compared = 0, differ = 0, pages = 0;
  for (const after of document.querySelectorAll('iframe[data-same]')) {
    const before = document.getElementById('before-' + after.dataset.page);
    const was = Cells(before), is = Cells(after);
    ++pages;
    for (const place of after.dataset.same.split(' ').filter(p => p)) {
      const a = was.get(place) || [], b = is.get(place) || [];
      ++compared;
      if (a.length !== 1 || b.length !== 1) {
        ++differ;
        out += `page ${after.dataset.page} cell ${place}: ${a.length} before, ${b.length} after\n`;
        continue;
      }
      const sa = getComputedStyle(a[0]), sb = getComputedStyle(b[0]);
      if (sa.getPropertyValue('color') === '' || sb.getPropertyValue('color') === '') {
        ++differ;
        out += `page ${after.dataset.page} cell ${place}: not drawn\n`;
        continue;
      }
      const lost = kProperties.filter(p => sa.getPropertyValue(p) !== sb.getPropertyValue(p));
      if (lost.length) {
        ++differ;
        out += `page ${after.dataset.page} cell ${place}: ` +
               lost.map(p => `${p} ${sa.getPropertyValue(p)} -> ${sb.getPropertyValue(p)}`).join(', ') + '\n';
      }
    }
  }
  document.getElementById('result').textContent =
      out + `compared ${compared} cells of ${pages} pages, ${differ} differ\n`;
};
</script>
)js";

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        out += ch == '&' ? "&amp;" : ch == '"' ? "&quot;" : std::string(1, ch);
    }
    return out;
}

// Which part of the table a row is in: 0 head, 1 body, 2 foot.
int RowPart(const TableDocument& doc, int row) {
    return row <= doc.headerRows ? 0 : row > doc.DataRowCount() - doc.footerRows ? 2 : 1;
}

// The places as read of the cells of `doc` that stand as they were read in `read`, but for
// their texts.
std::string SameCells(const TableDocument& read, const TableDocument& doc) {
    std::string places;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        const int readRow = doc.rowSources[static_cast<std::size_t>(r)];
        if (readRow == 0 || RowPart(read, readRow) != RowPart(doc, r) ||
            read.rowAlignments[static_cast<std::size_t>(readRow)] !=
                doc.rowAlignments[static_cast<std::size_t>(r)]) {
            continue;
        }
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const int readCol = doc.columnSources[static_cast<std::size_t>(c)];
            if (readCol == 0 || doc.grid.Record(c, r).merge == cq::MergeRole::covered ||
                !(read.grid.Record(readCol, readRow) == doc.grid.Record(c, r)) ||
                read.columnAlignments[static_cast<std::size_t>(readCol)] !=
                    doc.columnAlignments[static_cast<std::size_t>(c)]) {
                continue;
            }
            places += std::to_string(readRow - 1) + "." + std::to_string(readCol - 1) + " ";
        }
    }
    return places;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: putback_style_pages FOLDER COUNT SEED\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    std::mt19937 random(static_cast<std::uint32_t>(std::atoi(argv[3])));
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "pages.html", std::ios::binary);
    out << "<!DOCTYPE html><html><body>\n<pre id=\"result\"></pre>\n";
    for (int page = 0; page < count; ++page) {
        cq::testing::PageStyle style(random);
        const std::string bytes = style.Page(2 + page % 3, 2 + page % 5, std::string(kStyle));
        const cq::ImportedTable imported =
            cq::ImportPageTable(bytes, 0, cq::MakeStartTable({}), cq::testing::kOpenReading);
        const std::optional<cq::PageWithTable> opened = cq::testing::OpenedPage(bytes, imported);
        if (!opened) {
            std::cerr << "page " << page << " cannot be put back:\n" << bytes;
            return 1;
        }
        cq::TableEditor editor;
        editor.RecoverTable(*imported.table);
        cq::testing::RandomEdits(editor, random, 1 + page % 6);
        const std::optional<cq::PageWithTable> put =
            cq::PutTableBack(opened->bytes, opened->place, opened->kept, editor.Document(),
                             cq::BuildTableFileMarkup(editor.Document(), false));
        if (!put) {
            std::cerr << "page " << page << " was not put back\n";
            return 1;
        }
        out << "<iframe sandbox=\"allow-same-origin\" id=\"before-" << page << "\" srcdoc=\""
            << Escaped(bytes) << "\"></iframe>\n<iframe sandbox=\"allow-same-origin\" data-page=\""
            << page << "\" data-same=\"" << SameCells(*imported.table, editor.Document())
            << "\" srcdoc=\"" << Escaped(put->bytes) << "\"></iframe>\n";
    }
    out << kScript << "</body></html>\n";
    return out ? 0 : 1;
}
