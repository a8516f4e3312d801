#pragma once

#include "model/CellAttribute.h"

#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The cells of the table: a text and a record for every data cell. Counts include the fixed
// column 0 and row 0, which hold neither text nor record. Cells are stored row by row, each
// row contiguously, so appending or dropping a row touches only that row.
class TableGrid {
public:
    struct Cell {
        TCellAttribute attr;
        std::string text;
    };

    // Two columns and two rows: one data cell.
    TableGrid() { Reset(2, 2); }

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }

    // Every data cell becomes a fresh record with an empty text.
    void Reset(int colCount, int rowCount);

    const std::string& Cells(int c, int r) const { return cell(c, r).text; }
    void SetCells(int c, int r, std::string_view text) { cell(c, r).text.assign(text); }
    void SetCells(int c, int r, std::string&& text) { cell(c, r).text = std::move(text); }
    void SetCells(int c, int r, const char* text) { cell(c, r).text.assign(text); }

    TCellAttribute& Objects(int c, int r) { return cell(c, r).attr; }
    const TCellAttribute& Objects(int c, int r) const { return cell(c, r).attr; }

    // Shape changes at the end of the table; new cells are fresh and empty.
    void AppendColumn();
    void AppendRow();
    void RemoveLastColumn();
    void RemoveLastRow();

    // Shape changes anywhere: `count` fresh, empty rows (columns) put before grid index `at`
    // (the count itself appends), or the `count` rows (columns) from `first` taken out. The
    // cells after them shift along; nothing else changes.
    void InsertRows(int at, int count);
    void InsertColumns(int at, int count);
    void RemoveRows(int first, int count);
    void RemoveColumns(int first, int count);

    // Whole-row and whole-column moves: the cell at `from` ends up at `to`, the cells between
    // shift by one towards `from`.
    void MoveRow(int from, int to);
    void MoveColumn(int from, int to);

private:
    Cell& cell(int c, int r) {
        return rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }
    const Cell& cell(int c, int r) const {
        return rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }

    int colCount_ = 2;
    std::vector<std::vector<Cell>> rows_;
};

} // namespace cq
