// The header cells a reader assigns to each data cell of the HTML5 form's tables, found the way
// the HTML standard says: the markup parsed (Gumbo), the table formed into slots from its column
// groups, row groups, rows and cells, and then its algorithm for assigning header cells run over
// it. Nothing of this reader comes from the writer.
#include "HtmlTestSupport.h"
#include "html/TableHtml.h"
#include "support/Html5LaidOutTable.h"
#include "support/RandomTables.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace cq {
namespace {

using testing::MakeTable;
using testing::SampleTable;

// autoState stands for a scope attribute that is missing or has none of the four known values. For
// such a cell ColumnHeader and RowHeader decide from the data cells around it.
enum class Scope { autoState, row, col, rowgroup, colgroup };

// A cell is anchored at the zero-based slot (x, y). hasHeaders is kept apart from headers because
// an empty headers attribute still replaces the scanning algorithm and then gives no header cells.
// The flag empty starts true, and ReadContent only ever clears it.
struct FormedCell {
    int x = 0, y = 0, width = 1, height = 1;
    bool header = false;
    Scope scope = Scope::autoState;
    std::string id;
    bool hasHeaders = false;
    std::vector<std::string> headers;
    bool empty = true;
    std::string text;
    int rowGroup = -1; // the row group it is anchored in
};

// Cells are named by their index in cells, which stays good while the vector grows. A slot without
// an entry is covered by no cell, and a slot with several indices is covered by overlapping cells,
// which Scan passes over.
struct FormedTable {
    int width = 0, height = 0;
    std::vector<FormedCell> cells;
    std::map<std::pair<int, int>, std::vector<int>> slots; // (x, y) -> the cells covering it
    std::vector<std::pair<int, int>> columnGroups;         // first column, span
    std::vector<std::pair<int, int>> rowGroups;            // first row, height

    // Each group covers the half-open range from its first column to first plus span, so (1, 2)
    // holds columns 1 and 2. The result -1 means no group; callers must test for it, or two
    // ungrouped columns would seem to share one.
    int ColumnGroupOf(int x) const {
        for (std::size_t i = 0; i < columnGroups.size(); ++i) {
            if (x >= columnGroups[i].first && x < columnGroups[i].first + columnGroups[i].second) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // A null result means the slot is free. FormTable relies on this when it places cells, so it
    // erases an entry whose last cell is taken away and does not leave an empty vector behind.
    const std::vector<int>* CellsAt(int x, int y) const {
        const auto found = slots.find({x, y});
        return found == slots.end() ? nullptr : &found->second;
    }
    // All four bounds are inclusive. A data cell counts wherever it covers a slot of the range,
    // even if it is anchored outside, because the search goes over slots and not over anchors.
    bool DataCellIn(int x0, int x1, int y0, int y1) const {
        for (const auto& [slot, covering] : slots) {
            if (slot.first >= x0 && slot.first <= x1 && slot.second >= y0 && slot.second <= y1) {
                for (const int cell : covering) {
                    if (!cells[static_cast<std::size_t>(cell)].header) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
};

// A missing attribute and one with an empty value both come back as an empty string. Where the
// difference matters, as with headers, FormTable asks Gumbo directly.
std::string Attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : std::string();
}

// The rules for parsing non-negative integers, with the fallback the table model gives.
int NonNegative(const std::string& text, int fallback) {
    // Text that does not start with a digit after its leading white space gives the fallback, so
    // "-1" does. Whatever follows the digits is ignored: " 3x" gives 3.
    std::size_t at = text.find_first_not_of(" \t\n\f\r");
    if (at == std::string::npos || text[at] < '0' || text[at] > '9') {
        return fallback;
    }
    return std::atoi(text.c_str() + at);
}

// Whether the element holds no element and no text but white space, and its text.
void ReadContent(const GumboNode& node, bool& empty, std::string& text) {
    // The caller passes empty as true and text as the string to append to, since the recursion
    // adds to both and resets neither.
    for (unsigned i = 0; i < node.v.element.children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(node.v.element.children.data[i]);
        // A child element alone makes the cell not empty, even one without text such as an img.
        if (child->type == GUMBO_NODE_ELEMENT) {
            empty = false;
            ReadContent(*child, empty, text);
        } else if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_CDATA) {
            text += child->v.text.text;
            // Only these five characters are white space here. A no-break space is not among them,
            // so a cell holding just that counts as having content.
            for (const char ch : std::string(child->v.text.text)) {
                if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\f' && ch != '\r') {
                    empty = false;
                }
            }
        }
    }
}

// Text and comments between the tags are left out, so callers can step from table to group to row
// to cell. The node must itself be an element, because its children are read from the element
// member of a union.
std::vector<const GumboNode*> Elements(const GumboNode& node) {
    std::vector<const GumboNode*> elements;
    for (unsigned i = 0; i < node.v.element.children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(node.v.element.children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT) {
            elements.push_back(child);
        }
    }
    return elements;
}

// The search goes depth first in document order, so the first table wins and an outer table is
// found before one nested in its cells. Null means there is no table.
const GumboNode* FindTable(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT) {
        return nullptr;
    }
    if (node.v.element.tag == GUMBO_TAG_TABLE) {
        return &node;
    }
    for (const GumboNode* child : Elements(node)) {
        if (const GumboNode* table = FindTable(*child)) {
            return table;
        }
    }
    return nullptr;
}

// Forming a table: column groups, then each row group's rows with their cells, the cells placed
// in the first free slots of their row and their row spans ending with their row group.
FormedTable FormTable(const GumboNode& table) {
    // The parser has already added the tags HTML lets an author omit: a bare tr sits in a tbody
    // and a bare col in a colgroup. That is why rows are looked for only inside row groups and
    // columns only inside column groups.
    FormedTable t;
    for (const GumboNode* child : Elements(table)) {
        const GumboTag tag = child->v.element.tag;
        if (tag == GUMBO_TAG_COLGROUP) {
            int span = 0;
            for (const GumboNode* col : Elements(*child)) {
                if (col->v.element.tag == GUMBO_TAG_COL) {
                    span += std::max(1, NonNegative(Attribute(col->v.element, "span"), 1));
                }
            }
            // The span attribute of the group counts only when it has no col children; otherwise
            // their spans add up to its width.
            if (span == 0) {
                span = std::max(1, NonNegative(Attribute(child->v.element, "span"), 1));
            }
            // Groups lie side by side from the left. The tutorial's single col and two groups of
            // span 2 become (0, 1), (1, 2) and (3, 2), and the table is 5 wide before any cell is
            // read.
            t.columnGroups.push_back({t.width, span});
            t.width += span;
        } else if (tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT) {
            const int groupTop = t.height;
            const int group = static_cast<int>(t.rowGroups.size());
            std::vector<std::size_t> inGroup;
            int y = groupTop;
            for (const GumboNode* tr : Elements(*child)) {
                if (tr->v.element.tag != GUMBO_TAG_TR) {
                    continue;
                }
                int x = 0;
                for (const GumboNode* cellNode : Elements(*tr)) {
                    const GumboTag cellTag = cellNode->v.element.tag;
                    if (cellTag != GUMBO_TAG_TD && cellTag != GUMBO_TAG_TH) {
                        continue;
                    }
                    // Slots may already be taken by cells reaching down from rows above. In the
                    // tutorial the blank cell with rowspan 2 covers (0, 1), so "Produced", the
                    // first cell written in the second row, lands at x = 1.
                    while (t.CellsAt(x, y)) {
                        ++x;
                    }
                    FormedCell cell;
                    cell.x = x;
                    cell.y = y;
                    cell.header = cellTag == GUMBO_TAG_TH;
                    cell.width = std::clamp(
                        NonNegative(Attribute(cellNode->v.element, "colspan"), 1), 1, 1000);
                    // Unlike the column span, a row span of 0 is not raised to 1 here, because it
                    // has a meaning of its own in the table model.
                    cell.height =
                        std::min(NonNegative(Attribute(cellNode->v.element, "rowspan"), 1), 65534);
                    const std::string scope = Attribute(cellNode->v.element, "scope");
                    cell.scope = scope == "row"        ? Scope::row
                                 : scope == "col"      ? Scope::col
                                 : scope == "rowgroup" ? Scope::rowgroup
                                 : scope == "colgroup" ? Scope::colgroup
                                                       : Scope::autoState;
                    cell.id = Attribute(cellNode->v.element, "id");
                    if (gumbo_get_attribute(&cellNode->v.element.attributes, "headers")) {
                        cell.hasHeaders = true;
                        // The added space ends the last token inside the loop: "a b" becomes "a b
                        // " and gives a and b. Runs of white space give no empty tokens.
                        std::string tokens = Attribute(cellNode->v.element, "headers") + " ";
                        std::string token;
                        for (const char ch : tokens) {
                            if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r') {
                                if (!token.empty()) {
                                    cell.headers.push_back(token);
                                }
                                token.clear();
                            } else {
                                token += ch;
                            }
                        }
                    }
                    ReadContent(*cellNode, cell.empty, cell.text);
                    cell.rowGroup = group;
                    // Its slots now, so that the next cells of the row and of the rows below go
                    // past them; a span of 0 grows with the group.
                    for (int dy = 0; dy < std::max(cell.height, 1); ++dy) {
                        for (int dx = 0; dx < cell.width; ++dx) {
                            // The size of cells is the index this cell will have once it is pushed
                            // below, so the slots must be filled before the push.
                            t.slots[{x + dx, y + dy}].push_back(static_cast<int>(t.cells.size()));
                        }
                    }
                    inGroup.push_back(t.cells.size());
                    t.cells.push_back(cell);
                    x += cell.width;
                    // Cells may reach past the declared column groups, and a table without groups
                    // gets its whole width here.
                    t.width = std::max(t.width, x);
                }
                ++y;
            }
            // Row spans (0 and past the end alike) end with the group.
            for (const std::size_t i : inGroup) {
                FormedCell& cell = t.cells[i];
                // At this point y is the row after the group's last. In a group of rows 0 to 2, y
                // is 3, and a cell at row 1 with rowspan 5 is cut to 3 - 1 = 2 rows.
                const int height = cell.height == 0 || cell.y + cell.height > y
                                       ? std::max(1, y - cell.y)
                                       : cell.height;
                for (int dy = std::min(cell.height, height); dy < std::max(cell.height, height);
                     ++dy) {
                    for (int dx = 0; dx < cell.width; ++dx) {
                        std::vector<int>& covering = t.slots[{cell.x + dx, cell.y + dy}];
                        if (dy < height) {
                            covering.push_back(static_cast<int>(i));
                        } else {
                            // Rows past the group are given back. For the cell at row 1 cut from 5
                            // rows to 2, those are rows 3 to 5. If they stayed taken, the cells of
                            // the next group would be pushed to the right.
                            std::erase(covering, static_cast<int>(i));
                            if (covering.empty()) {
                                t.slots.erase({cell.x + dx, cell.y + dy});
                            }
                        }
                    }
                }
                // The new height is stored only now, since the loop above needs the old one to
                // know which rows changed.
                cell.height = height;
            }
            t.rowGroups.push_back({groupTop, y - groupTop});
            t.height = y;
        }
    }
    return t;
}

// An auto header cell is a column header when no data cell lies in any row it covers, across the
// whole table width. A cell of scope colgroup or rowgroup is neither a column nor a row header
// here; AssignedHeaders adds those on its own.
bool ColumnHeader(const FormedTable& t, const FormedCell& cell) {
    return cell.scope == Scope::col ||
           (cell.scope == Scope::autoState &&
            !t.DataCellIn(0, t.width - 1, cell.y, cell.y + cell.height - 1));
}

// The column test comes first, so an auto cell is never both kinds. With data cells in its rows
// and in its columns it is neither, and scanning never assigns it.
bool RowHeader(const FormedTable& t, const FormedCell& cell) {
    return cell.scope == Scope::row ||
           (cell.scope == Scope::autoState && !ColumnHeader(t, cell) &&
            !t.DataCellIn(cell.x, cell.x + cell.width - 1, 0, t.height - 1));
}

// The internal algorithm for scanning and assigning header cells.
void Scan(const FormedTable& t, int principal, int initialX, int initialY, int deltaX, int deltaY,
          std::vector<int>& headerList) {
    // The walk goes from the starting slot to the left or upwards, and one of the two deltas must
    // be -1 for it to end. The starting slot itself is not looked at, because the step comes
    // before the test.
    int x = initialX;
    int y = initialY;
    std::vector<int> opaque;
    const bool principalHeader = t.cells[static_cast<std::size_t>(principal)].header;
    bool inHeaderBlock = principalHeader;
    std::vector<int> fromBlock;
    if (principalHeader) {
        fromBlock.push_back(principal);
    }
    for (;;) {
        x += deltaX;
        y += deltaY;
        if (x < 0 || y < 0) {
            return;
        }
        const std::vector<int>* covering = t.CellsAt(x, y);
        // A slot covered by no cell or by several is passed over and does not end the current
        // block of header cells.
        if (!covering || covering->size() != 1) {
            continue;
        }
        const int current = covering->front();
        const FormedCell& cell = t.cells[static_cast<std::size_t>(current)];
        if (cell.header) {
            inHeaderBlock = true;
            // The cell joins the block before it is known whether it is blocked, so a header cell
            // that is itself not assigned can still block others further on.
            fromBlock.push_back(current);
            bool blocked = false;
            if (deltaX == 0) {
                for (const int o : opaque) {
                    const FormedCell& other = t.cells[static_cast<std::size_t>(o)];
                    // A header cell is hidden by a nearer one of the same column and width once a
                    // data cell lies between them. Going up a column through data, B, data, A, all
                    // one column wide, B is assigned and A is not; if A were two columns wide, it
                    // would be assigned too.
                    blocked = blocked || (other.x == cell.x && other.width == cell.width);
                }
                blocked = blocked || !ColumnHeader(t, cell);
            }
            if (deltaY == 0) {
                for (const int o : opaque) {
                    const FormedCell& other = t.cells[static_cast<std::size_t>(o)];
                    blocked = blocked || (other.y == cell.y && other.height == cell.height);
                }
                blocked = blocked || !RowHeader(t, cell);
            }
            if (!blocked) {
                headerList.push_back(current);
            }
        } else if (inHeaderBlock) {
            inHeaderBlock = false;
            // Header cells become opaque only when a data cell ends their block. Until then they
            // do not block one another, so two column headers stacked directly above the data are
            // both assigned.
            opaque.insert(opaque.end(), fromBlock.begin(), fromBlock.end());
            fromBlock.clear();
        }
    }
}

// The header cells of the cell `principal`, by their texts, in no order.
std::multiset<std::string> AssignedHeaders(const FormedTable& t, int principal) {
    const FormedCell& p = t.cells[static_cast<std::size_t>(principal)];
    std::vector<int> headerList;
    if (p.hasHeaders) {
        // The headers attribute replaces scanning and scope altogether. Only the first cell with a
        // given id counts, hence the break: if that cell is a td, the id gives nothing, even if a
        // later th has the same id.
        for (const std::string& id : p.headers) {
            for (std::size_t i = 0; i < t.cells.size(); ++i) {
                if (t.cells[i].id == id) {
                    if (t.cells[i].header) {
                        headerList.push_back(static_cast<int>(i));
                    }
                    break;
                }
            }
        }
    } else {
        // A spanning cell is scanned from each row and each column it covers, so the same header
        // cell can be listed several times. The set below removes the repeats.
        for (int y = p.y; y < p.y + p.height; ++y) {
            Scan(t, principal, p.x, y, -1, 0, headerList);
        }
        for (int x = p.x; x < p.x + p.width; ++x) {
            Scan(t, principal, x, p.y, 0, -1, headerList);
        }
        for (std::size_t i = 0; i < t.cells.size(); ++i) {
            const FormedCell& h = t.cells[i];
            // Row group headings reach their cells here and not through Scan. In the tutorial
            // "Zodiac" at (0, 1) heads z8 at (3, 3): both are in the same group, and the heading
            // starts neither to the right of the cell nor below it.
            if (h.header && h.scope == Scope::rowgroup && h.rowGroup == p.rowGroup &&
                h.x <= p.x + p.width - 1 && h.y <= p.y + p.height - 1) {
                headerList.push_back(static_cast<int>(i));
            }
            // The cell belongs to the column group of its first column. Outside any group the
            // result is -1, and then no colgroup cell heads it.
            const int group = t.ColumnGroupOf(p.x);
            if (h.header && h.scope == Scope::colgroup && group >= 0 &&
                t.ColumnGroupOf(h.x) == group && h.x <= p.x + p.width - 1 &&
                h.y <= p.y + p.height - 1) {
                headerList.push_back(static_cast<int>(i));
            }
        }
    }
    // Repeats are removed by cell index and not by text, so two different header cells with the
    // same text both stay in the multiset. Header cells without content drop out here, whichever
    // way they were found.
    std::set<int> unique;
    for (const int h : headerList) {
        if (!t.cells[static_cast<std::size_t>(h)].empty && h != principal) {
            unique.insert(h);
        }
    }
    std::multiset<std::string> texts;
    for (const int h : unique) {
        texts.insert(t.cells[static_cast<std::size_t>(h)].text);
    }
    return texts;
}

// Every data cell of the first table in `html`, by its text, with the texts of its headers.
std::map<std::string, std::multiset<std::string>> HeadersOfDataCells(const std::string& html) {
    // Results are keyed by text, so two data cells with the same text would overwrite each other
    // and a table under test needs its own text in each. Data cells without content are left out,
    // as in GridHeaders.
    GumboOutput* output = gumbo_parse(html.c_str());
    std::map<std::string, std::multiset<std::string>> result;
    if (const GumboNode* table = FindTable(*output->root)) {
        const FormedTable t = FormTable(*table);
        for (std::size_t i = 0; i < t.cells.size(); ++i) {
            if (!t.cells[i].header && !t.cells[i].empty) {
                result[t.cells[i].text] = AssignedHeaders(t, static_cast<int>(i));
            }
        }
    }
    // The nodes live only as long as this output. FormedTable and the result hold copies of their
    // strings, so nothing points into it afterwards.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return result;
}

using Headers = std::map<std::string, std::multiset<std::string>>;

// The markup in the HTML5 form with each setting of Html5Headers.
std::string Html5Markup(SampleTable doc, Html5HeadersMode headers) {
    // The document is taken by value, so the caller's form and headers setting stay as they were.
    doc.form = HtmlForm::html5;
    doc.html5Headers = headers;
    return BuildTableMarkup(doc, doc);
}

// The reader itself, on the first example of W3C's tutorial on tables with irregular headers.
TEST(HeaderAssignment, ReaderGivesTheTutorialsHeaders) {
    const std::string tutorial =
        "<table><col><colgroup span=\"2\"></colgroup><colgroup span=\"2\"></colgroup>"
        "<tr><td rowspan=\"2\"></td><th colspan=\"2\" scope=\"colgroup\">Mars</th>"
        "<th colspan=\"2\" scope=\"colgroup\">Venus</th></tr>"
        "<tr><th scope=\"col\">Produced</th><th scope=\"col\">Sold</th>"
        "<th scope=\"col\">Produced</th><th scope=\"col\">Sold</th></tr>"
        "<tr><th scope=\"row\">Teddy Bears</th><td>a</td><td>b</td><td>c</td><td>d</td></tr>"
        "<tr><th scope=\"row\">Board Games</th><td>e</td><td>f</td><td>g</td><td>h</td></tr>"
        "</table>";
    const Headers headers = HeadersOfDataCells(tutorial);
    // Cell a lies at (1, 2). Scanning left finds "Teddy Bears" and scanning up finds "Produced".
    // "Mars" has scope colgroup, so Scan blocks it, and it comes in because both start in column
    // group 1.
    EXPECT_EQ(headers.at("a"), (std::multiset<std::string>{"Mars", "Produced", "Teddy Bears"}));
    EXPECT_EQ(headers.at("d"), (std::multiset<std::string>{"Venus", "Sold", "Teddy Bears"}));
    EXPECT_EQ(headers.at("g"), (std::multiset<std::string>{"Venus", "Produced", "Board Games"}));
    // Without its column groups the spanning cells head nothing; with ids, exactly what they name.
    std::string noGroups = tutorial;
    // This cuts everything from the first col up to the first row, so each column's group is -1.
    noGroups.erase(noGroups.find("<col>"), noGroups.find("<tr>") - noGroups.find("<col>"));
    EXPECT_EQ(HeadersOfDataCells(noGroups).at("a"),
              (std::multiset<std::string>{"Produced", "Teddy Bears"}));
    // Cell b stands under Y but names x, so position must play no part.
    EXPECT_EQ(
        HeadersOfDataCells("<table><tr><th id=\"x\">X</th><th>Y</th></tr>"
                           "<tr><td headers=\"x\">a</td><td headers=\"x\">b</td></tr></table>")
            .at("b"),
        (std::multiset<std::string>{"X"}));
}

// The tutorial's table laid out on the grid: its HTML5 form gives each data cell the same headers.
TEST(HeaderAssignment, TutorialTableOnTheGridGetsItsHeaders) {
    // Texts are given row by row, while Record takes the column first and counts both from 1.
    SampleTable doc = MakeTable(5, 4,
                                {"",
                                 "Mars",
                                 "",
                                 "Venus",
                                 "", //
                                 "",
                                 "Produced",
                                 "Sold",
                                 "Produced",
                                 "Sold", //
                                 "Teddy Bears",
                                 "a",
                                 "b",
                                 "c",
                                 "d", //
                                 "Board Games",
                                 "e",
                                 "f",
                                 "g",
                                 "h"});
    doc.form = HtmlForm::html5;
    doc.headerRows = 2;
    auto& g = doc.grid;
    // The last two numbers are rows, then columns: the span for an origin, the position of the
    // origin for a covered cell. So this cell is 2 rows high and 1 wide, and the covered cell at
    // column 3 of row 1 points back to row 1, column 2.
    g.Record(1, 1) = {MergeRole::origin, false, 0, 0, 2, 1};
    g.Record(1, 2) = {MergeRole::covered, false, 0, 0, 1, 1};
    g.Record(2, 1) = {MergeRole::origin, true, 0, 0, 1, 2};
    g.Record(3, 1) = {MergeRole::covered, false, 0, 0, 1, 2};
    g.Record(4, 1) = {MergeRole::origin, true, 0, 0, 1, 2};
    g.Record(5, 1) = {MergeRole::covered, false, 0, 0, 1, 4};
    for (int c = 2; c <= 5; ++c) {
        g.Record(c, 2).header = true;
    }
    g.Record(1, 3).header = true;
    g.Record(1, 4).header = true;
    const std::string ids = Html5Markup(doc, Html5HeadersMode::ids);
    // The two markups may say it differently, by ids or by the document's own setting, but a
    // reader must get the same headers from both.
    EXPECT_EQ(HeadersOfDataCells(ids), HeadersOfDataCells(BuildTableMarkup(doc, doc))) << ids;
    const std::string markup = BuildTableMarkup(doc, doc);
    const Headers headers = HeadersOfDataCells(markup);
    EXPECT_EQ(headers.at("a"), (std::multiset<std::string>{"Mars", "Produced", "Teddy Bears"}))
        << markup;
    EXPECT_EQ(headers.at("d"), (std::multiset<std::string>{"Venus", "Sold", "Teddy Bears"}));
    EXPECT_EQ(headers.at("g"), (std::multiset<std::string>{"Venus", "Produced", "Board Games"}));
    // "Mars" and "Venus" can head their columns through scope colgroup only if these groups are
    // written, as the case without groups above shows.
    EXPECT_NE(markup.find(R"(<colgroup span="2"></colgroup>)"), std::string::npos) << markup;
}

// The second example of the tutorial (header cells over row groups, its data texts made unique):
// the reader gives its headers, and the table laid out on the grid, the row group headings a
// header cell over their rows, gets the same with ids, which auto writes for it.
TEST(HeaderAssignment, RowGroupHeadingsOfTheTutorialGetTheirHeaders) {
    const std::string tutorial =
        "<table><col><col><colgroup span=\"3\"></colgroup><thead><tr>"
        "<th scope=\"col\">Poster name</th><th scope=\"col\">Color</th>"
        "<th colspan=\"3\" scope=\"colgroup\">Sizes available</th></tr></thead><tbody>"
        "<tr><th rowspan=\"3\" scope=\"rowgroup\">Zodiac</th><th scope=\"row\">Full color</th>"
        "<td>z1</td><td>z2</td><td>z3</td></tr>"
        "<tr><th scope=\"row\">Black and white</th><td>z4</td><td>z5</td><td>z6</td></tr>"
        "<tr><th scope=\"row\">Sepia</th><td>z7</td><td>z8</td><td>z9</td></tr></tbody><tbody>"
        "<tr><th rowspan=\"2\" scope=\"rowgroup\">Mythology</th><th scope=\"row\">Full color</th>"
        "<td>m1</td><td>m2</td><td>m3</td></tr>"
        "<tr><th scope=\"row\">Sepia</th><td>m4</td><td>m5</td><td>m6</td></tr></tbody></table>";
    const Headers headers = HeadersOfDataCells(tutorial);
    // Zodiac covers the first three rows of its group and Mythology the two rows of the next, so
    // the headers checked here must change with the row group.
    EXPECT_EQ(headers.at("z1"),
              (std::multiset<std::string>{"Sizes available", "Zodiac", "Full color"}));
    EXPECT_EQ(headers.at("z8"), (std::multiset<std::string>{"Sizes available", "Zodiac", "Sepia"}));
    EXPECT_EQ(headers.at("m3"),
              (std::multiset<std::string>{"Sizes available", "Mythology", "Full color"}));
    SampleTable doc = MakeTable(5, 6,
                                {"Poster name",
                                 "Color",
                                 "Sizes available",
                                 "",
                                 "", //
                                 "Zodiac",
                                 "Full color",
                                 "z1",
                                 "z2",
                                 "z3", //
                                 "",
                                 "Black and white",
                                 "z4",
                                 "z5",
                                 "z6", //
                                 "",
                                 "Sepia",
                                 "z7",
                                 "z8",
                                 "z9", //
                                 "Mythology",
                                 "Full color",
                                 "m1",
                                 "m2",
                                 "m3", //
                                 "",
                                 "Sepia",
                                 "m4",
                                 "m5",
                                 "m6"});
    doc.headerRows = 1;
    auto& g = doc.grid;
    for (int c = 1; c <= 3; ++c) {
        g.Record(c, 1).header = true;
    }
    // This replaces the record set in the loop above, so the header flag has to be given again.
    // The covered cells carry false, and their origin speaks for them.
    g.Record(3, 1) = {MergeRole::origin, true, 0, 0, 1, 3};
    g.Record(4, 1) = {MergeRole::covered, false, 0, 0, 1, 3};
    g.Record(5, 1) = {MergeRole::covered, false, 0, 0, 1, 3};
    g.Record(1, 2) = {MergeRole::origin, true, 0, 0, 3, 1};
    g.Record(1, 3) = {MergeRole::covered, false, 0, 0, 2, 1};
    g.Record(1, 4) = {MergeRole::covered, false, 0, 0, 2, 1};
    g.Record(1, 5) = {MergeRole::origin, true, 0, 0, 2, 1};
    g.Record(1, 6) = {MergeRole::covered, false, 0, 0, 5, 1};
    for (int r = 2; r <= 6; ++r) {
        g.Record(2, r).header = true;
    }
    for (const Html5HeadersMode mode : {Html5HeadersMode::automatic, Html5HeadersMode::ids}) {
        const std::string markup = Html5Markup(doc, mode);
        EXPECT_EQ(HeadersOfDataCells(markup), headers) << markup;
        // Equal headers alone would not show how they were written, so the attribute itself is
        // looked for in both modes.
        EXPECT_NE(markup.find(R"(<td headers=")"), std::string::npos) << markup;
    }
}

// The headers the grid gives each data cell, on the table as the HTML5 form lays it out: a header
// cell of the head heads the cells below it in its columns; one of a run of rows of header cells
// only, in the body or the foot, heads the cells below it in its columns down to the next such
// run; any other header cell heads the cells after it in its rows. Header cells without a text
// head nothing.
Headers GridHeaders(const TableDocument& original) {
    // The comparison is with the table as laid out for HTML5, so rows, columns and spans are read
    // from this copy and not from the original grid.
    const TableDocument doc = testing::Html5LaidOutTable(original);
    Headers result;
    const int head = SplitRowGroups(doc).head;
    const TableGrid& g = doc.grid;
    const int rows = doc.DataRowCount();
    // A covered record does not say whether it belongs to a header cell, so the flag is taken from
    // its origin. Without this a row crossed by a joined header cell would not count as a row of
    // header cells only.
    const auto header = [&](int c, int r) {
        const CellRecord& cell = g.Record(c, r);
        return cell.merge == MergeRole::covered ? g.Record(cell.origin.col, cell.origin.row).header
                                                : cell.header;
    };
    // By row: whether it is a body or foot row of header cells only, and the first row of its run.
    std::vector<bool> headerRow(static_cast<std::size_t>(rows) + 2, false);
    std::vector<int> runTop(static_cast<std::size_t>(rows) + 2, 0);
    for (int r = head + 1; r <= rows; ++r) {
        bool all = true;
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            all = all && header(c, r);
        }
        headerRow[static_cast<std::size_t>(r)] = all;
        // With one head row, header rows 2 and 3 and a data row 4, runTop is 2, 2 and 4. A row
        // that is not part of a run gets its own number.
        runTop[static_cast<std::size_t>(r)] = all && headerRow[static_cast<std::size_t>(r) - 1]
                                                  ? runTop[static_cast<std::size_t>(r) - 1]
                                                  : r;
    }
    // Whether a run of header rows begins in rows (from, to].
    const auto runBetween = [&](int from, int to) {
        for (int k = from + 1; k <= to; ++k) {
            // Only the first row of a run counts, so starting from a run's own top, its further
            // rows do not end it. With runs at rows 2 to 3 and at row 5, a heading in row 3 stops
            // before row 6, because 5 lies in (2, 6]; a heading in row 5 still holds there.
            if (headerRow[static_cast<std::size_t>(k)] &&
                runTop[static_cast<std::size_t>(k)] == k) {
                return true;
            }
        }
        return false;
    };
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const CellRecord& cell = g.Record(c, r);
            if (cell.merge == MergeRole::covered || cell.header || g.Text(c, r).empty()) {
                continue;
            }
            // The span may be read only from an origin, since a plain cell has none and a covered
            // record keeps the position of its origin instead.
            const int cols = cell.merge == MergeRole::origin ? cell.span.cols : 1;
            const int height = cell.merge == MergeRole::origin ? cell.span.rows : 1;
            std::multiset<std::string> headers;
            for (int hr = 1; hr <= rows; ++hr) {
                for (int hc = 1; hc <= doc.DataColCount(); ++hc) {
                    const CellRecord& h = g.Record(hc, hr);
                    if (h.merge == MergeRole::covered || !h.header || g.Text(hc, hr).empty()) {
                        continue;
                    }
                    const int hcols = h.merge == MergeRole::origin ? h.span.cols : 1;
                    const int hrows = h.merge == MergeRole::origin ? h.span.rows : 1;
                    // The header cell must start above the cell and share at least one column with
                    // it. "Mars" at column 2, 2 wide, covers a cell at column 3 (2 < 4 and 4 > 3)
                    // but not one at column 4 (4 > 4 fails).
                    const bool overColumns = hr < r && hc < c + cols && hc + hcols > c;
                    // The same overlap test on rows: "Zodiac" from row 2, 3 high, meets z8 in row
                    // 4 (2 < 5 and 5 > 4) but not m1 in row 5 (5 > 5 fails).
                    const bool beforeInRows = hc < c && hr < r + height && hr + hrows > r;
                    // Headings in the head are never stopped by a later run; only those in body or
                    // foot runs are.
                    const bool columnHeading =
                        hr <= head || (headerRow[static_cast<std::size_t>(hr)] &&
                                       !runBetween(runTop[static_cast<std::size_t>(hr)], r));
                    const bool rowHeading = hr > head && !headerRow[static_cast<std::size_t>(hr)];
                    if ((columnHeading && overColumns) || (rowHeading && beforeInRows)) {
                        headers.insert(std::string(g.Text(hc, hr)));
                    }
                }
            }
            result[std::string(g.Text(c, r))] = headers;
        }
    }
    return result;
}

// Random tables with regular header cells: head rows of header cells over random column spans,
// then body rows of the same number of leading header cells and data cells, some joined, every
// text its own. Read by the standard's algorithm, each data cell of the HTML5 form has exactly the
// headers the grid gives it.
TEST(HeaderAssignment, Html5FormGivesEveryDataCellItsGridHeaders) {
    // The seed is fixed, so a failing table comes back on the next run with the same standard
    // library.
    std::mt19937 engine(7);
    const auto pick = [&](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(engine);
    };
    for (int i = 0; i < 400; ++i) {
        const int cols = pick(2, 7);
        const int head = pick(0, 3);
        const int rows = head + pick(1, 4);
        // At most cols - 1 columns lead, so every table keeps at least one column for data cells.
        const int leading = pick(0, std::min(2, cols - 1));
        SampleTable doc = MakeTable(cols, rows, {});
        doc.form = HtmlForm::html5;
        doc.headerRows = head;
        doc.rules = static_cast<std::uint8_t>(pick(0, 5));
        const auto join = [&](int left, int top, int width, int height) {
            for (int r = top; r < top + height; ++r) {
                for (int c = left; c < left + width; ++c) {
                    // The join is given up as a whole if any of its cells is already joined, so
                    // blocks never overlap and no origin is left with part of its cells.
                    if (doc.grid.Record(c, r).merge != MergeRole::plain) {
                        return;
                    }
                }
            }
            for (int r = top; r < top + height; ++r) {
                for (int c = left; c < left + width; ++c) {
                    doc.grid.Record(c, r) = {MergeRole::covered, false, 0, 0, top, left};
                }
            }
            // The origin is written last because the loop above has marked its own place as
            // covered too.
            doc.grid.Record(left, top) = {MergeRole::origin, false, 0, 0, height, width};
        };
        for (int r = 1; r <= head; ++r) {
            for (int c = leading + 1; c <= cols;) {
                // The widths divide the columns after the leading ones without gaps. With 5
                // columns and 1 leading, a width of 3 at column 2 leaves column 5, where only
                // width 1 is possible.
                const int width = pick(1, cols - c + 1);
                if (width > 1) {
                    join(c, r, width, 1);
                }
                c += width;
            }
        }
        for (int tries = pick(0, 3); tries > 0; --tries) {
            // Joins stay below the head and to the right of the leading header cells, so no block
            // mixes header and data cells.
            const int left = pick(leading + 1, cols);
            const int top = pick(head + 1, rows);
            join(left, top, pick(1, cols - left + 1), pick(1, rows - top + 1));
        }
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                CellRecord& cell = doc.grid.Record(c, r);
                // The flags are set after the joins, which write false into each record they
                // touch. The corner above the leading cells becomes data without text and so
                // appears in neither result.
                cell.header = r <= head ? c > leading : c <= leading;
                doc.grid.SetText(c, r,
                                 r <= head && c <= leading
                                     ? std::string()
                                     : (cell.header ? "h" : "d") + std::to_string(r) + "-" +
                                           std::to_string(c));
            }
        }
        // Scope says them exactly, so auto writes what scope does; ids say them too.
        const std::string markup = Html5Markup(doc, Html5HeadersMode::scope);
        EXPECT_EQ(HeadersOfDataCells(markup), GridHeaders(doc)) << markup;
        // The markup must be the same to the letter, so automatic may not add ids to a table that
        // scope already describes.
        EXPECT_EQ(Html5Markup(doc, Html5HeadersMode::automatic), markup);
        const std::string ids = Html5Markup(doc, Html5HeadersMode::ids);
        EXPECT_EQ(HeadersOfDataCells(ids), GridHeaders(doc)) << ids;
    }
}

// Random tables of every shape (blocks anywhere, across row groups and emptying rows and
// columns, header cells anywhere, up to three head rows, body rows of header cells only, cells
// without text): with ids, and with auto, which writes them where scope cannot say the headers,
// every data cell has exactly its grid headers.
TEST(HeaderAssignment, IdsGiveEveryDataCellItsGridHeadersInEveryShape) {
    testing::Draw draw(40);
    int withIds = 0;
    for (int i = 0; i < 1500; ++i) {
        SampleTable doc;
        // Only the TableDocument part is replaced; what SampleTable adds to it keeps its initial
        // values.
        static_cast<TableDocument&>(doc) = testing::RandomTable(draw);
        doc.headerRows = draw.Int(0, 3);
        doc.lowerCaseTags = true;
        for (int r = 1; r <= doc.DataRowCount(); ++r) {
            const bool headerRow = draw.Chance(15);
            for (int c = 1; c <= doc.DataColCount(); ++c) {
                CellRecord& cell = doc.grid.Record(c, r);
                if (cell.merge == MergeRole::covered) {
                    continue;
                }
                // Flags from the random table are kept and whole rows are added to them. A row
                // chosen here can still hold a data cell, where one reaches down from a row above,
                // since covered cells are skipped.
                cell.header = cell.header || headerRow;
                // The text names row and column, so each filled cell has its own key in the
                // results. Some cells stay without text, to test that such header cells head
                // nothing.
                doc.grid.SetText(c, r,
                                 draw.Chance(10) ? std::string()
                                                 : (cell.header ? "h" : "d") + std::to_string(r) +
                                                       "-" + std::to_string(c));
            }
        }
        const Headers expected = GridHeaders(doc);
        const std::string automatic = Html5Markup(doc, Html5HeadersMode::automatic);
        EXPECT_EQ(HeadersOfDataCells(automatic), expected) << automatic;
        // Counts the tables for which automatic wrote ids, to be checked after the loop.
        withIds += automatic.find(" headers=\"") != std::string::npos ? 1 : 0;
        const std::string ids = Html5Markup(doc, Html5HeadersMode::ids);
        EXPECT_EQ(HeadersOfDataCells(ids), expected) << ids;
    }
    // More than 300 of the 1500 tables must have needed ids. Otherwise the comparisons could pass
    // while automatic was hardly tested beyond plain scope.
    EXPECT_GT(withIds, 300);
}

} // namespace
} // namespace cq
