#pragma once

// The put-back's writer, whose parts its files share: the row groups (TablePutBack.cpp), the
// comparison with the table as read (TablePutBackCompare.cpp), the rows and cells
// (TablePutBackRows.cpp), the column elements (TablePutBackColumns.cpp) and the table's start tag
// and caption (TablePutBackTableTag.cpp); no other file includes this.

#include "page/StartTag.h"
#include "page/TablePutBack.h"
#include "text/TextCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

inline bool SameCell(const CellRecord& a, const CellRecord& b) {
    return a.merge == b.merge && a.header == b.header && a.align == b.align &&
           a.valign == b.valign &&
           (a.merge != MergeRole::origin ||
            (a.span.rows == b.span.rows && a.span.cols == b.span.cols));
}

class TablePutBack {
public:
    TablePutBack(const KeptTable& kept, const TableDocument& doc, PageEncoder& encoder,
                 const ChangedRows& changed)
        : kept_(kept), bytes_(kept.bytes), capture_(kept.capture), read_(kept.read), doc_(doc),
          encoder_(encoder), changed_(changed), styleOnly_(kept.styleOnly) {}

    bool Write(std::string& out);

private:
    std::string_view Range(std::uint32_t begin, std::uint32_t end) const {
        return bytes_.substr(begin, end - begin);
    }
    std::string_view Lead(const CapturedElement& e) const { return Range(e.lead, e.begin); }
    std::string_view Whole(const CapturedElement& e) const { return Range(e.lead, e.end); }
    std::string_view Tag(const CapturedElement& e) const { return Range(e.begin, e.content); }
    std::string Encoded(std::string_view text) {
        std::string out;
        encoder_.Append(text, out);
        return out;
    }
    // The source (0-based) of a row or column, through `toOwn` when it names the rows of the
    // sources; -1 for one made here, a second claim, or any of a table kept for its style alone.
    int SourceOf(const std::vector<std::int32_t>& sources, int index, int count,
                 std::vector<bool>& used, const std::vector<std::int32_t>& toOwn = {}) const {
        std::int32_t source = sources[static_cast<std::size_t>(index)];
        if (!toOwn.empty()) {
            source = source > 0 && static_cast<std::size_t>(source) < toOwn.size()
                         ? toOwn[static_cast<std::size_t>(source)]
                         : 0;
        }
        if (styleOnly_ || source < 1 || source > count ||
            used[static_cast<std::size_t>(source - 1)]) {
            return -1;
        }
        used[static_cast<std::size_t>(source - 1)] = true;
        return source - 1;
    }
    bool ColumnsChanged() const;
    bool ColumnsAsRead() const;
    // Whether grid row `r`, standing for row `source` of the table as read, holds its cells
    // unchanged since the read, whatever columns were put in, taken out or moved; the cells of
    // its columns with a source hold what they held. A block's span changes with its origin's
    // row, as the editor tells, and the cells of a block crossed by a column change are checked.
    bool CellsUnchanged(int r, int source) const;
    // Whether it holds the row unchanged in the columns as read.
    bool RowUnchanged(int r, int source) const;
    // Whether grid row `r` holds a covered cell of a block from a row above.
    bool ContinuesBlock(int r, int source) const;
    bool AttributesChanged() const;
    bool CssAlignment() const;
    void SetAlignment(StartTag& tag, bool vertical, std::uint8_t code) const;
    std::string TableTag();
    void WriteCaption(const CapturedElement* before, std::string& out);
    void WriteColumns(std::string& out);
    void WriteNewColumns(std::string& out);
    // What the page held in the slot that cell (c, r) stands for.
    struct Match {
        const CapturedCell* own = nullptr; // the page's cell of that slot
        CellRecord was;                    // the record it was read as
        bool sameBlock = true;             // the cell's block covers the slots the page's did
        bool sameText = false;
        bool filler = false; // a slot the page left empty, and still a fresh, empty cell
        bool AsRead(const CellRecord& record) const {
            return own && sameText && sameBlock && SameCell(record, was);
        }
    };
    Match MatchCell(int c, int r, int sourceRow, const TableGrid::RowReader& row,
                    const TableGrid::RowReader* readRow) const;
    bool RowAsRead(const TableGrid::RowReader& row, const CapturedRow& own) const;
    void WriteRow(int r, std::string& out);
    // Whether the cells of grid row `r`, standing for a plain row unchanged since the read, are
    // plain cells still, when columns were put in, taken out or moved.
    bool ReshapedPlainRow(int r, int source, const TableGrid::RowReader& row) const;
    // Its cells: the page's bytes of each run of its cells in their order, a new column's cell
    // in the manner of the cell before it.
    void WriteReshapedCells(int r, const CapturedRow& own, std::string& out);
    void WriteCell(int c, int r, const Match& match, const CapturedRow& style, bool last,
                   std::string& out);
    std::string NewElementTag(std::string_view name, bool upper) const {
        std::string tag = "<";
        tag += upper ? AsciiUpper(name) : std::string(name);
        return tag;
    }

    const KeptTable& kept_;
    std::string_view bytes_;
    const TableCapture& capture_;
    const TableDocument& read_;
    const TableDocument& doc_;
    PageEncoder& encoder_;
    const ChangedRows& changed_;
    bool styleOnly_;
    mutable std::optional<bool> cssAlignment_; // worked out when first asked
    bool upper_ = false;
    std::vector<int> rowSource_;    // per grid row of the document
    std::vector<int> columnSource_; // per grid column of the document
    // The document's columns as runs of columns as read in their order, or one new column each
    // (firstSource -1), for the rows written in runs of their cells.
    struct ColumnRun {
        int column = 0;
        int firstSource = -1;
        int lastSource = -1;
    };
    std::vector<ColumnRun> columnRuns_;
    bool columnsAsRead_ = false; // the columns are those read, in their order
    const CapturedCell* lastCellStyle_ = nullptr;
    std::vector<Match> matches_; // per grid column of the row being written
};

} // namespace cq
