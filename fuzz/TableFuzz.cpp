// The input is read as a table size and then a sequence of edits on that table. After every
// edit the model holds its invariant and the table markup is what a plainly written second
// writer makes of the table. While no text holds tags or line breaks, the markup is also
// checked for its form: tags balanced and nested as a table's are, every data row written once,
// every cell that is not covered written once, every line ended by CR LF.
#include "FuzzSupport.h"
#include "ReferenceTableHtml.h"
#include "html/TableHtml.h"
#include "html/TableImport.h"
#include "model/CellAttributeTransfer.h"
#include "model/CellMerge.h"
#include "model/CellTexts.h"
#include "model/ModelInvariant.h"
#include "model/PasteCells.h"
#include "model/RowColumnOperations.h"
#include "model/TableDocument.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using cq::fuzz::Require;

// Bytes taken from the front of the input; zero once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return static_cast<std::int32_t>(value);
    }
    // 1 to `count`.
    int Index(int count) { return 1 + Byte() % count; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Texts with markup, references and quotation marks, which the writer copies as they stand;
// or any bytes of the input.
constexpr std::array<std::string_view, 10> kTexts = {
    "",       "a",         "表の見出し",   "&amp;", " x y ", "0123456789abcdef", "<b>太字</b>",
    "a<br>b", "</td><td>", "\"q\" & 'a' <"};

std::string Text(Input& in) {
    const std::uint8_t pick = in.Byte();
    if (pick < 240) {
        return std::string(kTexts[pick % kTexts.size()]);
    }
    std::string bytes;
    for (int n = pick % 16; n > 0; --n) {
        bytes += static_cast<char>(in.Byte());
    }
    return bytes;
}

// Whether a text that the markup holds has angle brackets or line breaks, which the form check
// would take for tags and lines of the writer's own.
bool TextsHoldTagsOrLines(const cq::TableDocument& doc) {
    const auto holds = [](std::string_view text) {
        return text.find_first_of("<>\r\n") != std::string_view::npos;
    };
    if (holds(doc.FTableCaption) || holds(doc.FTableSummary) || holds(doc.FTableWidth)) {
        return true;
    }
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            if (doc.SGTable.Objects(c, r).SpanKind != cq::skCovered &&
                holds(doc.SGTable.Cells(c, r))) {
                return true;
            }
        }
    }
    return false;
}

// A selection of data cells, as the grid gives it: any rectangle inside the table.
cq::GridRect Rect(Input& in, const cq::TableDocument& doc) {
    const int c1 = in.Index(doc.DataColCount());
    const int c2 = in.Index(doc.DataColCount());
    const int r1 = in.Index(doc.DataRowCount());
    const int r2 = in.Index(doc.DataRowCount());
    return {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
}

bool Inside(const cq::GridRect& rect, const cq::TableDocument& doc) {
    return rect.Left >= 1 && rect.Top >= 1 && rect.Left <= rect.Right && rect.Top <= rect.Bottom &&
           rect.Right <= doc.DataColCount() && rect.Bottom <= doc.DataRowCount();
}

// The last row (column) goes unless it is the only one, and what the delete reports lies in
// the table that is left.
void CheckDeleted(const std::optional<cq::Deleted>& deleted, int before, int after,
                  const cq::TableDocument& doc) {
    Require(deleted.has_value() == (before > 1), "the last one goes unless it is the only");
    Require(after == before - (deleted ? 1 : 0), "one less");
    if (deleted) {
        Require(Inside(deleted->selection, doc), "the selection stays in the table");
        Require(!deleted->shrunk || Inside(*deleted->shrunk, doc),
                "shrunk blocks are in the table");
    }
}

// Up to 20 x 20: large enough for long blocks and row groups, small enough that edits meet
// each other's blocks often.
constexpr int kMaxDataCells = 20;
// Reading markup back is slow next to the other edits: pastes are made from tables up to 7 x 7,
// so that the target keeps its pace.
constexpr int kMaxPastedCells = 7;

// One or two rows (columns) go in anywhere, the end included, while the table is small; what
// the insert reports lies in the table.
void CheckedInsert(cq::TableDocument& doc, Input& in, bool byColumn) {
    const int before = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const int at = 1 + in.Byte() % (before + 1);
    const int count = 1 + in.Byte() % 2;
    if (before + count > kMaxDataCells) {
        return;
    }
    const auto inserted =
        byColumn ? cq::InsertColumns(doc, at, count) : cq::InsertRows(doc, at, count);
    Require(inserted.has_value(), "an insert inside the table happens");
    Require((byColumn ? doc.DataColCount() : doc.DataRowCount()) == before + count,
            "the table grows by the inserted rows");
    Require(Inside(inserted->selection, doc) &&
                (!inserted->widened || Inside(*inserted->widened, doc)),
            "an insert reports cells of the table");
}

// The selection's rows (columns) go unless they are all there are.
void CheckedRangeDelete(cq::TableDocument& doc, Input& in, bool byColumn) {
    const int before = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const cq::GridRect selection = Rect(in, doc);
    const int spanned =
        byColumn ? selection.Right - selection.Left + 1 : selection.Bottom - selection.Top + 1;
    const auto deleted =
        byColumn ? cq::DeleteColumns(doc, selection) : cq::DeleteRows(doc, selection);
    Require(deleted.has_value() == (spanned < before), "a delete keeps one row or column");
    Require((byColumn ? doc.DataColCount() : doc.DataRowCount()) ==
                before - (deleted ? spanned : 0),
            "the table shrinks by the deleted rows");
    if (deleted) {
        Require(Inside(deleted->selection, doc) &&
                    (!deleted->shrunk || Inside(*deleted->shrunk, doc)),
                "a delete reports cells of the table");
    }
}

// A move inside the table happens when it is allowed; a refused one names a block of the table
// that is longer than one row (column) in the direction of the move.
void CheckedMove(cq::TableDocument& doc, Input& in, bool byColumn) {
    const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const int from = in.Index(count);
    const int to = in.Index(count);
    const bool allowed =
        byColumn ? cq::CanMoveColumn(doc, from, to) : cq::CanMoveRow(doc, from, to);
    const auto cut =
        byColumn ? cq::BlockCutByColumnMove(doc, from, to) : cq::BlockCutByRowMove(doc, from, to);
    Require(cut.has_value() != allowed, "a refused move names the block it would cut");
    if (cut) {
        Require(cq::BlockRect(doc.SGTable, cut->Left, cut->Top) == *cut &&
                    (byColumn ? cut->Right > cut->Left : cut->Bottom > cut->Top),
                "the block named is a block across the move");
    }
    Require((byColumn ? cq::MoveColumn(doc, from, to) : cq::MoveRow(doc, from, to)) == allowed,
            "a row or column moves when the move is allowed");
}

// Walks the tags of the markup and checks their nesting; counts rows and cells.
struct MarkupCheck {
    int rows = 0;
    int cells = 0;

    void Check(const std::string& html, bool tagLower) {
        Require(html.size() >= 2 && html.ends_with("\r\n"), "the markup ends with CR LF");
        for (std::size_t i = 0; i < html.size(); ++i) {
            if (html[i] == '\n') {
                Require(i > 0 && html[i - 1] == '\r', "every line ends with CR LF");
            }
        }
        std::vector<std::string> open;
        for (std::size_t at = html.find('<'); at != std::string::npos;
             at = html.find('<', at + 1)) {
            const std::size_t end = html.find('>', at);
            Require(end != std::string::npos, "every tag is closed");
            const bool closing = html[at + 1] == '/';
            const std::size_t nameStart = at + (closing ? 2 : 1);
            const std::size_t nameEnd = html.find_first_of(" >", nameStart);
            std::string name = html.substr(nameStart, nameEnd - nameStart);
            for (char ch : name) {
                Require(tagLower ? (ch >= 'a' && ch <= 'z') : (ch >= 'A' && ch <= 'Z'),
                        "tag names are in the configured case");
            }
            for (char& ch : name) {
                ch = static_cast<char>(ch | 0x20);
            }
            if (closing) {
                Require(!open.empty() && open.back() == name, "end tags match their start tags");
                open.pop_back();
                continue;
            }
            const std::string parent = open.empty() ? "" : open.back();
            if (name == "table") {
                Require(parent.empty(), "one table at the top");
            } else if (name == "caption" || name == "col" || name == "thead" || name == "tfoot" ||
                       name == "tbody") {
                Require(parent == "table", "captions, columns and row groups are in the table");
            } else if (name == "tr") {
                Require(parent == "table" || parent == "thead" || parent == "tfoot" ||
                            parent == "tbody",
                        "rows are in the table or a row group");
                ++rows;
            } else if (name == "td" || name == "th") {
                Require(parent == "tr", "cells are in rows");
                ++cells;
            } else {
                Require(false, "only table elements are written");
            }
            if (name != "col") {
                open.push_back(name);
            }
        }
        Require(open.empty(), "every element is closed");
    }
};

void CheckTable(const cq::TableDocument& doc, const cq::OutputSettings& output) {
    const std::string fault = cq::CheckModelInvariant(doc);
    Require(fault.empty(), fault);
    const std::string html = cq::BuildTableHtml(doc, output);
    Require(html == cq::fuzz::ReferenceTableHtml(doc, output).Table(),
            "the markup is what the plain writer writes");
    if (TextsHoldTagsOrLines(doc)) {
        return;
    }
    MarkupCheck markup;
    markup.Check(html, output.FTagLower);
    Require(markup.rows == doc.DataRowCount(), "every data row is written once");
    int written = 0;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            written += doc.SGTable.Objects(c, r).SpanKind != cq::skCovered;
        }
    }
    Require(markup.cells == written, "every cell that is not covered is written once");
}

// The table's own cells, read back from its markup, pasted at one of its cells with their blocks
// and format or as texts only. A refused paste changes nothing and has a block that the target
// would cut; a paste that is made writes every pasted text.
void CheckedPaste(cq::TableDocument& doc, Input& in) {
    const bool textsOnly = in.Byte() & 1;
    const int c = in.Index(doc.DataColCount());
    const int r = in.Index(doc.DataRowCount());
    if (doc.DataColCount() > kMaxPastedCells || doc.DataRowCount() > kMaxPastedCells) {
        return;
    }
    cq::ImportedTable read = cq::ImportHtmlTable(cq::BuildTableFileHtml(doc, true), doc);
    Require(read.table.has_value(), "a table's markup reads back");
    const cq::PastedCells pasted{std::move(read.table->SGTable), textsOnly};
    const auto plan = cq::PlanPaste(doc, c, r, pasted);
    if (const auto* refusal = std::get_if<std::string_view>(&plan)) {
        Require(*refusal == cq::kPasteCutsBlock, "a paste within the limits is refused for a cut");
        bool cut = false;
        for (int rr = r; rr < doc.SGTable.RowCount(); ++rr) {
            for (int cc = c; cc < doc.SGTable.ColCount(); ++cc) {
                const cq::GridRect block = cq::BlockRect(doc.SGTable, cc, rr);
                cut = cut || block.Left < c || block.Top < r;
            }
        }
        Require(cut, "a refused paste would cut a block");
        return;
    }
    cq::ApplyPaste(doc, std::get<cq::PastePlan>(plan), pasted);
    for (int rr = 1; rr < pasted.cells.RowCount(); ++rr) {
        for (int cc = 1; cc < pasted.cells.ColCount(); ++cc) {
            Require(pasted.cells.Objects(cc, rr).SpanKind == cq::skCovered ||
                        doc.SGTable.Cells(c + cc - 1, r + rr - 1) == pasted.cells.Cells(cc, rr),
                    "the pasted texts are written");
        }
    }
}

void Edit(cq::TableDocument& doc, cq::OutputSettings& output, Input& in) {
    const int cols = doc.DataColCount();
    const int rows = doc.DataRowCount();
    switch (in.Byte() % 21) {
    case 0: {
        const int c = in.Index(cols);
        const int r = in.Index(rows);
        doc.SGTable.SetCells(c, r, Text(in));
        break;
    }
    case 1: {
        // The cell attribute dialog: its fields from the selection, changed, and back; codes
        // beyond the lists included.
        const cq::GridRect selection = Rect(in, doc);
        cq::CellTransfer values = cq::LoadCellTransfer(doc, selection);
        values.FDlgHAlign = in.Byte();
        values.FDlgVAlign = in.Byte();
        values.FDlgHeader = in.Byte() & 1;
        cq::StoreCellTransfer(doc, selection, values);
        break;
    }
    case 2: {
        const cq::GridRect selection = Rect(in, doc);
        const bool allowed = cq::CanJoin(doc, selection);
        Require(cq::JoinCells(doc, selection) == allowed, "a join happens when it is offered");
        if (allowed) {
            Require(cq::BlockRect(doc.SGTable, selection.Left, selection.Top) == selection,
                    "the joined block is the selection");
        }
        break;
    }
    case 3: {
        const cq::GridRect selection = Rect(in, doc);
        const bool allowed = cq::CanUnjoin(doc, selection);
        const auto unjoined = cq::UnjoinCells(doc, selection);
        Require(unjoined.has_value() == allowed, "an unjoin happens when it is offered");
        if (unjoined) {
            Require(Inside(unjoined->block, doc) && Inside(unjoined->selection, doc),
                    "an unjoin reports cells of the table");
        }
        break;
    }
    case 4: {
        const auto changed = cq::UnjoinAllCells(doc);
        Require(!changed || Inside(*changed, doc), "unjoin all reports cells of the table");
        break;
    }
    case 5:
        if (cols < kMaxDataCells) {
            Require(cq::AppendColumn(doc) == cols + 1, "the new column is the last");
        }
        break;
    case 6:
        if (rows < kMaxDataCells) {
            Require(cq::AppendRow(doc) == rows + 1, "the new row is the last");
        }
        break;
    case 7: {
        const auto deleted = cq::DeleteLastColumn(doc, Rect(in, doc));
        CheckDeleted(deleted, cols, doc.DataColCount(), doc);
        break;
    }
    case 8: {
        const auto deleted = cq::DeleteLastRow(doc, Rect(in, doc));
        CheckDeleted(deleted, rows, doc.DataRowCount(), doc);
        break;
    }
    case 9:
        CheckedMove(doc, in, true);
        break;
    case 10:
        CheckedMove(doc, in, false);
        break;
    case 11:
        doc.FColAttrs[static_cast<std::size_t>(in.Index(cols))] = in.Int32();
        doc.FRowAttrs[static_cast<std::size_t>(in.Index(rows))] = in.Int32();
        break;
    case 12:
        // Counts as the dialog keeps them and beyond, negative ones included.
        doc.FHeaderLines = static_cast<std::int8_t>(in.Byte());
        doc.FFooterLines = static_cast<std::int8_t>(in.Byte());
        break;
    case 13:
        doc.FBorder = in.Int32();
        doc.FFrame = in.Byte();
        doc.FRules = in.Byte();
        doc.FTableWidth = Text(in);
        break;
    case 14: {
        const std::uint8_t flags = in.Byte();
        output.FTagLower = flags & 1;
        doc.FShortOutput = flags & 2;
        output.FHtml4 = flags & 4;
        doc.FTableCaption = Text(in);
        doc.FTableSummary = Text(in);
        break;
    }
    case 15:
        CheckedInsert(doc, in, true);
        break;
    case 16:
        CheckedInsert(doc, in, false);
        break;
    case 17:
        CheckedRangeDelete(doc, in, true);
        break;
    case 18:
        CheckedRangeDelete(doc, in, false);
        break;
    case 19: {
        const auto cleared = cq::ClearCellTexts(doc, Rect(in, doc));
        Require(!cleared || Inside(*cleared, doc), "clearing reports cells of the table");
        break;
    }
    case 20:
        CheckedPaste(doc, in);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    cq::TableDocument doc;
    const int cols = 1 + in.Byte() % kMaxDataCells;
    const int rows = 1 + in.Byte() % kMaxDataCells;
    doc.SGTable.Reset(cols + 1, rows + 1);
    cq::InitTableModel(doc);
    cq::OutputSettings output;
    CheckTable(doc, output);
    while (!in.Empty()) {
        Edit(doc, output, in);
        CheckTable(doc, output);
    }
    return 0;
}
