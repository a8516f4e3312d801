/*
 * Keeps one changed flag per grid row in step with the edits made to the rows. Insert, Remove and
 * Move shift the flags as the rows themselves shift, and a range that does not fit makes them give
 * up through ChangeAll, after which every row counts as changed.
 */
#include "page/ChangedRows.h"

#include <algorithm>
#include <cstddef>

namespace cq {

ChangedRows::ChangedRows(int rowCount) : changed_(static_cast<std::size_t>(rowCount), false) {}

bool ChangedRows::Unchanged(int r) const {
    return r > 0 && static_cast<std::size_t>(r) < changed_.size() &&
           !changed_[static_cast<std::size_t>(r)];
}

void ChangedRows::Change(int first, int last) {
    // A range reaching past either end is clipped here, not taken as a misfit.
    const int end = std::min(last + 1, static_cast<int>(changed_.size()));
    for (int r = std::max(first, 0); r < end; ++r) {
        changed_[static_cast<std::size_t>(r)] = true;
    }
}

void ChangedRows::Insert(int first, int last) {
    if (changed_.empty()) {
        return;
    }
    // An insert at the size itself appends: with 5 flags, rows 5 to 6 make 7.
    if (first < 1 || first > last || static_cast<std::size_t>(first) > changed_.size()) {
        ChangeAll();
        return;
    }
    changed_.insert(changed_.begin() + first, static_cast<std::size_t>(last - first + 1), true);
}

void ChangedRows::Remove(int first, int last) {
    if (changed_.empty()) {
        return;
    }
    if (first < 1 || first > last || static_cast<std::size_t>(last) >= changed_.size()) {
        ChangeAll();
        return;
    }
    changed_.erase(changed_.begin() + first, changed_.begin() + last + 1);
}

void ChangedRows::Move(int from, int to) {
    if (changed_.empty()) {
        return;
    }
    const auto size = static_cast<int>(changed_.size());
    if (from < 1 || to < 1 || from >= size || to >= size) {
        ChangeAll();
        return;
    }
    const auto at = [this](int r) { return changed_.begin() + r; };
    // Moving 1 to 3 turns the flags a b c of rows 1 to 3 into b c a; the move itself marks
    // nothing.
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

} // namespace cq
