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

void TableGrid::MoveRow(int from, int to) {
    MoveElement(rows_, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
}

void TableGrid::MoveColumn(int from, int to) {
    for (auto& row : rows_) {
        MoveElement(row, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
    }
}

} // namespace cq
