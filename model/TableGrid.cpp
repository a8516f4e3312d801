#include "model/TableGrid.h"

#include <algorithm>

namespace cq {

namespace {

template <typename Vec> void moveElement(Vec& v, std::size_t from, std::size_t to) {
    if (from < to) {
        std::rotate(v.begin() + static_cast<std::ptrdiff_t>(from),
                    v.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    v.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(v.begin() + static_cast<std::ptrdiff_t>(to),
                    v.begin() + static_cast<std::ptrdiff_t>(from),
                    v.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

} // namespace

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
    moveElement(rows_, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
}

void TableGrid::MoveColumn(int from, int to) {
    for (auto& row : rows_) {
        moveElement(row, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
    }
}

} // namespace cq
