#pragma once

#include "model/CellRecord.h"
#include "model/TableGrid.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The fixed texts of the HTML 4.01 and 3.2 markup in one tag case and the writes that copy them
// and the cells' texts into room the markup writer has made (html/MarkupWriter.h).

namespace cq {

// Attribute texts by code; code 0 and a code past the end of a list write nothing.
constexpr std::array<std::string_view, 5> kAlignTexts = {"", " align=\"left\"", " align=\"center\"",
                                                         " align=\"right\"", " align=\"justify\""};
constexpr std::array<std::string_view, 5> kVAlignTexts = {
    "", " valign=\"top\"", " valign=\"middle\"", " valign=\"bottom\"", " valign=\"baseline\""};
constexpr std::array<std::string_view, 9> kFrameTexts = {"",
                                                         " frame=\"void\"",
                                                         " frame=\"above\"",
                                                         " frame=\"below\"",
                                                         " frame=\"hsides\"",
                                                         " frame=\"lhs\"",
                                                         " frame=\"rhs\"",
                                                         " frame=\"vsides\"",
                                                         " frame=\"box\""};
constexpr std::array<std::string_view, 6> kRulesTexts = {"",
                                                         " rules=\"none\"",
                                                         " rules=\"groups\"",
                                                         " rules=\"rows\"",
                                                         " rules=\"cols\"",
                                                         " rules=\"all\""};

// A fixed text is copied as its whole slot, a constant-size move, and the write position then
// advances by the text's length; the writer therefore always keeps one slot of room spare.
constexpr std::size_t kFixedTextSlot = 24;
constexpr std::size_t kMaxDigits = 11; // "-2147483648"
constexpr std::size_t kLineEnd = 2;

template <std::size_t N>
constexpr bool FitInFixedTextSlot(const std::array<std::string_view, N>& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return text.size() <= kFixedTextSlot; });
}
static_assert(FitInFixedTextSlot(kAlignTexts) && FitInFixedTextSlot(kVAlignTexts) &&
              FitInFixedTextSlot(kFrameTexts) && FitInFixedTextSlot(kRulesTexts));

// One fixed markup text, in the tag case it was made for.
struct FixedText {
    FixedText() = default;
    FixedText(std::string_view lowerText, bool lowerCaseTags);

    std::array<char, kFixedTextSlot> bytes{};
    std::size_t size = 0;
};

template <std::size_t N>
const FixedText& ByCode(const std::array<FixedText, N>& texts, std::uint8_t code) {
    return texts[code < N ? code : 0];
}

// Every fixed text of the markup in one tag case, converted once, and the most a tag can take.
struct TagTexts {
    explicit TagTexts(bool lowerCaseTags);

    static const TagTexts& For(bool lowerCaseTags) {
        static const TagTexts lower(true);
        static const TagTexts upper(false);
        return lowerCaseTags ? lower : upper;
    }

    FixedText table, summary, border, width, caption, captionEnd, col, tr, trEnd, th, thEnd, td,
        tdEnd, tdStart, tdEndLine, thead, theadEnd, tfoot, tfootEnd, tbody, tbodyEnd, tableEnd;
    // The span attributes stay in lower case in either tag case.
    FixedText rowSpan, colSpan;
    std::array<FixedText, kAlignTexts.size()> align;
    std::array<FixedText, kVAlignTexts.size()> valign;
    std::array<FixedText, kFrameTexts.size()> frame;
    std::array<FixedText, kRulesTexts.size()> rules;

    // The most a column element or row start tag, a cell line without its text, and the table
    // start line without its texts can take.
    std::size_t pairTagBound = 0;
    std::size_t cellBound = 0;
    std::size_t startLineBound = 0;
};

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

inline std::size_t QuotedValueSize(std::string_view value) {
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

} // namespace cq
