#include "model/TableGrid.h"

#include "model/MoveElement.h"

namespace cq {

void TableGrid::Reset(int colCount, int rowCount) {
    colCount_ = colCount;
    rows_.clear();
    rows_.resize(static_cast<std::size_t>(rowCount - 1));
    for (auto& row : rows_) {
        row.resize(static_cast<std::size_t>(colCount - 1));
    }
}

void TableGrid::AppendColumn() {
    ++colCount_;
    for (auto& row : rows_) {
        row.emplace_back();
    }
}

void TableGrid::AppendRow() {
    rows_.emplace_back(static_cast<std::size_t>(colCount_ - 1));
}

void TableGrid::RemoveLastColumn() {
    --colCount_;
    for (auto& row : rows_) {
        row.pop_back();
    }
}

void TableGrid::RemoveLastRow() {
    rows_.pop_back();
}

void TableGrid::InsertRows(int at, int count) {
    rows_.insert(rows_.begin() + (at - 1), static_cast<std::size_t>(count),
                 std::vector<Cell>(static_cast<std::size_t>(colCount_ - 1)));
}

void TableGrid::InsertColumns(int at, int count) {
    colCount_ += count;
    for (auto& row : rows_) {
        row.insert(row.begin() + (at - 1), static_cast<std::size_t>(count), Cell{});
    }
}

void TableGrid::RemoveRows(int first, int count) {
    rows_.erase(rows_.begin() + (first - 1), rows_.begin() + (first - 1 + count));
}

void TableGrid::RemoveColumns(int first, int count) {
    colCount_ -= count;
    for (auto& row : rows_) {
        row.erase(row.begin() + (first - 1), row.begin() + (first - 1 + count));
    }
}

void TableGrid::MoveRow(int from, int to) {
    MoveElement(rows_, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
}

void TableGrid::MoveColumn(int from, int to) {
    for (auto& row : rows_) {
        MoveElement(row, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
    }
}

} // namespace cq
