/*
 * Sorts body rows by one or more keys, keeping the choice of rows, the planning and the change to
 * the table apart. The range found first goes, with its keys, to the planner, which reads the key
 * cells and sorts row indexes only. The resulting order lists old row numbers in their new
 * sequence; applying it moves the rows, and applying its inverse afterwards puts them back.
 * Applying relies on the planner having refused blocks that span several rows.
 */
#include "model/RowSort.h"

#include "model/CellMerge.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>

namespace cq {

namespace {

// The full-width forms U+FF0B to U+FF19 ("＋，－．／０...９") are EF BC 8B to EF BC 99.
char AsciiOfFullWidth(unsigned char third) {
    // Works because this full-width run follows ASCII order from '+' to '9': third byte 0x95 is 10
    // past 0x8B, and '+' plus 10 is '5'.
    return static_cast<char>(third - 0x8B + '+');
}

// The text with full-width digits, sign, comma and point as ASCII and U+2212 as '-'; blanks
// (and U+3000) around it dropped.
std::string NarrowNumberText(std::string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::string_view rest = text.substr(i);
        if (rest.size() >= 3 && byte == 0xEF && static_cast<unsigned char>(rest[1]) == 0xBC &&
            static_cast<unsigned char>(rest[2]) >= 0x8B &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            narrow += AsciiOfFullWidth(static_cast<unsigned char>(rest[2]));
            i += 3;
        } else if (rest.starts_with("\u2212")) {
            narrow += '-';
            i += 3;
        } else if (rest.starts_with("\u3000")) {
            narrow += ' ';
            i += 3;
        } else {
            narrow += text[i++];
        }
    }
    // Blanks inside the text stay, so "1 234" is later refused as a number.
    const std::size_t begin = narrow.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return {};
    }
    return narrow.substr(begin, narrow.find_last_not_of(' ') - begin + 1);
}

// Digits "123" or "1,234,567" at the start of `text`; their count without the commas, which
// are taken out, or nothing when the commas are not in groups of three.
std::optional<std::size_t> IntegerDigits(std::string& text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) != 0 || text[end] == ',')) {
        ++end;
    }
    const std::string_view digits(text.data() + from, end - from);
    if (digits.find(',') != std::string_view::npos) {
        const std::size_t lead = digits.find(',');
        // The first comma needs one to three digits before it, and what follows must divide into a
        // comma and three digits: "1,234,567" has lead 1 and 8 characters left, while "12,34"
        // leaves 3 and is refused.
        if (lead == 0 || lead > 3 || (digits.size() - lead) % 4 != 0) {
            return std::nullopt;
        }
        // The length alone would let "1,2,4,567" through, so each group is also checked for stray
        // commas.
        for (std::size_t comma = lead; comma < digits.size(); comma += 4) {
            if (digits[comma] != ',' ||
                digits.substr(comma + 1, 3).find(',') != std::string_view::npos) {
                return std::nullopt;
            }
        }
        text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(end), ','),
                   text.begin() + static_cast<std::ptrdiff_t>(end));
        // The view keeps its old length after the erase, so the commas are subtracted here: 9 - 8
        // / 4 = 7 digits for "1,234,567".
        return digits.size() - (digits.size() - lead) / 4;
    }
    return digits.size();
}

// What a sort key reads in one cell.
struct KeyValue {
    // The order matters: Compare subtracts these values, which puts numbers before texts in an
    // ascending sort.
    enum class Class : std::uint8_t { number, text, empty };
    Class kind = Class::empty;
    double number = 0;
    std::string text;
};

KeyValue ReadKey(const TableGrid& grid, int c, int r, const SortKey& key, const RowSort& sort) {
    KeyValue value;
    // A covered cell counts as empty, so the connection text it may hold never takes part in the
    // order.
    if (grid.Record(c, r).merge == MergeRole::covered) {
        return value;
    }
    const std::string_view stored = grid.Text(c, r);
    value.text = sort.shownText ? sort.shownText(stored) : std::string(stored);
    if (value.text.empty()) {
        return value;
    }
    const std::optional<double> number =
        key.kind == SortKind::number ? SortNumber(value.text) : std::nullopt;
    // Under a number key, text that does not read as a number is kept as text instead of being
    // treated as zero or empty.
    value.kind = number ? KeyValue::Class::number : KeyValue::Class::text;
    value.number = number.value_or(0);
    return value;
}

int Compare(const KeyValue& a, const KeyValue& b, const SortKey& key, const RowSort& sort) {
    // Returning before the descending flip keeps empty cells last in both directions.
    if (a.kind == KeyValue::Class::empty || b.kind == KeyValue::Class::empty) {
        return (a.kind == KeyValue::Class::empty) - (b.kind == KeyValue::Class::empty);
    }
    int order = static_cast<int>(a.kind) - static_cast<int>(b.kind);
    if (order == 0 && a.kind == KeyValue::Class::number) {
        order = (a.number > b.number) - (a.number < b.number);
    } else if (order == 0) {
        order = sort.textOrder ? sort.textOrder(a.text, b.text) : a.text.compare(b.text);
    }
    return key.descending ? -order : order;
}

} // namespace

// Accepts an optional sign, whole digits and an optional fraction, and nothing after them.
// "-1,234.5" becomes "-1234.5": the sign puts `at` at 1, four whole digits bring `end` to 5, and
// the point and one digit bring it to 7, the full length.
std::optional<double> SortNumber(std::string_view text) {
    std::string narrow = NarrowNumberText(text);
    const std::size_t at = !narrow.empty() && (narrow[0] == '-' || narrow[0] == '+') ? 1 : 0;
    const std::optional<std::size_t> whole = IntegerDigits(narrow, at);
    if (!whole) {
        return std::nullopt;
    }
    std::size_t end = at + *whole;
    std::size_t fraction = 0;
    if (end < narrow.size() && narrow[end] == '.') {
        while (end + 1 + fraction < narrow.size() &&
               std::isdigit(static_cast<unsigned char>(narrow[end + 1 + fraction])) != 0) {
            ++fraction;
        }
        end += 1 + fraction;
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass, while ".", a lone
    // sign, empty text and "1e5" do not.
    if (*whole + fraction == 0 || end != narrow.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading plus.
    const char* const begin = narrow.data() + (narrow[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, narrow.data() + end, value);
    if (error != std::errc() || stop != narrow.data() + end) {
        return std::nullopt;
    }
    return value;
}

// Sets only the row range. With ten data rows, one header and one footer row, the body is rows 2
// to 9; a selection of rows 1 to 3 narrows it to 2 to 3, but one that shares fewer than two rows
// with the body leaves it whole. Nothing when the body has fewer than two rows.
std::optional<RowSort> BodyRowsToSort(const TableDocument& doc, const GridRect& selection) {
    const int rows = doc.DataRowCount();
    const int head = std::clamp(doc.headerRows, 0, rows);
    const int foot = std::clamp(doc.footerRows, 0, rows - head);
    RowSort sort;
    sort.first = head + 1;
    sort.last = rows - foot;
    if (sort.last - sort.first < 1) {
        return std::nullopt;
    }
    const int top = std::max(selection.top, sort.first);
    const int bottom = std::min(selection.bottom, sort.last);
    if (bottom > top) {
        sort.first = top;
        sort.last = bottom;
    }
    return sort;
}

std::variant<RowOrder, BlockCut> PlanRowSort(const TableDocument& doc, const RowSort& sort) {
    const TableGrid& grid = doc.grid;
    for (int r = sort.first; r <= sort.last; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            if (row.Record(c).merge == MergeRole::plain) {
                continue;
            }
            // A block within one row travels with it; one over several rows is refused even if it
            // lies wholly inside the range, as sorting could separate its rows.
            if (const GridRect block = BlockRect(grid, c, r); block.top != block.bottom) {
                return BlockCut{block};
            }
        }
    }
    const std::size_t count = static_cast<std::size_t>(sort.last - sort.first + 1);
    // Each key cell is read once up front, so the comparisons do not convert its text again and
    // again.
    std::vector<std::vector<KeyValue>> values(sort.keys.size());
    for (std::size_t k = 0; k < sort.keys.size(); ++k) {
        values[k].reserve(count);
        for (int r = sort.first; r <= sort.last; ++r) {
            values[k].push_back(ReadKey(grid, sort.keys[k].column, r, sort.keys[k], sort));
        }
    }
    std::vector<int> at(count);
    std::iota(at.begin(), at.end(), 0);
    // The first key that tells two rows apart decides; rows equal on every key keep their present
    // order because the sort is stable.
    std::ranges::stable_sort(at, [&](int a, int b) {
        for (std::size_t k = 0; k < sort.keys.size(); ++k) {
            if (const int order =
                    Compare(values[k][static_cast<std::size_t>(a)],
                            values[k][static_cast<std::size_t>(b)], sort.keys[k], sort);
                order != 0) {
                return order < 0;
            }
        }
        return false;
    });
    RowOrder order{sort.first, {}};
    order.rows.reserve(count);
    for (const int i : at) {
        // Entry i is the old row that goes to row first + i: with first 3, offsets 2, 0, 1 give
        // rows 5, 3, 4.
        order.rows.push_back(sort.first + i);
    }
    return order;
}

bool MovesRows(const RowOrder& order) {
    for (std::size_t i = 0; i < order.rows.size(); ++i) {
        if (order.rows[i] != order.first + static_cast<int>(i)) {
            return true;
        }
    }
    return false;
}

// The order must hold each row of its range exactly once, or rows would be lost or doubled.
void ApplyRowOrder(TableDocument& doc, const RowOrder& order) {
    doc.grid.ReorderRows(order.first, order.rows);
    // Gathered in a separate list first, since writing in place would overwrite entries still to
    // be read.
    std::vector<std::int32_t> alignments;
    alignments.reserve(order.rows.size());
    for (const int row : order.rows) {
        alignments.push_back(doc.rowAlignments[static_cast<std::size_t>(row)]);
    }
    std::ranges::copy(alignments, doc.rowAlignments.begin() + order.first);
    // Every block among the rows lies in one row, so its covered cells name their own row.
    const int last = order.first + static_cast<int>(order.rows.size()) - 1;
    for (int r = order.first; r <= last; ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            if (CellRecord& record = doc.grid.Record(c, r); record.merge == MergeRole::covered) {
                record.origin.row = r;
            }
        }
    }
}

// Swaps position and value: with first 3, rows 5, 3, 4 give 4, 5, 3, which brings every row back
// to where it was.
RowOrder InverseOrder(const RowOrder& order) {
    RowOrder inverse{order.first, std::vector<int>(order.rows.size())};
    for (std::size_t i = 0; i < order.rows.size(); ++i) {
        inverse.rows[static_cast<std::size_t>(order.rows[i] - order.first)] =
            order.first + static_cast<int>(i);
    }
    return inverse;
}

} // namespace cq
