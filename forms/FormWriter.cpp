/*
 * Holds what the writers of the markup languages share: choosing the writer, reading a cell,
 * ranking its alignments and turning styled runs into marks. A writer reads a cell through
 * ReadCell, which fills the one buffer cell_, and passes the result to PutInlineRuns with its own
 * marks and escape function. Losses and kept markup gather in notes_ while the table is being
 * written, so the notes are complete only after the last part.
 */
#include "forms/FormWriter.h"

#include "forms/AsciiDocTable.h"
#include "forms/LatexTable.h"
#include "forms/MarkdownTable.h"
#include "forms/MediaWikiTable.h"
#include "forms/RestructuredTextTable.h"
#include "model/BrowserAlignment.h"

namespace cq {

// The result refers to cell_, so the next read overwrites it: write one cell out before reading
// another.
const CellInline& FormWriter::ReadCell(const TableDocument& doc, int c, int r) {
    if (!cell_.Read(doc.grid.Text(c, r))) {
        notes_.keptMarkup.push_back({c, r});
    }
    return cell_;
}

// Null for html, which has no writer here, so a caller must deal with that language first.
std::unique_ptr<FormWriter> MakeFormWriter(const OutputSettings& output) {
    switch (output.language) {
    case TableLanguage::mediaWiki:
        return std::make_unique<MediaWikiTable>(output);
    case TableLanguage::markdown:
        return std::make_unique<MarkdownTable>(output);
    case TableLanguage::asciiDoc:
        return std::make_unique<AsciiDocTable>(output);
    case TableLanguage::restructuredText:
        return std::make_unique<RestructuredTextTable>(output);
    case TableLanguage::latex:
        return std::make_unique<LatexTable>(output);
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
    // A row value above 4 is passed over and the 0 stays.
    if (written.h == 0 && row.h <= 4) {
        written.h = row.h;
    }
    if (written.v == 0 && row.v <= 4) {
        written.v = row.v;
    }
    return written;
}

void PutInlineRuns(const CellInline& cell, const InlineMarks& marks,
                   const std::function<void(std::string_view, bool, std::string&)>& escape,
                   std::string& out) {
    bool bold = false;
    bool italic = false;
    for (std::size_t i = 0; i < cell.RunCount(); ++i) {
        const CellInline::Run run = cell.At(i);
        const bool lineBreak = run.breaksBefore > 0;
        const bool closeBold = bold && (!run.bold || lineBreak);
        // Marks must nest. Bold "a", bold italic "b" and italic "c" give **a*b****c* in Markdown:
        // italic closes before bold does, then opens again for "c".
        if (italic && (!run.italic || closeBold || lineBreak)) {
            out += marks.italicClose;
            italic = false;
        }
        if (closeBold) {
            out += marks.boldClose;
            bold = false;
        }
        for (int b = 0; b < run.breaksBefore; ++b) {
            out += marks.lineBreak;
        }
        // Bold that begins within italic has to stand outside it, so the open italic closes here
        // and the next step opens it again.
        if (run.bold && !bold) {
            if (italic) {
                out += marks.italicClose;
                italic = false;
            }
            out += marks.boldOpen;
        }
        if (run.italic && !italic) {
            out += marks.italicOpen;
        }
        bold = run.bold;
        italic = run.italic;
        escape(run.text, i == 0 || lineBreak, out);
    }
    if (italic) {
        out += marks.italicClose;
    }
    if (bold) {
        out += marks.boldClose;
    }
}

bool HasBlocks(const TableDocument& doc) {
    const TableGrid& grid = doc.grid;
    // Data cells are numbered from 1, so row 0 and column 0 are passed over.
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
