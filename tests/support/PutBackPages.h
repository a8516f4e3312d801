#pragma once

#include "html/TableHtml.h"
#include "import/PageTables.h"
#include "model/RowColumnOperations.h"
#include "model/TableEditor.h"
#include "page/TablePage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace cq::testing {

// Pages put back after random edits, for the put-back's property test and for the pages whose
// cells a browser draws before and after.

inline constexpr CellReading kOpenReading{.withoutProducerNoise = true};

// The page with what the program keeps of its first table as it opens it; nothing when the
// table or the places of its parts cannot be read.
inline std::optional<PageWithTable> OpenedPage(const std::string& bytes,
                                               const ImportedTable& imported) {
    if (!imported.table || !imported.place || !imported.capture) {
        return std::nullopt;
    }
    return PageWithTable{bytes, *imported.place,
                         KeptTableOf(bytes, *imported.place, *imported.capture, *imported.table)};
}

// A page in a random style: upper or lower case, LF or CR LF, quoted or unquoted attributes,
// end tags left out or not, indented or not, a caption, a column group and a head by chance,
// several bodies, classes on the table, its groups and rows. Every cell carries its place as
// read in `data-c` ("row.column", from 0, head rows first) and some the class `k`.
class PageStyle {
public:
    explicit PageStyle(std::mt19937& random) : random_(random) {
        upper_ = Chance(2);
        crlf_ = Chance(2);
        quote_ = std::array<const char*, 3>{"\"", "'", ""}[Pick(3)];
        endTags_ = !Chance(3);
        indent_ = Chance(2) ? "  " : "";
    }

    // The page, with `before` (a style element, say) before its first paragraph.
    std::string Page(int cols, int rows, const std::string& before = {}) {
        std::string out = before + "<p id=intro>Before the table</p>" + Eol();
        out += Tag("table") + Attr("class", "t") + Attr("data-x", "1") + ">" + Eol();
        if (Chance(2)) {
            out += Tag("caption") + ">Cap" + Close("caption") + Eol();
        }
        out += Columns(cols);
        int r = 0;
        const int head = Pick(2);
        if (head > 0) {
            out += Tag("thead") + Attr("class", "h") + ">" + Eol();
            out += Row(cols, r++, true);
            out += Close("thead") + Eol();
        }
        while (r < rows) {
            const int count = std::min(rows - r, 1 + Pick(3));
            out += Tag("tbody") + Attr("class", "g" + std::to_string(r)) + ">" + Eol();
            for (int i = 0; i < count; ++i) {
                out += Row(cols, r++, false);
            }
            out += endTags_ || Chance(2) ? Close("tbody") + Eol() : "";
        }
        out += Close("table") + Eol() + "<p>After</p>" + Eol();
        return out;
    }

private:
    bool Chance(int n) { return Pick(n) == 0; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string Eol() const { return crlf_ ? "\r\n" : "\n"; }
    std::string Name(std::string name) const {
        for (char& c : name) {
            c = upper_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        return name;
    }
    std::string Tag(const std::string& name) const { return "<" + Name(name); }
    std::string Close(const std::string& name) const { return "</" + Name(name) + ">"; }
    std::string Attr(const std::string& name, const std::string& value) const {
        return " " + Name(name) + "=" + quote_ + value + quote_;
    }
    // No column group, or the columns described by one col element each, by col elements that
    // span several, or by column groups that span them without col elements, as a spreadsheet
    // writes them.
    std::string Columns(int cols) {
        const int kind = Pick(4);
        if (kind == 0) {
            return {};
        }
        std::string out;
        if (kind != 3) {
            out += Tag("colgroup") + ">";
        }
        for (int c = 0; c < cols;) {
            const int span = kind == 1 ? 1 : std::min(cols - c, 1 + Pick(3));
            const std::string spanned = span > 1 ? Attr("span", std::to_string(span)) : "";
            const std::string attributes = Attr("width", std::to_string(10 + c)) +
                                           (Chance(2) ? Attr("align", "right") : "") + spanned;
            out += kind == 3 ? Tag("colgroup") + attributes + ">" + Close("colgroup") + Eol()
                             : Tag("col") + attributes + ">";
            c += span;
        }
        return kind == 3 ? out : out + Close("colgroup") + Eol();
    }
    std::string Row(int cols, int r, bool header) {
        std::string out = indent_ + Tag("tr") + Attr("class", "r" + std::to_string(r)) +
                          (Chance(4) ? Attr("align", "center") : "") + ">";
        for (int c = 0; c < cols; ++c) {
            const std::string place = std::to_string(r) + "." + std::to_string(c);
            out += Eol() + indent_ + indent_ + Tag(header ? "th" : "td") + Attr("data-c", place) +
                   (Chance(3) ? Attr("class", "k") : "") +
                   (Chance(4) ? Attr("style", "text-align:right") : "") + ">" + place;
            out += endTags_ ? Close(header ? "th" : "td") : "";
        }
        out += Eol();
        out += endTags_ ? indent_ + Close("tr") + Eol() : "";
        return out;
    }

    std::mt19937& random_;
    bool upper_ = false;
    bool crlf_ = false;
    std::string quote_;
    bool endTags_ = true;
    std::string indent_;
};

// One random edit through the editor, as a command makes it: a text, a join or unjoin, a row
// inserted, deleted or moved, alignments and header flags, the table's attributes, a column
// inserted, deleted or moved, a column's alignment.
inline void RandomEdit(TableEditor& editor, std::mt19937& random) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const TableDocument& doc = editor.Document();
    const int cols = doc.DataColCount();
    const int rows = doc.DataRowCount();
    const int c = pick(1, cols);
    const int r = pick(1, rows);
    const GridRect cell{c, r, c, r};
    const GridRect block{c, r, std::min(cols, c + pick(0, 1)), std::min(rows, r + pick(0, 1))};
    const EditUnit unit(editor, "編集");
    switch (pick(0, 12)) {
    case 0:
    case 1:
        editor.SetCellText(c, r, "t" + std::to_string(pick(0, 99)));
        break;
    case 2:
        editor.JoinCells(block);
        break;
    case 3:
        editor.UnjoinCells(cell);
        break;
    case 4:
        if (CanInsertRows(doc, 1)) {
            editor.InsertRows(r, 1);
        }
        break;
    case 5:
        editor.DeleteRows(cell);
        break;
    case 6:
        editor.MoveRow(r, pick(1, rows));
        break;
    case 7:
        editor.SetCellAttributes(block,
                                 CellAttributes{.align = static_cast<std::uint8_t>(pick(0, 3)),
                                                .valign = static_cast<std::uint8_t>(pick(0, 3)),
                                                .header = pick(0, 1) == 1});
        break;
    case 8:
        editor.StoreRowAlignments(r, r, AlignPair{static_cast<std::uint8_t>(pick(0, 3)), 0});
        break;
    case 9: {
        TableAttributes attributes = doc;
        attributes.border = pick(0, 2);
        attributes.width = pick(0, 1) ? "80%" : "";
        attributes.caption = pick(0, 1) ? "New caption" : "";
        attributes.headerRows = std::min(pick(0, 1), rows);
        attributes.footerRows = std::min(pick(0, 1), rows - attributes.headerRows);
        editor.SetTableAttributes(attributes);
        break;
    }
    case 10:
        if (CanInsertColumns(doc, 1)) {
            editor.InsertColumns(c, 1);
        }
        break;
    case 11:
        if (pick(0, 1)) {
            editor.DeleteColumns(cell);
        } else {
            editor.MoveColumn(c, pick(1, cols));
        }
        break;
    case 12:
        editor.StoreColumnAlignments(c, c, AlignPair{static_cast<std::uint8_t>(pick(0, 3)), 0});
        break;
    }
}

// `edits` random edits; an edit that leaves a block across row groups (which every save cuts, as
// it says) is taken back.
inline void RandomEdits(TableEditor& editor, std::mt19937& random, int edits) {
    for (int i = 0; i < edits; ++i) {
        RandomEdit(editor, random);
        if (BlockCrossesRowGroups(editor.Document())) {
            editor.Undo();
        }
    }
}

} // namespace cq::testing
