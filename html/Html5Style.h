#pragma once

#include <array>
#include <string_view>

namespace cq {

// The CSS of the HTML5 form. The HTML 4 form's presentational attributes become CSS that draws
// what a browser draws for them; the texts here are the only place that CSS is spelled, for the
// writer, for the style sheet's classes (share/quiltstyle.css) and for reading the markup back.
//
// Each piece of the look is a fragment with two spellings: its declarations, written into the
// element's `style` attribute (setting Html5Style=inline, the default), and its class name,
// written into the element's `class` attribute (Html5Style=class) and defined with the same
// declarations in quiltstyle.css. An element that takes several fragments joins their
// declarations with "; " (no final semicolon) and their class names with one blank, in the order
// of the table below. Attribute names follow the tag case; values and class names are always
// lower case. The attribute order of a cell is rowspan, colspan, scope, class, style.
//
// Each entry: when | style declarations | class.
//
// table
//   frame void   | border-width:1px; border-style:hidden                     | quilt-frame-void
//   frame above  | border-width:1px; border-style:solid hidden hidden        | quilt-frame-above
//   frame below  | border-width:1px; border-style:hidden hidden solid        | quilt-frame-below
//   frame hsides | border-width:1px; border-style:solid hidden               | quilt-frame-hsides
//   frame lhs    | border-width:1px; border-style:hidden hidden hidden solid | quilt-frame-lhs
//   frame rhs    | border-width:1px; border-style:hidden solid hidden hidden | quilt-frame-rhs
//   frame vsides | border-width:1px; border-style:hidden solid               | quilt-frame-vsides
//   frame box    | border-width:1px; border-style:solid                      | quilt-frame-box
//   no frame, border N > 0          | border-width:Npx; border-style:outset | quilt-border (+)
//   no frame, border 0, rules given | border-style:hidden                   | quilt-hidden
//   rules given (any of the five)   | border-collapse:collapse              | quilt-collapse
//   width W read as N pixels        | width:Npx                             | (style only)
//   width W read as N percent       | width:N%                              | (style only)
// th and td, every cell of the table alike
//   rules all  | border-width:1px; border-style:solid; border-color:inherit      | quilt-cell-all
//   rules cols | border-width:1px; border-style:none solid; border-color:inherit | quilt-cell-cols
//   rules rows | border-width:1px; border-style:solid none; border-color:inherit | quilt-cell-rows
//   no rules, border > 0
//              | border-width:1px; border-style:inset; border-color:inherit      | quilt-cell-inset
// thead, tbody, tfoot
//   rules groups | border-width:1px 0; border-style:solid none | quilt-group-rows
// colgroup span="C" (C the columns written, html/Html5Layout.h)
//   rules groups | border-width:0 1px; border-style:none solid | quilt-group-cols
// tr, th, td: horizontal code 1 to 4
//   text-align:left / text-align:center / text-align:right / text-align:justify
//   | quilt-left / quilt-center / quilt-right / quilt-justify
// tr, th, td: vertical code 1 to 4
//   vertical-align:top / vertical-align:middle / vertical-align:bottom / vertical-align:baseline
//   | quilt-top / quilt-middle / quilt-bottom / quilt-baseline
//
// (+) A number has no class: with Html5Style=class the table carries class quilt-border and
// style="border-width:Npx", and a width stays in the style attribute after it
// (`class="quilt-border" style="border-width:3px; width:80%"`).
//
// The width is read as a browser reads a table's width attribute (a dimension value): leading
// blanks, digits, a fraction of a point and any digits, then `%` for percent, anything after it
// ignored. N is that number without leading zeros and without trailing zeros in its fraction
// ("1.5" -> 1.5px, "050 %" -> 50px, " 80.0%" -> 80%, "20em" -> 20px); a text that does not begin
// with a digit after its blanks, or whose number is 0, writes no width, as a browser draws none.
//
// As a browser draws a table's attributes, a frame draws its sides 1px wide whatever the border
// is (so with a frame given, the border's number is not held, only whether it is above 0, by the
// cells' inset), and rules none and groups draw no cell borders. The colgroup element, spanning
// every column (`<colgroup span="C">`, C the columns written), is written only for rules groups,
// right after the caption; no col element is written. Rules none is told from no rules by
// quilt-collapse, groups from none by the row groups' fragment.
//
// Alignment: a row's own pair goes on its tr. Each cell carries its own codes, and where it has
// none, its column's where HTML 4.01 lets the column decide: horizontally the column's code
// unless the row gives the same code, vertically the column's code only when the row gives none.
// A block takes the column of its origin.
//
// The summary is the last thing in the caption (a caption is written for it when the table has
// none): `<caption>CAPTION<details class="quilt-summary"><summary>概要</summary>SUMMARY</details>
// </caption>` on one line, both texts copied unchanged as the HTML 4 form copies them.
//
// Header cells: a th in a head row carries scope="col", or scope="colgroup" when it spans more
// than one column and its columns can be a column group of their own: no cell of the table
// reaches across either edge of them, and the rules are not groups (whose one group's sides are
// drawn). The table then has colgroup elements right after the caption, `<colgroup span="N">`
// with no look, one for each such cell's columns and one for each run of columns between them;
// no col element. A th of a body row spanning one row, with only th cells of that row before it
// and at least one data cell in the row (a td beginning there, or a block of data cells reaching
// into it from above), carries scope="row". No other cell carries a scope.
//
// The row groups come in the order thead, tbody, tfoot; tbody is always written, as in the
// HTML 4 form. The rows, columns and spans are those of html/Html5Layout.h: a block cut at the
// end of its row group, an empty cell (a td with the cells' look and nothing else) for each of
// its cells after it, and no row or column where no cell begins.

struct StyleFragment {
    std::string_view declarations;
    std::string_view className;
};

// By alignment code (model/Alignment.h); code 0 and codes past the end write nothing.
inline constexpr std::array<StyleFragment, 5> kHtml5TextAlign = {{
    {"", ""},
    {"text-align:left", "quilt-left"},
    {"text-align:center", "quilt-center"},
    {"text-align:right", "quilt-right"},
    {"text-align:justify", "quilt-justify"},
}};
inline constexpr std::array<StyleFragment, 5> kHtml5VerticalAlign = {{
    {"", ""},
    {"vertical-align:top", "quilt-top"},
    {"vertical-align:middle", "quilt-middle"},
    {"vertical-align:bottom", "quilt-bottom"},
    {"vertical-align:baseline", "quilt-baseline"},
}};

// By frame code (model/TableAttributes.h); code 0 writes nothing.
inline constexpr std::array<StyleFragment, 9> kHtml5Frame = {{
    {"", ""},
    {"border-width:1px; border-style:hidden", "quilt-frame-void"},
    {"border-width:1px; border-style:solid hidden hidden", "quilt-frame-above"},
    {"border-width:1px; border-style:hidden hidden solid", "quilt-frame-below"},
    {"border-width:1px; border-style:solid hidden", "quilt-frame-hsides"},
    {"border-width:1px; border-style:hidden hidden hidden solid", "quilt-frame-lhs"},
    {"border-width:1px; border-style:hidden solid hidden hidden", "quilt-frame-rhs"},
    {"border-width:1px; border-style:hidden solid", "quilt-frame-vsides"},
    {"border-width:1px; border-style:solid", "quilt-frame-box"},
}};

// The table's border without a frame: "border-width:" N "px" and then the fragment.
inline constexpr std::string_view kHtml5BorderWidthName = "border-width:";
inline constexpr std::string_view kHtml5BorderWidthUnit = "px";
inline constexpr StyleFragment kHtml5Outset = {"border-style:outset", "quilt-border"};
inline constexpr StyleFragment kHtml5HiddenBorder = {"border-style:hidden", "quilt-hidden"};
inline constexpr StyleFragment kHtml5Collapse = {"border-collapse:collapse", "quilt-collapse"};
// "width:", the width's number and "px" or "%".
inline constexpr std::string_view kHtml5WidthName = "width:";
inline constexpr std::string_view kHtml5WidthUnit = "px";
inline constexpr std::string_view kHtml5WidthPercent = "%";

// The cells' borders, by rules code (model/TableAttributes.h): none and groups draw none.
inline constexpr std::array<StyleFragment, 6> kHtml5CellRules = {{
    {"", ""},
    {"", ""},
    {"", ""},
    {"border-width:1px; border-style:solid none; border-color:inherit", "quilt-cell-rows"},
    {"border-width:1px; border-style:none solid; border-color:inherit", "quilt-cell-cols"},
    {"border-width:1px; border-style:solid; border-color:inherit", "quilt-cell-all"},
}};
// The cells' borders of a table with a border above 0 and no rules.
inline constexpr StyleFragment kHtml5CellInset = {
    "border-width:1px; border-style:inset; border-color:inherit", "quilt-cell-inset"};
// Rules groups: the row groups and the column group.
inline constexpr StyleFragment kHtml5GroupRows = {"border-width:1px 0; border-style:solid none",
                                                  "quilt-group-rows"};
inline constexpr StyleFragment kHtml5GroupCols = {"border-width:0 1px; border-style:none solid",
                                                  "quilt-group-cols"};

inline constexpr std::string_view kHtml5DeclarationSeparator = "; ";
inline constexpr std::string_view kHtml5ClassSeparator = " ";

// The summary inside the caption, between the class and the summary's text.
inline constexpr std::string_view kHtml5SummaryClass = "quilt-summary";
inline constexpr std::string_view kHtml5SummaryLabel = "概要";

inline constexpr std::string_view kHtml5ScopeCol = "col";
inline constexpr std::string_view kHtml5ScopeColgroup = "colgroup";
inline constexpr std::string_view kHtml5ScopeRow = "row";

} // namespace cq
