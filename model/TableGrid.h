#pragma once

#include "model/CellRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The cells of the table: a text and a record for every data cell. Counts include the fixed
// column 0 and row 0, which hold neither text nor record.
//
// The cells live in blocks of fixed-width rows, reached through a list that points at each grid
// row, so that putting in, taking out or moving rows touches only that list and the rows
// concerned; a fresh table is one block. A row may be wider than the table, leaving room for
// columns. The texts live in one buffer, each behind its length; a cell keeps the position of
// its text's bytes, or 0 for an empty text. A text stored again right after itself (a block's
// connection text, say) shares the bytes already stored, which are then never rewritten. A text
// is rewritten where it is when the new one fits and is not shared, else appended; the buffer is
// rebuilt without the unused bytes once they outweigh the rest.
//
// A text read through `Text` stays valid until the grid next changes.
class TableGrid {
public:
    struct Cell {
        CellRecord attr;
        std::uint32_t text = 0; // position of the text's bytes in the buffer, 0 when empty
    };

    // Bytes that can be read from the start of any text a RowReader gives, the text's own and
    // whatever follows it, so that a short text can be moved as one fixed-size word.
    static constexpr std::size_t kTextReadAhead = 16;

    // The cells of one row, for loops over a whole row: the row and the text buffer are looked
    // up once, not for every cell. Valid until the grid next changes.
    class RowReader {
    public:
        const CellRecord& Record(int c) const { return cells_[c - 1].attr; }
        // Position 0, an empty text, finds the zero length kept in front of the buffer.
        std::string_view Text(int c) const {
            const std::uint32_t at = cells_[c - 1].text;
            std::uint32_t prefix;
            std::memcpy(&prefix, texts_ + at - kLengthBytes, kLengthBytes);
            return {texts_ + at, prefix & ~kShared};
        }

    private:
        friend class TableGrid;
        RowReader(const Cell* cells, const char* texts) : cells_(cells), texts_(texts) {}
        const Cell* cells_;
        const char* texts_;
    };
    RowReader ReadRow(int r) const {
        static constexpr char kNoTexts[kLengthBytes + kTextReadAhead] = {};
        return {Row(r), texts_.data() != nullptr ? texts_.data() : kNoTexts + kLengthBytes};
    }

    // Two columns and two rows: one data cell.
    TableGrid() { Reset(2, 2); }
    // A copy holds its rows in one block.
    TableGrid(const TableGrid& other);
    TableGrid& operator=(const TableGrid& other);
    TableGrid(TableGrid&&) noexcept = default;
    TableGrid& operator=(TableGrid&&) noexcept = default;
    ~TableGrid() = default;

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }

    // Every data cell becomes a fresh record with an empty text.
    void Reset(int colCount, int rowCount);

    std::string_view Text(int c, int r) const { return TextAt(cell(c, r).text); }
    // `text` may be a text of this grid.
    void SetText(int c, int r, std::string_view text) {
        Cell& target = cell(c, r);
        if (!text.empty()) {
            if (target.text != 0) {
                StoreText(target, text);
            } else if (IsLastText(text)) {
                Share(target);
            } else {
                AppendText(target, text);
            }
        } else if (target.text != 0) {
            Drop(target.text);
            target.text = 0;
            CompactTextsIfSparse();
        }
    }

    // Puts the texts of every data cell of `from`, another grid, into the cells from grid cell
    // (col, row) on, which this grid holds; the records stay. Cells that hold one text in
    // `from` one after the other in grid order share it here too.
    void PasteTexts(const TableGrid& from, int col, int row);

    // Buffer room that `texts` texts of `bytes` bytes in all take.
    static constexpr std::size_t TextRoom(std::size_t texts, std::size_t bytes) {
        return texts * kLengthBytes + bytes;
    }
    // Makes room for `room` more bytes of texts, so that texts stored up to that room are
    // appended without moving the buffer.
    void ReserveTextRoom(std::size_t room) {
        if (texts_.size() + room > texts_.capacity()) {
            texts_.reserve(texts_.size() + room);
        }
    }

    CellRecord& Record(int c, int r) { return cell(c, r).attr; }
    const CellRecord& Record(int c, int r) const { return cell(c, r).attr; }

    // Shape changes at the end of the table.
    void RemoveLastColumn() { RemoveColumns(colCount_ - 1, 1); }
    void RemoveLastRow() { RemoveRows(RowCount() - 1, 1); }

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
    // Rows `first` on put in another order: row first + i becomes the row that was
    // `order[i]`, each of which lies among them; the records are left as they are.
    void ReorderRows(int first, std::span<const int> order);

private:
    static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

    // Bytes appended behind each other; room taken for them is left unwritten until then. Every
    // room has a zero length in front of it, and kTextReadAhead bytes more behind it that can be
    // read but are never written.
    class TextBuffer {
    public:
        TextBuffer() = default;
        TextBuffer(const TextBuffer& other) : TextBuffer() {
            reserve(other.size_);
            append(other.data(), other.size_);
        }
        TextBuffer& operator=(const TextBuffer& other) {
            TextBuffer(other).swap(*this);
            return *this;
        }
        TextBuffer(TextBuffer&& other) noexcept { swap(other); }
        TextBuffer& operator=(TextBuffer&& other) noexcept {
            TextBuffer(std::move(other)).swap(*this);
            return *this;
        }
        ~TextBuffer() = default;

        char* data() { return data_; }
        const char* data() const { return data_; }
        std::size_t size() const { return size_; }
        std::size_t capacity() const { return capacity_; }
        void reserve(std::size_t capacity) {
            if (capacity > capacity_) {
                auto bytes = std::make_unique_for_overwrite<char[]>(kLengthBytes + capacity +
                                                                    kTextReadAhead);
                std::memset(bytes.get(), 0, kLengthBytes);
                char* const data = bytes.get() + kLengthBytes;
                if (size_ != 0) {
                    std::memcpy(data, data_, size_);
                }
                bytes_ = std::move(bytes);
                data_ = data;
                capacity_ = capacity;
            }
        }
        // `from` must not point into the buffer when it has to grow.
        void append(const void* from, std::size_t count) {
            if (count > capacity_ - size_) {
                reserve(std::max(size_ + count, 2 * capacity_));
            }
            if (count != 0) {
                std::memcpy(data_ + size_, from, count);
                size_ += count;
            }
        }
        void swap(TextBuffer& other) noexcept {
            std::swap(bytes_, other.bytes_);
            std::swap(data_, other.data_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
        }

    private:
        std::unique_ptr<char[]> bytes_;
        char* data_ = nullptr; // behind the zero length at the start of bytes_
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    Cell* Row(int r) { return rows_[static_cast<std::size_t>(r - 1)]; }
    const Cell* Row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
    Cell& cell(int c, int r) { return Row(r)[c - 1]; }
    const Cell& cell(int c, int r) const { return Row(r)[c - 1]; }

    static constexpr std::uint32_t kShared = 0x80000000u; // marks a shared text's length
    // Unused text bytes are kept up to this much, or up to the bytes in use if more.
    static constexpr std::size_t kSlackTextBytes = 64 * 1024;

    std::uint32_t Prefix(std::uint32_t at) const {
        std::uint32_t prefix;
        std::memcpy(&prefix, texts_.data() + at - kLengthBytes, kLengthBytes);
        return prefix;
    }
    std::string_view TextAt(std::uint32_t at) const {
        // An empty text still points at bytes, as a string's would.
        return at == 0 ? std::string_view("", 0)
                       : std::string_view(texts_.data() + at, Prefix(at) & ~kShared);
    }
    // Whether `text`, not empty, is the text appended last. The last bytes are compared first,
    // where texts made alike (a name and a number, say) tend to differ.
    bool IsLastText(std::string_view text) const {
        if (lastText_ == 0) {
            return false;
        }
        const std::string_view last = TextAt(lastText_);
        return last.size() == text.size() && last.back() == text.back() && last == text;
    }
    // Puts `text`, not empty, in a cell that holds a text.
    void StoreText(Cell& target, std::string_view text);
    // Puts `text`, not empty, behind the buffer's texts and makes it `target`'s.
    void AppendText(Cell& target, std::string_view text);
    std::size_t DataCols() const { return static_cast<std::size_t>(colCount_ - 1); }
    // The text appended last becomes `target`'s too.
    void Share(Cell& target) {
        if (const std::uint32_t prefix = Prefix(lastText_); (prefix & kShared) == 0) {
            const std::uint32_t shared = prefix | kShared;
            std::memcpy(texts_.data() + lastText_ - kLengthBytes, &shared, kLengthBytes);
        }
        target.text = lastText_;
    }
    // Counts the text at `at` as no longer used (a shared text may still be).
    void Drop(std::uint32_t at) {
        if (at != 0 && unusedTextBytes_ < texts_.size()) {
            unusedTextBytes_ =
                std::min(unusedTextBytes_ + kLengthBytes + TextAt(at).size(), texts_.size());
        }
    }
    // A fresh row; a new block is made for at least `wanted` rows.
    Cell* NewRow(std::size_t wanted);
    // Copies the rows into one block of rows `width` cells wide, in grid order, leaving
    // `gapCount` fresh cells before data column index `gapAt` of every row.
    void Relayout(std::size_t width, std::size_t gapAt, std::size_t gapCount);
    void CompactTextsIfSparse() {
        if (unusedTextBytes_ > kSlackTextBytes && 2 * unusedTextBytes_ > texts_.size()) {
            CompactTexts();
        }
    }
    // Rebuilds the buffer with only the texts in use, in grid order.
    void CompactTexts();

    int colCount_ = 2;
    std::size_t width_ = 1; // cells per row
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::size_t spareRows_ = 0; // rows of the last block not yet handed out
    std::size_t blockRows_ = 0; // rows of the last block
    std::vector<Cell*> rows_;
    std::vector<Cell*> freeRows_;
    TextBuffer texts_;
    std::size_t unusedTextBytes_ = 0; // at least this many bytes of the buffer are unused
    std::uint32_t lastText_ = 0;      // the text appended last, 0 if none
};

} // namespace cq
