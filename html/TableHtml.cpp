#include "html/TableHtml.h"

#include "html/MarkupWriter.h"

namespace cq {

void AddRowHtml(const TableDocument& doc, std::string& lines, int row) {
    MarkupWriter(lines, doc.FTagLower).AddRowHtml(doc, row);
}

std::string BuildTableHtml(const TableDocument& doc) {
    std::string text;
    MarkupWriter(text, doc.FTagLower).TableHtml(doc);
    return text;
}

} // namespace cq
