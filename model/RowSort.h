#pragma once

#include "model/GridRect.h"
#include "model/PasteCells.h"
#include "model/TableDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cq {

// Body rows sorted by the texts of one or two columns. Whole rows move, with their records and
// alignment entries; the head and foot rows stay where they are.

enum class SortKind : std::uint8_t {
    text,   // the texts in code point order, or in the order the sort is given
    number, // the texts read as numbers (see SortNumber), before the texts that are none
};

struct SortKey {
    int column = 1;
    bool descending = false;
    SortKind kind = SortKind::text;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

struct RowSort {
    int first = 1; // the rows sorted, first to last
    int last = 1;
    std::vector<SortKey> keys; // the first decides, the next where it finds rows alike
    // How a cell's text reads for the sort, which the model cannot tell: what a reader sees of
    // its markup. Nothing takes the text as it stands.
    std::function<std::string(std::string_view)> shownText;
    // A language's order of two texts (negative, 0 or positive, as strcmp); nothing sorts them
    // in code point order.
    std::function<int(std::string_view, std::string_view)> textOrder;
};

// The number a text stands for: blanks (U+3000 too) around it, a sign, digits with or without
// thousands separators in groups of three, a decimal fraction; full-width digits, sign, comma
// and point read as their ASCII forms. Nothing for any other text.
std::optional<double> SortNumber(std::string_view text);

// The body rows a sort of `selection` takes: the selection's body rows when it holds two or
// more of them, else every body row. Nothing when the table has fewer than two body rows.
std::optional<RowSort> BodyRowsToSort(const TableDocument& doc, const GridRect& selection);

// The new order of rows first to last: row first + i takes the row that was `rows[i]`.
struct RowOrder {
    int first = 1;
    std::vector<int> rows;
    friend bool operator==(const RowOrder&, const RowOrder&) = default;
};

// The order the sort gives, stable: rows alike in every key keep their order. An empty cell
// (a covered cell reads as empty) goes after every other, ascending and descending alike;
// descending reverses the rest. Refused when a block of more than one row meets the rows (the
// first row by row), which the sort would cut.
std::variant<RowOrder, BlockCut> PlanRowSort(const TableDocument& doc, const RowSort& sort);

// Whether the order moves any row.
bool MovesRows(const RowOrder& order);

// Puts the rows in that order with their alignment entries; covered cells follow their rows.
void ApplyRowOrder(TableDocument& doc, const RowOrder& order);

// The order that takes ApplyRowOrder(order) back.
RowOrder InverseOrder(const RowOrder& order);

} // namespace cq
