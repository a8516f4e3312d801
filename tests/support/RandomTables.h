#pragma once

#include "model/Alignment.h"
#include "model/TableDocument.h"

#include <array>
#include <random>
#include <string_view>

namespace cq::testing {

// Random tables of every shape the grid can hold, for the HTML checker, the rendering comparison
// and the header test: sizes, texts with markup, header cells, blocks wherever the cells are free
// (among them blocks across the row groups' ends and blocks that leave rows or columns with no
// cell of their own: whole rows joined, columns joined in every row), the cells', rows' and
// columns' alignments, header and footer rows, caption, summary, border, width (of every form a
// browser reads, and random texts), frame and rules.

inline constexpr std::array<std::string_view, 10> kTexts = {"",
                                                            "品名",
                                                            "東京都の支店",
                                                            "価格 <b>千円</b>",
                                                            "数量&amp;単位",
                                                            "一行目<br>二行目",
                                                            "ｶﾀｶﾅの見出し",
                                                            "日本語の説明文です。",
                                                            "12,345",
                                                            "<i>注</i>記"};
// Widths of every form a browser reads differently; a table draws one of them or a random text.
inline constexpr std::array<std::string_view, 14> kWidths = {
    "",     "300",     "80%",   "100%", "20em", "1.5",     "-5",
    "50 %", "garbage", "\"x\"", "0",    "2.%",  " 007.50", "0.0%"};
inline constexpr std::string_view kWidthCharacters = "0123456789.%- x\"<&e";

// Random numbers of one seed.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    int Int(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(engine_);
    }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    std::uint8_t Code(int most) { return static_cast<std::uint8_t>(Chance(50) ? 0 : Int(1, most)); }

private:
    std::mt19937 engine_;
};

// Joins the block when its cells are plain.
inline void TryBlock(TableDocument& doc, int left, int top, int cols, int rows) {
    TableGrid& grid = doc.grid;
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            if (grid.Record(c, r).merge != MergeRole::plain) {
                return;
            }
        }
    }
    grid.Record(left, top).merge = MergeRole::origin;
    grid.Record(left, top).span = {rows, cols};
    for (int r = top; r < top + rows; ++r) {
        for (int c = left; c < left + cols; ++c) {
            if (r != top || c != left) {
                CellRecord covered;
                covered.merge = MergeRole::covered;
                covered.origin = {top, left};
                grid.Record(c, r) = covered;
                grid.SetText(c, r, doc.coveredCellText);
            }
        }
    }
}

inline TableDocument RandomTable(Draw& draw) {
    TableDocument doc;
    const int cols = draw.Int(1, 6);
    const int rows = draw.Int(1, 7);
    doc.grid.Reset(cols + 1, rows + 1);
    InitTableModel(doc);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            doc.grid.SetText(c, r,
                             kTexts[static_cast<std::size_t>(draw.Int(0, kTexts.size() - 1))]);
            CellRecord& cell = doc.grid.Record(c, r);
            cell.header = draw.Chance(30);
            cell.align = draw.Code(4);
            cell.valign = draw.Code(4);
        }
        doc.rowAlignments[static_cast<std::size_t>(r)] = PackAlignPair(draw.Code(4), draw.Code(4));
    }
    for (int c = 1; c <= cols; ++c) {
        doc.columnAlignments[static_cast<std::size_t>(c)] =
            PackAlignPair(draw.Code(4), draw.Code(4));
    }
    doc.headerRows = draw.Int(0, 2);
    doc.footerRows = draw.Int(0, 2);
    // Whole rows joined (no cell begins in the rows below the first), or two columns joined in
    // every row (none begins in the second), before the random blocks.
    if (draw.Chance(15) && rows > 1) {
        const int top = draw.Int(1, rows - 1);
        TryBlock(doc, 1, top, cols, draw.Int(2, rows - top + 1));
    }
    if (draw.Chance(15) && cols > 1) {
        const int left = draw.Int(1, cols - 1);
        for (int r = 1; r <= rows;) {
            const int height = draw.Int(1, rows - r + 1);
            TryBlock(doc, left, r, 2, height);
            r += height;
        }
    }
    for (int tries = draw.Int(0, 4); tries > 0; --tries) {
        const int left = draw.Int(1, cols);
        const int top = draw.Int(1, rows);
        TryBlock(doc, left, top, draw.Int(1, cols - left + 1), draw.Int(1, rows - top + 1));
    }
    doc.oneLineRows = draw.Chance(50);
    doc.caption = draw.Chance(50) ? "四半期の<b>売上</b>" : "";
    doc.summary = draw.Chance(50) ? "支店ごとの売上を&amp;四半期ごとに示す表" : "";
    doc.border = draw.Chance(40) ? 0 : draw.Int(1, 5);
    if (draw.Chance(80)) {
        doc.width = kWidths[static_cast<std::size_t>(draw.Int(0, kWidths.size() - 1))];
    } else {
        for (int length = draw.Int(1, 6); length > 0; --length) {
            doc.width += kWidthCharacters[static_cast<std::size_t>(
                draw.Int(0, static_cast<int>(kWidthCharacters.size()) - 1))];
        }
    }
    doc.frame = draw.Code(8);
    doc.rules = draw.Code(5);
    return doc;
}

} // namespace cq::testing
