/*
 * Stores a table's cells in rows cut from larger blocks, and their texts packed in one byte
 * buffer. rows_ holds the row pointers in table order, so moving or reordering rows shifts
 * pointers, not cells. A cell holds the offset of its text, 0 for none; the length stands just
 * before the text and carries a flag for shared texts. Replaced texts stay in the buffer as unused
 * bytes until CompactTexts rebuilds it and rewrites the offsets. Row and column numbers start at
 * 1, the indexes into rows_ and cells at 0.
 */
#include "model/TableGrid.h"

#include "model/MoveElement.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>

namespace cq {

namespace {

// A cell keeps its text's offset in 32 bits, so the buffer can't grow past what they can address.
constexpr std::size_t kMaxTextBytes = std::numeric_limits<std::uint32_t>::max();
// Rows taken out are kept for new rows up to this many more than the rows in use.
constexpr std::size_t kSlackRows = 64;
// Rows are put in from blocks of at least this many rows.
constexpr std::size_t kMinBlockRows = 16;

} // namespace

// rowCount is one more than the rows stored: 11 gives 10 rows. The width is at least 1, so that
// rows have addresses of their own even without data columns.
void TableGrid::Reset(int colCount, int rowCount) {
    colCount_ = colCount;
    width_ = std::max<std::size_t>(DataCols(), 1);
    const auto rows = static_cast<std::size_t>(rowCount - 1);
    blocks_.clear();
    blocks_.push_back(std::make_unique<Cell[]>(rows * width_));
    blockRows_ = rows;
    spareRows_ = 0;
    rows_.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        rows_[i] = blocks_.back().get() + i * width_;
    }
    freeRows_.clear();
    texts_ = TextBuffer();
    unusedTextBytes_ = 0;
    lastText_ = 0;
}

// The row pointers must lead into this grid's own block, so cells are copied row by row, while the
// text buffer is copied whole and the offsets stay valid. Spare width and free rows aren't carried
// over.
TableGrid::TableGrid(const TableGrid& other)
    : colCount_(other.colCount_), width_(std::max<std::size_t>(other.DataCols(), 1)),
      blockRows_(other.rows_.size()), rows_(other.rows_.size()), texts_(other.texts_),
      unusedTextBytes_(other.unusedTextBytes_), lastText_(other.lastText_) {
    blocks_.push_back(std::make_unique<Cell[]>(rows_.size() * width_));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = blocks_.back().get() + i * width_;
        std::copy_n(other.rows_[i], other.DataCols(), rows_[i]);
    }
}

// The copy is complete before this grid is replaced, so a failed allocation leaves it as it was.
TableGrid& TableGrid::operator=(const TableGrid& other) {
    if (this != &other) {
        *this = TableGrid(other);
    }
    return *this;
}

// Tries the cheapest way first: overwrite the old text in place, then share the text stored last,
// then append. A shared text is not overwritten, since other cells may show it. Putting 4 bytes
// over 10 leaves 6 unused.
void TableGrid::StoreText(Cell& target, std::string_view text) {
    const std::uint32_t old = target.text;
    const std::uint32_t prefix = Prefix(old);
    if ((prefix & kShared) == 0 && text.size() <= prefix) {
        const auto size = static_cast<std::uint32_t>(text.size());
        unusedTextBytes_ = std::min(unusedTextBytes_ + (prefix - size), texts_.size());
        char* at = texts_.data() + old;
        // The new text may be a part of this same buffer and overlap its target, which memmove
        // allows.
        std::memmove(at, text.data(), text.size());
        std::memcpy(at - kLengthBytes, &size, kLengthBytes);
        CompactTextsIfSparse();
    } else if (IsLastText(text)) {
        if (old != lastText_) {
            Drop(old);
            Share(target);
            CompactTextsIfSparse();
        }
    } else {
        AppendText(target, text);
    }
}

// The length shares its field with the kShared flag, so a size that reaches the flag is refused.
void TableGrid::AppendText(Cell& target, std::string_view text) {
    if (text.size() >= kShared) {
        throw std::length_error("cell text exceeds 2 GiB");
    }
    const auto size = static_cast<std::uint32_t>(text.size());
    std::string own;
    if (texts_.size() + kLengthBytes + text.size() > kMaxTextBytes) {
        // Make room by dropping the unused bytes first; the text may be one of them.
        own.assign(text);
        text = own;
        Drop(target.text);
        target.text = 0;
        CompactTexts();
        if (texts_.size() + kLengthBytes + text.size() > kMaxTextBytes) {
            throw std::length_error("cell texts exceed 4 GiB");
        }
    }
    const char* const base = texts_.data();
    // The function objects give an order even for pointers into unrelated memory, where the plain
    // operators don't.
    const bool inBuffer = std::greater_equal<const char*>()(text.data(), base) &&
                          std::less<const char*>()(text.data(), base + texts_.size());
    // Kept as an offset because growing the buffer may move it and leave the view pointing at
    // freed memory.
    const std::size_t offset = inBuffer ? static_cast<std::size_t>(text.data() - base) : 0;
    const std::size_t at = texts_.size() + kLengthBytes;
    if (at + text.size() > texts_.capacity()) {
        // Grown here, before the length goes in, so that a text from the buffer stays in reach.
        texts_.reserve(std::max(at + text.size(), 2 * texts_.capacity()));
    }
    texts_.append(&size, kLengthBytes);
    texts_.append(inBuffer ? texts_.data() + offset : text.data(), text.size());
    Drop(target.text);
    target.text = static_cast<std::uint32_t>(at);
    lastText_ = target.text;
    CompactTextsIfSparse();
}

// Offsets are given to cells before their bytes arrive, so nothing may compact the buffer until
// the pending piece is copied. That is why old texts are only dropped in the loop and the
// compaction waits for the end.
void TableGrid::PasteTexts(const TableGrid& from, int col, int row) {
    assert(&from != this);
    ReserveTextRoom(from.texts_.size() - from.unusedTextBytes_);
    // A text is copied with its length once for each run of cells holding it, texts that lie
    // one after the other in `from` in one piece: the bytes from `pieceFrom` to `pieceTo`.
    std::size_t pieceFrom = 0;
    std::size_t pieceTo = 0;
    const auto copyPiece = [&] {
        texts_.append(from.texts_.data() + pieceFrom, pieceTo - pieceFrom);
        pieceFrom = pieceTo;
    };
    std::uint32_t lastFrom = 0;
    std::uint32_t lastTo = 0;
    // Set once the buffer would pass its largest size: the texts go in one by one from then
    // on, so that it drops its unused bytes or refuses them in time.
    bool oneByOne = false;
    for (std::size_t r = 0; r < from.rows_.size(); ++r) {
        const int targetRow = row + static_cast<int>(r);
        Cell* target = Row(targetRow) + (col - 1);
        for (std::size_t c = 0; c < from.DataCols(); ++c) {
            const std::uint32_t at = from.rows_[r][c].text;
            if (oneByOne) {
                SetText(col + static_cast<int>(c), targetRow, from.TextAt(at));
                continue;
            }
            Cell& to = target[c];
            // Empty cells don't end a run, as lastFrom stays set across them.
            if (at == 0 || at == lastFrom) {
                Drop(to.text);
                to.text = at == 0 ? 0 : lastTo;
                continue;
            }
            const std::size_t size = from.TextAt(at).size();
            if (at - kLengthBytes != pieceTo) {
                copyPiece();
                pieceFrom = at - kLengthBytes;
                pieceTo = pieceFrom;
            }
            // Where the text will land once the pending piece is in: with 100 bytes stored, 30
            // pending and a length of 4 bytes, it is 134.
            const std::size_t position = texts_.size() + (pieceTo - pieceFrom) + kLengthBytes;
            if (position + size > kMaxTextBytes) {
                // The pending bytes must go in first, since SetText may compact and would then
                // read the texts of cells already pointed at them.
                copyPiece();
                lastText_ = lastTo != 0 ? lastTo : lastText_;
                oneByOne = true;
                SetText(col + static_cast<int>(c), targetRow, from.TextAt(at));
                continue;
            }
            Drop(to.text);
            to.text = static_cast<std::uint32_t>(position);
            pieceTo = at + size;
            lastFrom = at;
            lastTo = to.text;
        }
    }
    if (!oneByOne) {
        copyPiece();
        lastText_ = lastTo != 0 ? lastTo : lastText_;
        CompactTextsIfSparse();
    }
}

// Only texts reachable from rows_ and the columns in use survive, so callers must detach removed
// cells first. The prefix is copied with its flag, so a shared text stays marked as shared even if
// one cell is left holding it.
void TableGrid::CompactTexts() {
    TextBuffer packed;
    packed.reserve(texts_.size() - unusedTextBytes_);
    const std::size_t cols = DataCols();
    // A shared text keeps one copy for each run of cells holding it.
    std::uint32_t lastFrom = 0;
    std::uint32_t lastTo = 0;
    for (Cell* row : rows_) {
        for (std::size_t c = 0; c < cols; ++c) {
            const std::uint32_t from = row[c].text;
            if (from == 0) {
                continue;
            }
            if (from != lastFrom) {
                const std::uint32_t prefix = Prefix(from);
                packed.append(&prefix, kLengthBytes);
                lastFrom = from;
                lastTo = static_cast<std::uint32_t>(packed.size());
                const std::string_view text = TextAt(from);
                packed.append(text.data(), text.size());
            }
            row[c].text = lastTo;
        }
    }
    texts_.swap(packed);
    unusedTextBytes_ = 0;
    // The old offset means nothing in the new buffer.
    lastText_ = 0;
}

// wanted counts the rows still to come, this one included, so that one block can hold them. With
// 800 rows and 5 wanted, a block gets 100 rows. A reused row still has its old cells and must be
// cleared; a new block starts out empty.
TableGrid::Cell* TableGrid::NewRow(std::size_t wanted) {
    Cell* row;
    if (!freeRows_.empty()) {
        row = freeRows_.back();
        freeRows_.pop_back();
        std::fill_n(row, width_, Cell{});
        return row;
    }
    if (spareRows_ == 0) {
        blockRows_ = std::max({kMinBlockRows, rows_.size() / 8, wanted});
        blocks_.push_back(std::make_unique<Cell[]>(blockRows_ * width_));
        spareRows_ = blockRows_;
    }
    row = blocks_.back().get() + (blockRows_ - spareRows_) * width_;
    --spareRows_;
    return row;
}

// Moves the rows into one new block, leaving gapCount empty cells at gapAt. The old blocks go only
// after the copying, and the free rows with them, since they point into those blocks. colCount_
// must still have its old value here.
void TableGrid::Relayout(std::size_t width, std::size_t gapAt, std::size_t gapCount) {
    const std::size_t cols = DataCols();
    auto laid = std::make_unique<Cell[]>(rows_.size() * width);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Cell* from = rows_[i];
        Cell* to = laid.get() + i * width;
        std::copy(from, from + gapAt, to);
        std::copy(from + gapAt, from + cols, to + gapAt + gapCount);
        rows_[i] = to;
    }
    blocks_.clear();
    blocks_.push_back(std::move(laid));
    blockRows_ = rows_.size();
    spareRows_ = 0;
    width_ = width;
    freeRows_.clear();
}

void TableGrid::InsertRows(int at, int count) {
    std::vector<Cell*> added(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < added.size(); ++i) {
        added[i] = NewRow(added.size() - i);
    }
    rows_.insert(rows_.begin() + (at - 1), added.begin(), added.end());
}

void TableGrid::InsertColumns(int at, int count) {
    const std::size_t cols = DataCols();
    const auto gapAt = static_cast<std::size_t>(at - 1);
    const auto gapCount = static_cast<std::size_t>(count);
    if (cols + gapCount > width_) {
        // Growing by half the width spares a new layout for each single column: one more at width
        // 10 gives 15.
        Relayout(std::max(cols + gapCount, width_ + width_ / 2), gapAt, gapCount);
    } else {
        for (Cell* row : rows_) {
            // Copied from the right end, since the ranges overlap and a forward copy would
            // overwrite cells not yet moved.
            std::copy_backward(row + gapAt, row + cols, row + cols + gapCount);
            std::fill_n(row + gapAt, gapCount, Cell{});
        }
    }
    colCount_ += count;
}

void TableGrid::RemoveRows(int first, int count) {
    const auto from = rows_.begin() + (first - 1);
    const auto to = from + count;
    for (auto it = from; it != to; ++it) {
        for (std::size_t c = 0; c < DataCols(); ++c) {
            Drop((*it)[c].text);
        }
        freeRows_.push_back(*it);
    }
    rows_.erase(from, to);
    if (freeRows_.size() > rows_.size() + kSlackRows) {
        // No gap and the same width: this call just gives back the memory of the free rows. With
        // 1000 rows and 600 removed, 600 free exceeds 400 + 64.
        Relayout(width_, DataCols(), 0);
    }
    // Runs after the erase, because compacting would otherwise follow the dropped cells still
    // listed in rows_.
    CompactTextsIfSparse();
}

void TableGrid::RemoveColumns(int first, int count) {
    const std::size_t cols = DataCols();
    const auto gapAt = static_cast<std::size_t>(first - 1);
    const auto gapCount = static_cast<std::size_t>(count);
    for (Cell* row : rows_) {
        for (std::size_t c = gapAt; c < gapAt + gapCount; ++c) {
            Drop(row[c].text);
        }
        std::copy(row + gapAt + gapCount, row + cols, row + gapAt);
    }
    // Lowered before compacting, so that the stale cells left at the right end of each row are not
    // visited.
    colCount_ -= count;
    CompactTextsIfSparse();
}

void TableGrid::MoveRow(int from, int to) {
    MoveElement(rows_, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
}

void TableGrid::MoveColumn(int from, int to) {
    for (Cell* row : rows_) {
        std::span<Cell> cells(row, DataCols());
        MoveElement(cells, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
    }
}

// order names the present row for each place from first on: with first 3 and {5, 3, 4}, row 5
// becomes row 3. It must hold each row of that range once, or a row would be lost and another
// listed twice. The pointers are collected first because writing them directly would overwrite
// some still to be read.
void TableGrid::ReorderRows(int first, std::span<const int> order) {
    std::vector<Cell*> rows;
    rows.reserve(order.size());
    for (const int row : order) {
        rows.push_back(Row(row));
    }
    std::ranges::copy(rows, rows_.begin() + (first - 1));
}

} // namespace cq
