#pragma once

#include <vector>

namespace cq {

// Which grid rows of the document may no longer hold what the row of the page each stands for
// held when the table was read: a row is unchanged while no change has touched its cells since
// (a row put in, or every row once the document is replaced, counts as changed). Columns put in,
// taken out or moved change no row: the cells of the columns that stand for columns as read
// hold what they held, but for the spans of blocks they cross, which the put-back checks. Undoing
// a change leaves its rows changed; the put-back compares those with the table as read. Rows
// are grid indexes; a range first..last is inclusive.
class ChangedRows {
public:
    // Nothing known: every row counts as changed.
    ChangedRows() = default;
    // A table just read, of `rowCount` grid rows (the fixed row 0 included): none changed.
    explicit ChangedRows(int rowCount);

    bool Unchanged(int r) const;
    // The grid rows it follows; 0 when nothing is known.
    int RowCount() const { return static_cast<int>(changed_.size()); }

    void Change(int first, int last);
    void Insert(int first, int last);
    void Remove(int first, int last);
    // The row at `from` ends up at `to`; those between shift by one towards `from`.
    void Move(int from, int to);
    void ChangeAll() { changed_.clear(); }

private:
    // One entry per grid row while anything is known, else none.
    std::vector<bool> changed_;
};

} // namespace cq
