#include "forms/FormWriter.h"

#include "forms/MediaWikiTable.h"
#include "model/BrowserAlignment.h"

namespace cq {

const CellInline& FormWriter::ReadCell(const TableDocument& doc, int c, int r) {
    if (!cell_.Read(doc.grid.Text(c, r))) {
        notes_.keptMarkup.push_back({c, r});
    }
    return cell_;
}

std::unique_ptr<FormWriter> MakeFormWriter(const OutputSettings& output) {
    switch (output.language) {
    case TableLanguage::mediaWiki:
        return std::make_unique<MediaWikiTable>(output);
    case TableLanguage::markdown:
    case TableLanguage::latex:
    case TableLanguage::restructuredText:
    case TableLanguage::asciiDoc:
    case TableLanguage::html:
        break;
    }
    return nullptr;
}

AlignPair WrittenCellAlignment(const TableDocument& doc, int c, int r) {
    const CellRecord& cell = doc.grid.Record(c, r);
    const AlignPair row = UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]);
    AlignPair written =
        CellAlignmentWithColumn({cell.align, cell.valign}, row,
                                UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]));
    if (written.h == 0 && row.h <= 4) {
        written.h = row.h;
    }
    if (written.v == 0 && row.v <= 4) {
        written.v = row.v;
    }
    return written;
}

bool HasBlocks(const TableDocument& doc) {
    const TableGrid& grid = doc.grid;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c) {
            if (grid.Record(c, r).merge != MergeRole::plain) {
                return true;
            }
        }
    }
    return false;
}

} // namespace cq
