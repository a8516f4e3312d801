#include "page/TablePutBackParts.h"

#include "model/Alignment.h"
#include "text/HtmlSpace.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cq {

namespace {

constexpr std::array<std::string_view, 5> kAlignWords = {"", "left", "center", "right", "justify"};
constexpr std::array<std::string_view, 5> kVAlignWords = {"", "top", "middle", "bottom",
                                                          "baseline"};

// The blanks a content begins and ends with.
std::pair<std::string_view, std::string_view> BlanksAround(std::string_view content) {
    const std::size_t first = content.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) {
        return {{}, content};
    }
    const std::size_t last = content.find_last_not_of(" \t\r\n\f");
    return {content.substr(0, first), content.substr(last + 1)};
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// The page gives alignments in CSS when any of its rows or cells does.
bool TablePutBack::CssAlignment() const {
    if (!cssAlignment_) {
        const auto givesCss = [this](const CapturedElement& e) {
            const std::string tag = AsciiLower(Tag(e));
            return tag.find("text-align") != std::string::npos ||
                   tag.find("vertical-align") != std::string::npos;
        };
        cssAlignment_ = std::ranges::any_of(capture_.rows, givesCss, &CapturedRow::element) ||
                        std::ranges::any_of(capture_.cells, givesCss, &CapturedCell::element);
    }
    return *cssAlignment_;
}

// An alignment where the tag gives it, in its style or its attribute, else as the page gives
// alignments; code 0 takes it out of both.
void TablePutBack::SetAlignment(StartTag& tag, bool vertical, std::uint8_t code) const {
    const std::string_view attribute = vertical ? "valign" : "align";
    const std::string_view property = vertical ? "vertical-align" : "text-align";
    const std::string_view word = (vertical ? kVAlignWords : kAlignWords)[code];
    std::optional<std::string_view> value;
    if (code != 0) {
        value = word;
    }
    if (tag.HasStyle(property) || (code != 0 && !tag.Has(attribute) && CssAlignment())) {
        tag.SetStyle(property, value);
        if (code == 0) {
            tag.Set(attribute, std::nullopt);
        }
    } else {
        tag.Set(attribute, value);
    }
}

void TablePutBack::WriteRow(int r, std::string& out) {
    const int source = rowSource_[static_cast<std::size_t>(r)];
    const std::int32_t pair = doc_.rowAlignments[static_cast<std::size_t>(r)];
    const CapturedRow* own =
        source >= 0 ? &capture_.rows[static_cast<std::size_t>(source)] : nullptr;
    // A new row is written in the manner of the row before it, else of the page's first row.
    const int before = r > 1 ? rowSource_[static_cast<std::size_t>(r - 1)] : -1;
    const CapturedRow& style = own           ? *own
                               : before >= 0 ? capture_.rows[static_cast<std::size_t>(before)]
                                             : capture_.rows.front();
    const AlignPair align = UnpackAlignPair(pair);
    const AlignPair was =
        own ? UnpackAlignPair(read_.rowAlignments[static_cast<std::size_t>(source + 1)])
            : AlignPair{};
    const TableGrid::RowReader row = doc_.grid.ReadRow(r);
    const std::optional<TableGrid::RowReader> readRow =
        own ? std::optional(read_.grid.ReadRow(source + 1)) : std::nullopt;
    const int cols = doc_.DataColCount();
    // A row unchanged since the read needs no comparison of its cells.
    if (own && align == was && RowUnchanged(r, source) &&
        kept_.rows[static_cast<std::size_t>(source)].asRead) {
        out += Whole(own->element);
        return;
    }
    const bool reshaped = own && align == was && ReshapedPlainRow(r, source, row);
    int lastColumn = 0;
    if (!reshaped) {
        matches_.assign(static_cast<std::size_t>(cols + 1), Match{});
        // Slots the page left empty at the row's end stay so.
        for (int c = 1; c <= cols; ++c) {
            if (row.Record(c).merge != MergeRole::covered) {
                matches_[static_cast<std::size_t>(c)] =
                    MatchCell(c, r, source, row, readRow ? &*readRow : nullptr);
                lastColumn = matches_[static_cast<std::size_t>(c)].filler ? lastColumn : c;
            }
        }
        if (own && align == was && RowAsRead(row, *own)) {
            out += Whole(own->element);
            return;
        }
    }
    out += Lead(style.element);
    const bool styleHasTag = style.element.content > style.element.begin;
    const bool upper = styleHasTag ? StartTag(Tag(style.element)).Upper() : upper_;
    const std::string fresh = NewElementTag("tr", upper) + ">";
    const std::string_view tagBytes = own ? Tag(own->element) : std::string_view();
    StartTag tag(tagBytes.empty() ? std::string_view(fresh) : tagBytes);
    if (align.h != was.h) {
        SetAlignment(tag, false, align.h);
    }
    if (align.v != was.v) {
        SetAlignment(tag, true, align.v);
    }
    if (!tagBytes.empty() || align != was || (!own && styleHasTag)) {
        out += tag.Bytes();
    }
    lastCellStyle_ = nullptr;
    if (reshaped) {
        WriteReshapedCells(r, *own, out);
    } else {
        for (int c = 1; c <= lastColumn; ++c) {
            if (row.Record(c).merge != MergeRole::covered) {
                WriteCell(c, r, matches_[static_cast<std::size_t>(c)], style, c == lastColumn, out);
            }
        }
    }
    const std::uint32_t cellsEnd =
        style.cellCount > 0 ? capture_.cells[style.firstCell + style.cellCount - 1].element.end
                            : style.element.content;
    out += Range(cellsEnd, style.element.end);
}

bool TablePutBack::ReshapedPlainRow(int r, int source, const TableGrid::RowReader& row) const {
    if (columnsAsRead_ || !CellsUnchanged(r, source) ||
        !kept_.rows[static_cast<std::size_t>(source)].plain) {
        return false;
    }
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        if (row.Record(c).merge != MergeRole::plain) {
            return false;
        }
    }
    return true;
}

// Each cell with a source is the page's cell as read, as the comparison would find it; a run of
// them in the page's order, whose bytes follow one another, is copied at once.
void TablePutBack::WriteReshapedCells(int r, const CapturedRow& own, std::string& out) {
    const int cols = doc_.DataColCount();
    for (const ColumnRun& run : columnRuns_) {
        if (run.firstSource < 0) {
            WriteCell(run.column, r, Match{}, own, run.column == cols, out);
            continue;
        }
        const CapturedCell& first =
            capture_.cells[own.firstCell + static_cast<std::uint32_t>(run.firstSource)];
        const CapturedCell& last =
            capture_.cells[own.firstCell + static_cast<std::uint32_t>(run.lastSource)];
        out += Range(first.element.lead, last.element.end);
        lastCellStyle_ = &last;
    }
}

void TablePutBack::WriteCell(int c, int r, const Match& match, const CapturedRow& style, bool last,
                             std::string& out) {
    const CellRecord& record = doc_.grid.Record(c, r);
    const std::string_view text = doc_.grid.Text(c, r);
    const CapturedCell* own = match.own;
    const CellRecord& was = match.was;
    const bool sameBlock = match.sameBlock;
    const bool sameText = match.sameText;
    if (match.AsRead(record)) {
        out += Whole(own->element);
        lastCellStyle_ = own;
        return;
    }
    // A new cell is written in the manner of the cell before it in its row, else of its row's
    // first cell, else of the page's first cell.
    const CapturedCell& like = own                   ? *own
                               : lastCellStyle_      ? *lastCellStyle_
                               : style.cellCount > 0 ? capture_.cells[style.firstCell]
                                                     : capture_.cells.front();
    lastCellStyle_ = &like;
    const CapturedElement& element = like.element;
    out += Lead(element);
    const bool upper = StartTag(Tag(element)).Upper();
    const std::string name = upper ? (record.header ? "TH" : "TD") : (record.header ? "th" : "td");
    const std::string fresh = "<" + name + ">";
    StartTag tag(own ? Tag(element) : std::string_view(fresh));
    const CellRecord before = own ? was : CellRecord{};
    if (own && record.header != was.header) {
        tag.Rename(name);
    }
    // The value a spreadsheet stored for the text the cell was read with, which a spreadsheet
    // reading the page takes over the cell's text, goes with that text.
    if (own && !sameText) {
        tag.Set("sdval", std::nullopt);
    }
    const auto spanOf = [](const CellRecord& a, bool cols) {
        return a.merge == MergeRole::origin ? (cols ? a.span.cols : a.span.rows) : 1;
    };
    for (const bool cols : {true, false}) {
        const int now = spanOf(record, cols);
        if (!own || !sameBlock || now != spanOf(before, cols)) {
            const std::string value = std::to_string(now);
            tag.Set(cols ? "colspan" : "rowspan",
                    now > 1 ? std::optional<std::string_view>(value) : std::nullopt);
        }
    }
    if (record.align != before.align) {
        SetAlignment(tag, false, record.align);
    }
    if (record.valign != before.valign) {
        SetAlignment(tag, true, record.valign);
    }
    out += tag.Bytes();
    const bool hasEndTag = element.end > element.contentEnd;
    if (own && sameText) {
        out += Range(element.content, element.contentEnd);
    } else {
        // Blanks with a line break around a content are the page's layout and stay; a new
        // last cell ends as its row's last cell did.
        std::pair<std::string_view, std::string_view> blanks;
        if (own) {
            blanks = BlanksAround(Range(element.content, element.contentEnd));
        } else if (last && style.cellCount > 0) {
            const CapturedElement& end =
                capture_.cells[style.firstCell + style.cellCount - 1].element;
            if (end.end == end.contentEnd) {
                blanks.second = BlanksAround(Range(end.content, end.contentEnd)).second;
            }
        }
        if (HoldsLineBreak(blanks.first)) {
            out += blanks.first;
        }
        out += Encoded(text);
        if (HoldsLineBreak(blanks.second)) {
            out += blanks.second;
        }
    }
    if (hasEndTag) {
        if (own && record.header == was.header) {
            out += Range(element.contentEnd, element.end);
        } else {
            out += "</" + name + ">";
        }
    }
}

} // namespace cq
