#include "html/MarkupWriter.h"

#include "html/MarkupTexts.h"
#include "html/TableHtml.h"
#include "model/Alignment.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace cq {

namespace {

template <std::size_t N>
const FixedText& ByCode(const std::array<FixedText, N>& texts, std::uint8_t code) {
    return texts[code < N ? code : 0];
}

// The unchecked writes: each copies to `at` and returns the position after the copy.
inline char* Put(char* at, const FixedText& fixed) {
    std::memcpy(at, fixed.bytes.data(), kFixedTextSlot);
    return at + fixed.size;
}

inline char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// A text read from a grid row, which can be read kTextReadAhead bytes from its start: a text no
// longer than that is moved as one word of that size, whatever its length.
inline char* PutReadAheadText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), TableGrid::kTextReadAhead);
    if (text.size() > TableGrid::kTextReadAhead) {
        std::memcpy(at + TableGrid::kTextReadAhead, text.data() + TableGrid::kTextReadAhead,
                    text.size() - TableGrid::kTextReadAhead);
    }
    return at + text.size();
}

} // namespace

// The two tags of a plain cell, its start tag and its end (with its line end where cells take a
// line each), each held as one word and written as one store. The end of the cell is found from
// its start in one addition, not in one for each part.
class PlainCellTags {
public:
    PlainCellTags(const FixedText& start, const FixedText& end)
        : startSize_(start.size), size_(start.size + end.size) {
        assert(start.size <= sizeof(start_) && end.size <= sizeof(end_));
        std::memcpy(&start_, start.bytes.data(), sizeof(start_));
        std::memcpy(&end_, end.bytes.data(), sizeof(end_));
    }
    // The cell with `text`, read from a grid row, at `at`.
    char* Put(char* at, std::string_view text) const {
        std::memcpy(at, &start_, sizeof(start_));
        PutReadAheadText(at + startSize_, text);
        std::memcpy(at + (startSize_ + text.size()), &end_, sizeof(end_));
        return at + (size_ + text.size());
    }
    // The bytes of both tags.
    std::size_t Size() const { return size_; }

private:
    std::uint32_t start_;
    std::uint64_t end_;
    std::size_t startSize_;
    std::size_t size_;
};

namespace {

// A data cell written as "<td>", its text and "</td>": its four one-byte fields, read as one
// word, are all zero.
inline bool IsPlain(const CellRecord& cell) {
    static_assert(MergeRole::plain == MergeRole{0} && sizeof(bool) == 1 &&
                  offsetof(CellRecord, merge) == 0 && offsetof(CellRecord, valign) == 3);
    std::uint32_t fields;
    std::memcpy(&fields, &cell, sizeof(fields));
    return fields == 0;
}

inline char* Put(char* at, char ch) {
    *at = ch;
    return at + 1;
}

inline char* EndLine(char* at) {
    std::memcpy(at, "\r\n", kLineEnd);
    return at + kLineEnd;
}

inline char* PutNumber(char* at, std::int32_t value) {
    return std::to_chars(at, at + kMaxDigits, value).ptr;
}

// A text in double quotes takes each double quote of its own as a reference, so that it stays
// the attribute's value whatever it holds; every other byte goes as it is.
constexpr std::string_view kQuoteReference = "&quot;";

std::size_t QuotedValueSize(std::string_view value) {
    return value.size() + static_cast<std::size_t>(std::count(value.begin(), value.end(), '"')) *
                              (kQuoteReference.size() - 1);
}

inline char* PutQuoted(char* at, const FixedText& name, std::string_view value) {
    at = Put(at, name);
    for (std::size_t quote = value.find('"'); quote != std::string_view::npos;
         quote = value.find('"')) {
        at = Put(Put(at, value.substr(0, quote)), kQuoteReference);
        value.remove_prefix(quote + 1);
    }
    return Put(Put(at, value), '"');
}

inline char* PutQuoted(char* at, const FixedText& name, std::int32_t value) {
    return Put(PutNumber(Put(at, name), value), '"');
}

} // namespace

MarkupWriter::MarkupWriter(MarkupBuffer& out, bool lowerCaseTags)
    : out_(out), tags_(TagTexts::For(lowerCaseTags)), start_(out.Size()) {
    pos_ = out_.Data() + start_;
    end_ = out_.Data() + out_.Capacity();
}

MarkupWriter::~MarkupWriter() {
    out_.SetSize(static_cast<std::size_t>(pos_ - out_.Data()));
}

void MarkupWriter::AlignAttribute(std::uint8_t code) {
    PutAttr(ByCode(tags_.align, code));
}

void MarkupWriter::VAlignAttribute(std::uint8_t code) {
    PutAttr(ByCode(tags_.valign, code));
}

void MarkupWriter::FrameAttribute(std::uint8_t code) {
    PutAttr(ByCode(tags_.frame, code));
}

void MarkupWriter::RulesAttribute(std::uint8_t code) {
    PutAttr(ByCode(tags_.rules, code));
}

void MarkupWriter::ColumnElement(std::int32_t pair) {
    MakeRoom(tags_.pairTagBound);
    Advance(PutPairTag(pos_, tags_.col, pair));
}

void MarkupWriter::RowOpenTag(std::int32_t pair) {
    MakeRoom(tags_.pairTagBound);
    Advance(PutPairTag(pos_, tags_.tr, pair));
}

void MarkupWriter::CellMarkup(const TableDocument& doc, int col, int row) {
    const TableGrid::RowReader cells = doc.grid.ReadRow(row);
    const std::string_view text = cells.Text(col);
    MakeRoom(tags_.cellBound + text.size());
    Advance(PutCell(pos_, cells.Record(col), text));
}

void MarkupWriter::AppendRowMarkup(const TableDocument& doc, int row) {
    const bool oneLine = doc.oneLineRows;
    MakeRoom(tags_.pairTagBound + kLineEnd);
    Advance(PutPairTag(pos_, tags_.tr, doc.rowAlignments[static_cast<std::size_t>(row)]));
    if (!oneLine) {
        Advance(EndLine(pos_));
    }
    // Runs of plain cells with short texts, the most common kind, are written by a loop of their
    // own; each cell it stops at is written here, with the room it needs made first.
    const PlainCellTags plain(tags_.tdStart, oneLine ? tags_.tdEnd : tags_.tdEndLine);
    const TableGrid& grid = doc.grid;
    const TableGrid::RowReader cells = grid.ReadRow(row);
    const int cols = grid.ColCount();
    for (int c = PutShortPlainCells(cells, 1, cols, plain); c < cols;
         c = PutShortPlainCells(cells, c + 1, cols, plain)) {
        const std::string_view text = cells.Text(c);
        MakeRoom(tags_.cellBound + text.size());
        const CellRecord& cell = cells.Record(c);
        if (IsPlain(cell)) {
            Advance(plain.Put(pos_, text));
        } else {
            char* const after = PutCell(pos_, cell, text);
            Advance(oneLine || after == pos_ ? after : EndLine(after));
        }
    }
    Line(tags_.trEnd);
}

// Everything the loop reads is held in locals: a byte written could otherwise be any of them and
// have them read again. Kept out of line, so that the loop has the registers to itself, and at
// the start of a cache line, so that its speed does not change with where the linker happens to
// place it (16 bytes further on, the whole table took a fifth longer).
[[gnu::noinline, gnu::aligned(64)]] int
MarkupWriter::PutShortPlainCells(const TableGrid::RowReader cells, int col, int cols,
                                 const PlainCellTags& tags) {
    const PlainCellTags plain = tags;
    char* at = pos_;
    // The cells that fit in the room left whatever their short texts: each of them leaves the
    // room for the most any cell writes, as every write does.
    const std::size_t room = tags_.cellBound + TableGrid::kTextReadAhead + kFixedTextSlot;
    const auto left = static_cast<std::size_t>(end_ - at);
    const std::size_t fit =
        left < room ? 0 : (left - room) / (plain.Size() + TableGrid::kTextReadAhead) + 1;
    const int stop =
        static_cast<std::size_t>(cols - col) <= fit ? cols : col + static_cast<int>(fit);
    for (; col < stop; ++col) {
        const std::string_view text = cells.Text(col);
        if (!IsPlain(cells.Record(col)) || text.size() > TableGrid::kTextReadAhead) {
            break;
        }
        SetClaimedEnd(at + plain.Size() + text.size());
        at = plain.Put(at, text);
        CheckInsideClaim(at);
    }
    pos_ = at;
    return col;
}

void MarkupWriter::TableHtml(const TableDocument& doc, bool html4) {
    MakeRoom(EstimateTableBytes(doc));
    MakeRoom(tags_.startLineBound + QuotedValueSize(doc.summary) + QuotedValueSize(doc.width));
    Advance(PutTableStartLine(pos_, doc, html4));
    const int rowCount = doc.grid.RowCount();
    if (!html4) {
        Rows(doc, 1, rowCount - 1);
        Line(tags_.tableEnd);
        return;
    }

    if (!doc.caption.empty()) {
        MakeRoom(tags_.caption.size + doc.caption.size() + tags_.captionEnd.size + kLineEnd);
        Advance(EndLine(Put(Put(Put(pos_, tags_.caption), doc.caption), tags_.captionEnd)));
    }
    const int colCount = doc.grid.ColCount();
    MakeRoom(static_cast<std::size_t>(colCount) * tags_.pairTagBound + kLineEnd);
    for (int c = 1; c < colCount; ++c) {
        Advance(PutPairTag(pos_, tags_.col, doc.columnAlignments[static_cast<std::size_t>(c)]));
    }
    Advance(EndLine(pos_));

    const RowGroups groups = SplitRowGroups(doc);
    if (groups.head > 0) {
        Line(tags_.thead);
        Rows(doc, 1, groups.head);
        Line(tags_.theadEnd);
    }
    if (groups.foot > 0) {
        Line(tags_.tfoot);
        Rows(doc, rowCount - groups.foot, rowCount - 1);
        Line(tags_.tfootEnd);
    }
    Line(tags_.tbody);
    Rows(doc, groups.head + 1, rowCount - groups.foot - 1);
    Line(tags_.tbodyEnd);
    Line(tags_.tableEnd);
}

void MarkupWriter::PutAttr(const FixedText& fixed) {
    MakeRoom(fixed.size);
    Advance(Put(pos_, fixed));
}

void MarkupWriter::Line(const FixedText& fixed) {
    MakeRoom(fixed.size + kLineEnd);
    Advance(EndLine(Put(pos_, fixed)));
}

inline char* MarkupWriter::PutPairTag(char* at, const FixedText& name, std::int32_t pair) const {
    const AlignPair a = UnpackAlignPair(pair);
    at = Put(at, name);
    at = Put(at, ByCode(tags_.align, a.h));
    at = Put(at, ByCode(tags_.valign, a.v));
    return Put(at, '>');
}

// A covered cell writes nothing; every other cell writes at least its two tags.
inline char* MarkupWriter::PutCell(char* at, const CellRecord& cell, std::string_view text) const {
    if (cell.merge == MergeRole::covered) {
        return at;
    }
    at = Put(at, cell.header ? tags_.th : tags_.td);
    if (cell.merge == MergeRole::origin) {
        if (cell.span.rows > 1) {
            at = PutQuoted(at, tags_.rowSpan, cell.span.rows);
        }
        if (cell.span.cols > 1) {
            at = PutQuoted(at, tags_.colSpan, cell.span.cols);
        }
    }
    at = Put(at, ByCode(tags_.align, cell.align));
    at = Put(at, ByCode(tags_.valign, cell.valign));
    at = Put(at, '>');
    at = PutReadAheadText(at, text);
    return Put(at, cell.header ? tags_.thEnd : tags_.tdEnd);
}

char* MarkupWriter::PutTableStartLine(char* at, const TableDocument& doc, bool html4) const {
    at = Put(at, tags_.table);
    if (html4 && !doc.summary.empty()) {
        at = PutQuoted(at, tags_.summary, doc.summary);
    }
    if (doc.border > 0) {
        at = PutQuoted(at, tags_.border, doc.border);
    }
    if (!doc.width.empty()) {
        at = PutQuoted(at, tags_.width, doc.width);
    }
    if (html4) {
        at = Put(at, ByCode(tags_.frame, doc.frame));
        at = Put(at, ByCode(tags_.rules, doc.rules));
    }
    return EndLine(Put(at, '>'));
}

void MarkupWriter::Rows(const TableDocument& doc, int first, int last) {
    for (int r = first; r <= last; ++r) {
        AppendRowMarkup(doc, r);
    }
}

inline void MarkupWriter::MakeRoom(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - pos_) < bytes + kFixedTextSlot) {
        Grow(bytes);
    }
    SetClaimedEnd(pos_ + bytes);
}

inline void MarkupWriter::Advance(char* to) {
    CheckInsideClaim(to);
    pos_ = to;
}

#ifdef NDEBUG
inline void MarkupWriter::SetClaimedEnd(const char*) {}
inline void MarkupWriter::CheckInsideClaim(const char*) const {}
#else
// The claimed room keeps one slot spare before the end of out_, since fixed texts are copied as
// whole slots.
inline void MarkupWriter::SetClaimedEnd(const char* end) {
    assert(end_ - end >= static_cast<std::ptrdiff_t>(kFixedTextSlot));
    claimed_ = end;
}

inline void MarkupWriter::CheckInsideClaim(const char* at) const {
    assert(at <= claimed_ && "markup written past the room claimed for it");
}
#endif

// Grows by half of what this writer has written so far, or more where asked, so that a text
// that outgrows its estimate is grown a few times only.
void MarkupWriter::Grow(std::size_t bytes) {
    const std::size_t written = static_cast<std::size_t>(pos_ - out_.Data());
    out_.SetSize(written);
    out_.Reserve(std::max(written + bytes + kFixedTextSlot, written + (written - start_) / 2));
    pos_ = out_.Data() + written;
    end_ = out_.Data() + out_.Capacity();
}

// Room for the whole table when its rows are like its first and hold no merged or aligned cell,
// with the margin that the room check of its last cell asks for, so that such a table is
// written without growing the text.
std::size_t MarkupWriter::EstimateTableBytes(const TableDocument& doc) const {
    const int cols = doc.grid.ColCount();
    const std::size_t plainCell = tags_.td.size + 1 + tags_.tdEnd.size + kLineEnd;
    std::size_t row = tags_.tr.size + 1 + kLineEnd + tags_.trEnd.size + kLineEnd;
    for (int c = 1; c < cols; ++c) {
        row += plainCell + doc.grid.Text(c, 1).size();
    }
    const std::size_t lines = tags_.startLineBound + doc.summary.size() + doc.width.size() +
                              tags_.caption.size + doc.caption.size() + tags_.captionEnd.size +
                              static_cast<std::size_t>(cols) * tags_.pairTagBound +
                              8 * kFixedTextSlot;
    return lines + static_cast<std::size_t>(doc.DataRowCount()) * row + tags_.cellBound;
}

} // namespace cq
