#include "html/TableHtml.h"

#include "html/MarkupWriter.h"

namespace cq {

void AddRowHtml(const TableDocument& doc, std::string& lines, int row, bool tagLower) {
    MarkupWriter(lines, tagLower).AddRowHtml(doc, row);
}

std::string BuildTableHtml(const TableDocument& doc, const OutputSettings& output) {
    std::string text;
    MarkupWriter(text, output.FTagLower).TableHtml(doc, output.FHtml4);
    return text;
}

} // namespace cq
