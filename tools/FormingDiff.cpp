// Compares the layout that opening a table gives with the one a browser draws, over seeded
// random messy tables (scripts/browser-diff runs it with headless Chromium).
//
//   cellquilt_forming_diff page SEED|@FILE FIRST COUNT  writes a page that shows tables FIRST
//       to FIRST+COUNT-1 of the seed's sequence (or of the file, one a line), each in a frame
//       with scripting off, and that writes the grid each one is drawn on into its element
//       "drawn" once loaded
//   cellquilt_forming_diff compare SEED|@FILE DUMP...   reads those grids from the pages'
//       dumped documents, opens the same tables and tells how many agree
#include "import/DrawnGrid.h"
#include "import/TableImport.h"
#include "model/TableLimits.h"
#include "text/MarkupReference.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace cq {
namespace {

// A table such as pasted and hand-written pages hold: ragged rows, odd and overlapping spans,
// row groups in any order, end tags left out, nested tables, and markup that the parser may
// move out of the table or take as a cell. Each cell's text begins with its name, "c" and a
// number; a cell of a nested table is named "n" and a number.
class MessyTable {
public:
    explicit MessyTable(std::uint32_t seed) : rng_(seed) {}

    std::string Build() {
        out_ = "<!DOCTYPE html><table";
        out_ += Chance(20) ? " border=1>" : ">";
        if (Chance(20)) {
            out_ += "<caption>cap</caption>";
        }
        if (Chance(15)) {
            out_ += Chance(50) ? "<colgroup><col span=2><col></colgroup>" : "<col span=3>";
        }
        const int groups = 1 + Pick(3);
        for (int g = 0; g < groups; ++g) {
            static const char* const kGroups[] = {"", "thead", "tbody", "tfoot"};
            const std::string group = kGroups[Pick(4)];
            if (!group.empty()) {
                out_ += "<" + group + ">";
            }
            const int rows = Pick(5);
            for (int r = 0; r < rows; ++r) {
                out_ += Chance(85) ? "<tr>" : "";
                const int cells = Pick(5);
                for (int c = 0; c < cells; ++c) {
                    Cell();
                    if (Chance(8)) {
                        Mess();
                    }
                }
                out_ += Chance(50) ? "</tr>" : "";
                if (Chance(6)) {
                    Mess();
                }
            }
            if (!group.empty() && Chance(60)) {
                out_ += "</" + group + ">";
            }
        }
        out_ += Chance(70) ? "</table>" : "";
        out_ += Chance(10) ? "<p>after" : "";
        return out_;
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void Cell() {
        static const char* const kColSpans[] = {"2", "3", "4",   "0",  "-1", "2x", " 3", "",
                                                "5", "2", "abc", "+2", "3",  "7",  "2.5"};
        static const char* const kRowSpans[] = {"2",     "3", "4",  "0", "-1", "x",
                                                "65535", "5", "10", "2", "3",  "0"};
        const std::string tag = Chance(25) ? "th" : "td";
        out_ += "<" + tag;
        if (Chance(35)) {
            // Now and then a span that makes the table too wide to open.
            out_ += std::string(" colspan=\"") +
                    (Chance(1) ? "1000" : kColSpans[Pick(std::size(kColSpans))]) + "\"";
        }
        if (Chance(35)) {
            out_ += std::string(" rowspan=\"") + kRowSpans[Pick(std::size(kRowSpans))] + "\"";
        }
        out_ += ">c" + std::to_string(++cells_);
        if (Chance(8)) {
            nested_ += 2;
            out_ += "<table><tr><td>n" + std::to_string(nested_ - 1) + "<td colspan=2>n" +
                    std::to_string(nested_) + "</table>";
        }
        if (Chance(8)) {
            out_ += Chance(50) ? " <b>b</b>" : "<br>x";
        }
        out_ += Chance(50) ? "</" + tag + ">" : "";
    }

    void Mess() {
        switch (Pick(17)) {
        case 0:
            out_ += "x";
            break;
        case 1:
            out_ += "<div>d</div>";
            break;
        case 2:
            out_ += "<div>";
            Cell();
            out_ += "</div>";
            break;
        case 3:
            out_ += "<!--c-->";
            break;
        case 4:
            out_ += Chance(50) ? "<form>" : "<input type=hidden>";
            break;
        case 5:
            out_ += "<script></script><style></style>";
            break;
        case 6:
            out_ += "<template><td>t</td></template>";
            break;
        case 7:
            out_ += "<noscript>";
            Cell();
            out_ += "</noscript>";
            break;
        case 8:
            out_ += "</td>";
            break;
        case 9:
            out_ += "</tr>";
            break;
        case 10:
            out_ += Chance(50) ? "</tbody>" : "<tbody>";
            break;
        case 11:
            out_ += "<caption>mid</caption>";
            break;
        case 12:
            out_ += "<col>";
            break;
        case 13:
            out_ += "<select><option>o</select>";
            break;
        case 14:
            out_ += "<svg><td>s</td></svg>";
            break;
        case 15:
            out_ += Chance(50) ? "<thead>" : "<tfoot>";
            break;
        default:
            out_ += "<p>";
            Cell();
            break;
        }
    }

    std::mt19937 rng_;
    std::string out_;
    int cells_ = 0;
    int nested_ = 0;
};

// The tables compared: the seed's random ones, or those of a file, one a line.
class TableSources {
public:
    // A seed, or "@" and the file's path.
    explicit TableSources(const std::string& from) {
        if (from.starts_with("@")) {
            std::ifstream in(from.substr(1));
            for (std::string line; std::getline(in, line);) {
                if (!line.empty()) {
                    tables_.push_back(line);
                }
            }
            listed_ = true;
        } else {
            seed_ = static_cast<std::uint32_t>(std::stoul(from));
        }
    }

    bool Listed() const { return listed_; }
    int Count() const { return static_cast<int>(tables_.size()); }
    std::string operator[](int index) const {
        return listed_
                   ? tables_.at(static_cast<std::size_t>(index))
                   : MessyTable(seed_ * 2654435761U + static_cast<std::uint32_t>(index)).Build();
    }

private:
    bool listed_ = false;
    std::uint32_t seed_ = 0;
    std::vector<std::string> tables_;
};

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '"') {
            out += "&quot;";
        } else if (const std::string_view reference = cq::MarkupReference(ch); !reference.empty()) {
            out += reference;
        } else {
            out += ch;
        }
    }
    return out;
}

// Draws each column and row of the frame's first table 20 pixels, each cell without its
// content, padding or border and the caption not at all, and reads every cell's rectangle as
// slots: "T index cols rows" and then "name col row cols rows" for each cell, counted from 1.
constexpr std::string_view kPageScript = R"js(
const kSlot = 20;
const html = 'http://www.w3.org/1999/xhtml';
const is = (node, ...names) => node.namespaceURI === html && names.includes(node.localName);
const force = (element, property, value) => element.style.setProperty(property, value, 'important');
function Drawn(frame, index) {
  const doc = frame.contentDocument;
  const table = doc.querySelector('table');
  if (!table) return `T ${index} none\n`;
  const rows = [];
  for (const group of table.children) {
    if (is(group, 'caption')) force(group, 'display', 'none');
    if (is(group, 'thead', 'tbody', 'tfoot')) rows.push(...[...group.children].filter(r => is(r, 'tr')));
    if (is(group, 'tr')) rows.push(group);
  }
  const cells = [];
  let columns = 1;
  for (const row of rows) {
    force(row, 'height', kSlot + 'px');
    for (const cell of row.children) {
      if (!is(cell, 'td', 'th')) continue;
      cells.push(cell);
      columns += cell.colSpan;
      for (const [p, v] of [['padding', '0'], ['border', 'none'], ['width', 'auto'], ['height', 'auto'],
                            ['font-size', '0'], ['line-height', '0'], ['overflow', 'hidden']])
        force(cell, p, v);
      for (const inner of cell.children) force(inner, 'display', 'none');
    }
  }
  const colgroup = doc.createElement('colgroup');
  for (let left = columns; left > 0; left -= 1000) {
    const col = doc.createElement('col');
    col.span = Math.min(left, 1000);
    force(col, 'width', kSlot + 'px');
    colgroup.append(col);
  }
  table.prepend(colgroup);
  for (const [p, v] of [['table-layout', 'fixed'], ['width', columns * kSlot + 'px'], ['border-spacing', '0'],
                        ['border-collapse', 'separate'], ['border', 'none'], ['padding', '0'], ['margin', '0']])
    force(table, p, v);
  const box = table.getBoundingClientRect();
  const slots = v => { const s = v / kSlot; return Math.abs(s - Math.round(s)) < 0.01 ? Math.round(s) : -1; };
  let width = 0;
  let out = '';
  for (const cell of cells) {
    const r = cell.getBoundingClientRect();
    const text = cell.firstChild && cell.firstChild.nodeType === Node.TEXT_NODE ? cell.firstChild.data : '';
    const name = (text.match(/^[A-Za-z0-9]+/) || ['?'])[0];
    const [x, y, w, h] = [slots(r.left - box.left), slots(r.top - box.top), slots(r.width), slots(r.height)];
    width = Math.max(width, x + w);
    out += `${name} ${x + 1} ${y + 1} ${w} ${h}\n`;
  }
  return `T ${index} ${width} ${slots(box.height)}\n` + out;
}
onload = () => {
  let out = '';
  document.querySelectorAll('iframe').forEach((frame) => { out += Drawn(frame, frame.dataset.index); });
  document.getElementById('drawn').textContent = out;
};
)js";

int WritePage(const TableSources& sources, int first, int count) {
    std::cout << "<!DOCTYPE html><html><body>\n";
    for (int i = first; i < first + count; ++i) {
        std::cout << "<iframe sandbox=\"allow-same-origin\" data-index=\"" << i << "\" srcdoc=\""
                  << Escaped(sources[i]) << "\"></iframe>\n";
    }
    std::cout << "<pre id=\"drawn\"></pre>\n<script>" << kPageScript << "</script>\n";
    return 0;
}

// The grids read from dumped pages, by table index; a grid of no size for a page without table.
std::map<int, testing::DrawnGrid> ReadDumps(const std::vector<std::string>& paths) {
    std::map<int, testing::DrawnGrid> grids;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        const std::string dump{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const std::size_t start = dump.find("<pre id=\"drawn\">");
        const std::size_t end = dump.find("</pre>", start);
        if (start == std::string::npos || end == std::string::npos) {
            std::cerr << path << ": no drawn grids\n";
            continue;
        }
        std::istringstream lines(dump.substr(start + 16, end - start - 16));
        std::string line;
        testing::DrawnGrid* grid = nullptr;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first == "T") {
                int index = 0;
                words >> index;
                grid = &grids[index];
                words >> grid->cols >> grid->rows;
                continue;
            }
            testing::DrawnCell cell{first};
            words >> cell.col >> cell.row >> cell.cols >> cell.rows;
            if (grid) {
                grid->cells.push_back(cell);
            }
        }
    }
    for (auto& [index, grid] : grids) {
        testing::SortByName(grid);
    }
    return grids;
}

enum class Verdict { alike, cut, limits, differ };

Verdict Judge(const testing::DrawnGrid& drawn, const ImportedTable& imported) {
    if (!imported.table) {
        if (imported.refusal == ImportRefusal::tooLarge) {
            return drawn.cols > kMaxDataColumns || drawn.rows > kMaxDataRows ? Verdict::limits
                                                                             : Verdict::differ;
        }
        return drawn.cells.empty() ? Verdict::alike : Verdict::differ;
    }
    const testing::DrawnGrid ours = testing::DrawnCells(*imported.table);
    if (ours == drawn) {
        return Verdict::alike;
    }
    return testing::DiffersOnlyByCut(drawn, ours) ? Verdict::cut : Verdict::differ;
}

int Compare(const TableSources& sources, const std::vector<std::string>& dumps) {
    const std::map<int, testing::DrawnGrid> browser = ReadDumps(dumps);
    const TableDocument base;
    std::map<Verdict, int> counts;
    for (const auto& [index, drawn] : browser) {
        const std::string source = sources[index];
        const ImportedTable imported = ImportHtmlTable(source, base);
        const Verdict verdict = Judge(drawn, imported);
        ++counts[verdict];
        // Listed tables are shown whole, so that their grids can be kept as cases of a test.
        if (verdict == Verdict::differ || sources.Listed()) {
            std::cout << "table " << index << ": " << source << "\n  browser "
                      << testing::Format(drawn) << "\n  opened  "
                      << (imported.table ? testing::Format(testing::DrawnCells(*imported.table))
                                         : "(refused)")
                      << "\n";
        }
    }
    std::cout << browser.size() << " tables: " << counts[Verdict::alike] << " drawn alike, "
              << counts[Verdict::cut] << " differ only by the cut, " << counts[Verdict::limits]
              << " beyond 200 columns or 1000 rows and refused, " << counts[Verdict::differ]
              << " differ otherwise\n";
    return counts[Verdict::differ] == 0 ? 0 : 1;
}

} // namespace
} // namespace cq

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "page") {
        const cq::TableSources sources(args[1]);
        const int count = sources.Listed() ? sources.Count() : std::stoi(args[3]);
        return cq::WritePage(sources, std::stoi(args[2]), std::min(count, std::stoi(args[3])));
    }
    if (args.size() >= 3 && args[0] == "compare") {
        return cq::Compare(cq::TableSources(args[1]),
                           std::vector<std::string>(args.begin() + 2, args.end()));
    }
    std::cerr << "usage: cellquilt_forming_diff page SEED|@FILE FIRST COUNT\n"
                 "       cellquilt_forming_diff compare SEED|@FILE DUMP...\n";
    return 2;
}
