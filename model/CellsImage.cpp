/*
 * Turns the cells of some rectangles into two run-length coded byte buffers and back. The
 * constructor packs each record and feeds records, then texts if wanted, to a run writer; WriteTo
 * decodes the runs and puts the cells back. The buffers hold no cell positions, so writing and
 * reading must walk the same rectangles in the same order. SwapWith joins the two steps to
 * exchange the copy with the grid's present cells.
 */
#include "model/CellsImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cq {

namespace {

// A record as 12 bytes: span kind, header flag, row span, column span, horizontal and vertical
// alignment.
using PackedRecord = std::array<char, 12>;

PackedRecord Pack(const CellRecord& a) {
    PackedRecord p{};
    p[0] = static_cast<char>(a.merge);
    p[1] = static_cast<char>(a.header);
    // Copied whatever the role: in a covered cell these eight bytes are the origin's row and
    // column, since both views of the union have the same layout.
    std::memcpy(&p[2], &a.span.rows, 4);
    std::memcpy(&p[6], &a.span.cols, 4);
    p[10] = static_cast<char>(a.align);
    p[11] = static_cast<char>(a.valign);
    return p;
}

CellRecord Unpack(const char* p) {
    CellRecord a;
    a.merge = static_cast<MergeRole>(static_cast<std::uint8_t>(p[0]));
    a.header = p[1] != 0;
    std::memcpy(&a.span.rows, p + 2, 4);
    std::memcpy(&a.span.cols, p + 6, 4);
    a.align = static_cast<std::uint8_t>(p[10]);
    a.valign = static_cast<std::uint8_t>(p[11]);
    return a;
}

// Counts and lengths take 7 bits a byte, the low bits first.
void PutCount(std::string& out, std::size_t n) {
    // The high bit says that more bytes follow. For 300 the loop writes 0xAC (low seven bits 0x2C
    // plus the high bit), and the last byte is 0x02.
    while (n >= 0x80) {
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
}

std::size_t TakeCount(const char*& p) {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return n;
        }
    }
}

void PutRecord(std::string& out, const PackedRecord& record) {
    out.append(record.data(), record.size());
}

void PutText(std::string& out, const std::string_view& text) {
    PutCount(out, text.size());
    out.append(text);
}

PackedRecord TakeRecord(const char*& p) {
    PackedRecord record;
    std::memcpy(record.data(), p, record.size());
    p += record.size();
    return record;
}

std::string_view TakeText(const char*& p) {
    const std::size_t size = TakeCount(p);
    // The view points into the buffer being read, so it holds only while that buffer stays
    // unchanged.
    const std::string_view text(p, size);
    p += size;
    return text;
}

// Runs of equal values written to `out`: each run is its length, then its value.
template <typename Value, void (*put)(std::string&, const Value&)> class RunWriter {
public:
    explicit RunWriter(std::string& out) : out_(out) {}
    // The last run is written only here, so the output is complete only once the writer is gone.
    ~RunWriter() {
        if (count_ > 0) {
            PutCount(out_, count_);
            put(out_, last_);
        }
    }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    void Add(const Value& value) {
        if (count_ > 0 && value == last_) {
            ++count_;
            return;
        }
        if (count_ > 0) {
            PutCount(out_, count_);
            put(out_, last_);
        }
        // For texts this keeps a view, not the characters, so the text must stay in place until
        // its run is written.
        last_ = value;
        count_ = 1;
    }

private:
    std::string& out_;
    Value last_{};
    std::size_t count_ = 0;
};

// The values of runs written by RunWriter, one by one.
template <typename Value, Value (*take)(const char*&)> class RunReader {
public:
    explicit RunReader(const std::string& in) : p_(in.data()) {}

    const Value& Next() {
        // A run is decoded once and its value handed out as often as its length says: after a run
        // of 3, the fourth call reads the next run.
        if (left_ == 0) {
            left_ = TakeCount(p_);
            value_ = take(p_);
        }
        --left_;
        return value_;
    }

private:
    const char* p_;
    std::size_t left_ = 0;
    Value value_{};
};

template <typename Visit> void ForEachCell(const std::vector<GridRect>& rects, Visit visit) {
    for (const GridRect& rect : rects) {
        for (int r = rect.top; r <= rect.bottom; ++r) {
            for (int c = rect.left; c <= rect.right; ++c) {
                visit(c, r);
            }
        }
    }
}

// The heap bytes a string holds: none while its text fits in the string object itself.
std::size_t HeapBytes(const std::string& s) {
    const auto* object = reinterpret_cast<const char*>(&s);
    const bool inside = s.data() >= object && s.data() < object + sizeof s;
    // The capacity leaves out the terminating null, hence one byte more.
    return inside ? 0 : s.capacity() + 1;
}

} // namespace

CellsImage::CellsImage(const TableGrid& grid, std::vector<GridRect> rects, bool withTexts)
    : rects_(std::move(rects)), withTexts_(withTexts) {
    {
        // The inner scope destroys the writer, and so writes its last run, before the buffer is
        // trimmed below.
        RunWriter<PackedRecord, PutRecord> records(records_);
        ForEachCell(rects_, [&](int c, int r) { records.Add(Pack(grid.Record(c, r))); });
    }
    if (withTexts_) {
        RunWriter<std::string_view, PutText> texts(texts_);
        ForEachCell(rects_, [&](int c, int r) { texts.Add(grid.Text(c, r)); });
    }
    // Bytes() counts capacities, so spare room left from growing would count as memory held.
    rects_.shrink_to_fit();
    records_.shrink_to_fit();
    texts_.shrink_to_fit();
}

GridRect CellsImage::Bounds() const {
    // Needs at least one rectangle, as the constructor's contract asks.
    GridRect bounds = rects_.front();
    for (const GridRect& rect : rects_) {
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    return bounds;
}

void CellsImage::WriteTo(TableGrid& grid) const {
    RunReader<PackedRecord, TakeRecord> records(records_);
    ForEachCell(rects_, [&](int c, int r) { grid.Record(c, r) = Unpack(records.Next().data()); });
    if (withTexts_) {
        RunReader<std::string_view, TakeText> texts(texts_);
        ForEachCell(rects_, [&](int c, int r) { grid.SetText(c, r, texts.Next()); });
    }
}

void CellsImage::SwapWith(TableGrid& grid) {
    // The present cells must be copied before WriteTo overwrites them. The new image gets its own
    // copy of the rectangles, because WriteTo still walks the old ones.
    CellsImage now(grid, rects_, withTexts_);
    WriteTo(grid);
    *this = std::move(now);
}

std::size_t CellsImage::Bytes() const {
    return rects_.capacity() * sizeof(GridRect) + HeapBytes(records_) + HeapBytes(texts_);
}

} // namespace cq
