#include "html/TableHtml.h"

#include "html/MarkupWriter.h"

#include <algorithm>

namespace cq {

namespace {

// The writer sets the buffer's size when it ends, before the text is taken.
template <typename Write> std::string Written(bool tagLower, Write write) {
    MarkupBuffer text;
    {
        MarkupWriter writer(text, tagLower);
        write(writer);
    }
    return std::string(text.View());
}

} // namespace

std::string AlignAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.AlignAttr(code); });
}

std::string VAlignAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.VAlignAttr(code); });
}

std::string FrameAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.FrameAttr(code); });
}

std::string RulesAttr(std::uint8_t code, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.RulesAttr(code); });
}

std::string ColTag(std::int32_t pair, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.ColTag(pair); });
}

std::string RowStartTag(std::int32_t pair, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.RowStartTag(pair); });
}

std::string CellHtml(const TableDocument& doc, int col, int row, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.CellHtml(doc, col, row); });
}

void AddRowHtml(const TableDocument& doc, std::string& lines, int row, bool tagLower) {
    lines += Written(tagLower, [&](MarkupWriter& w) { w.AddRowHtml(doc, row); });
}

std::string BuildTableHtml(const TableDocument& doc, const OutputSettings& output) {
    return Written(output.FTagLower, [&](MarkupWriter& w) { w.TableHtml(doc, output.FHtml4); });
}

std::string_view BuildTableHtml(const TableDocument& doc, const OutputSettings& output,
                                MarkupBuffer& buffer) {
    buffer.SetSize(0);
    MarkupWriter(buffer, output.FTagLower).TableHtml(doc, output.FHtml4);
    return buffer.View();
}

std::string_view BuildTableFileHtml(const TableDocument& doc, bool tagLower, MarkupBuffer& buffer) {
    buffer.SetSize(0);
    MarkupWriter(buffer, tagLower).TableHtml(doc, true);
    return buffer.View();
}

RowGroups SplitRowGroups(const TableDocument& doc) {
    const int dataRows = doc.DataRowCount();
    const int head = std::clamp(doc.FHeaderLines, 0, dataRows);
    const int foot = std::clamp(doc.FFooterLines, 0, dataRows - head);
    return {head, foot};
}

bool BlockCrossesRowGroups(const TableDocument& doc) {
    const RowGroups groups = SplitRowGroups(doc);
    const int bodyEnd = doc.DataRowCount() - groups.foot; // the last row before the foot
    const TableGrid& grid = doc.SGTable;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const int groupEnd = r <= groups.head ? groups.head
                             : r <= bodyEnd   ? bodyEnd
                                              : grid.RowCount() - 1;
        for (int c = 1; c < grid.ColCount(); ++c) {
            const TCellAttribute& cell = grid.Objects(c, r);
            if (cell.SpanKind == skOrigin && r + cell.RowSpan - 1 > groupEnd) {
                return true;
            }
        }
    }
    return false;
}

std::string BuildTableFileHtml(const TableDocument& doc, bool tagLower) {
    return Written(tagLower, [&](MarkupWriter& w) { w.TableHtml(doc, true); });
}

} // namespace cq
