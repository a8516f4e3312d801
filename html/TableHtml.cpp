#include "html/TableHtml.h"

#include "html/MarkupWriter.h"

#include <algorithm>

namespace cq {

void AddRowHtml(const TableDocument& doc, std::string& lines, int row, bool tagLower) {
    MarkupWriter(lines, tagLower).AddRowHtml(doc, row);
}

std::string BuildTableHtml(const TableDocument& doc, const OutputSettings& output) {
    std::string text;
    MarkupWriter(text, output.FTagLower).TableHtml(doc, output.FHtml4);
    return text;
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
    std::string text;
    MarkupWriter(text, tagLower).TableHtml(doc, true);
    return text;
}

} // namespace cq
