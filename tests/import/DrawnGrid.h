#pragma once

#include "model/TableDocument.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace cq::testing {

// Where a table's cells are drawn, each as the rectangle of grid slots it covers, as a browser
// reports it or as an imported table holds it. A cell is named by the run of letters and digits
// its text begins with; columns and rows are counted from 1.
struct DrawnCell {
    std::string name;
    int col = 1;
    int row = 1;
    int cols = 1;
    int rows = 1;

    friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};

struct DrawnGrid {
    int cols = 0;
    int rows = 0;
    std::vector<DrawnCell> cells; // ordered by name

    friend bool operator==(const DrawnGrid&, const DrawnGrid&) = default;
};

inline std::string CellName(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return std::string(text.substr(0, end));
}

inline void SortByName(DrawnGrid& grid) {
    std::sort(grid.cells.begin(), grid.cells.end(),
              [](const DrawnCell& a, const DrawnCell& b) { return a.name < b.name; });
}

// The cells of an imported table whose texts begin with a name.
inline DrawnGrid DrawnCells(const TableDocument& doc) {
    const TableGrid& grid = doc.grid;
    DrawnGrid drawn{grid.ColCount() - 1, grid.RowCount() - 1, {}};
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c) {
            const CellRecord& record = grid.Record(c, r);
            std::string name = CellName(grid.Text(c, r));
            if (record.merge == MergeRole::covered || name.empty()) {
                continue;
            }
            const bool block = record.merge == MergeRole::origin;
            drawn.cells.push_back({std::move(name), c, r, block ? record.span.cols : 1,
                                   block ? record.span.rows : 1});
        }
    }
    SortByName(drawn);
    return drawn;
}

// "COLSxROWS NAME:COL,ROW/COLSxROWS ...", the size after a cell left out when it is 1x1.
inline std::string Format(const DrawnGrid& grid) {
    std::string out = std::to_string(grid.cols) + "x" + std::to_string(grid.rows);
    for (const DrawnCell& cell : grid.cells) {
        out += " " + cell.name + ":" + std::to_string(cell.col) + "," + std::to_string(cell.row);
        if (cell.cols != 1 || cell.rows != 1) {
            out += "/" + std::to_string(cell.cols) + "x" + std::to_string(cell.rows);
        }
    }
    return out;
}

// Reads what Format writes; a grid of no size when the text is not of that form.
inline DrawnGrid ParseDrawnGrid(std::string_view text) {
    std::istringstream in{std::string(text)};
    DrawnGrid grid;
    char x = 0;
    if (!(in >> grid.cols >> x >> grid.rows) || x != 'x') {
        return {};
    }
    std::string word;
    while (in >> word) {
        DrawnCell cell;
        const std::size_t colon = word.find(':');
        cell.name = word.substr(0, colon);
        std::istringstream place(colon == std::string::npos ? "" : word.substr(colon + 1));
        char comma = 0;
        char slash = 0;
        if (!(place >> cell.col >> comma >> cell.row) || comma != ',') {
            return {};
        }
        if (place >> slash && !(slash == '/' && place >> cell.cols >> x >> cell.rows)) {
            return {};
        }
        grid.cells.push_back(cell);
    }
    SortByName(grid);
    return grid;
}

// Whether `ours` draws every cell where `browser` does, but for cells cut where their column
// span runs into a slot that the browser also draws a cell from a row above in: such a cell
// keeps its place and height and ends before that slot.
inline bool DiffersOnlyByCut(const DrawnGrid& browser, const DrawnGrid& ours) {
    if (browser.cols != ours.cols || browser.rows != ours.rows ||
        browser.cells.size() != ours.cells.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ours.cells.size(); ++i) {
        const DrawnCell& drawn = browser.cells[i];
        const DrawnCell& cut = ours.cells[i];
        if (cut == drawn) {
            continue;
        }
        if (cut.name != drawn.name || cut.col != drawn.col || cut.row != drawn.row ||
            cut.rows != drawn.rows || cut.cols >= drawn.cols) {
            return false;
        }
        const int slot = cut.col + cut.cols;
        const bool heldFromAbove =
            std::any_of(browser.cells.begin(), browser.cells.end(), [&](const DrawnCell& above) {
                return above.row < drawn.row && above.row + above.rows > drawn.row &&
                       above.col <= slot && above.col + above.cols > slot;
            });
        if (!heldFromAbove) {
            return false;
        }
    }
    return true;
}

} // namespace cq::testing
