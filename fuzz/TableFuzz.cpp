// The input is read as a table size and then a sequence of edits on that table, each one command
// through the table editor, and undos and redos of them. After every edit the model holds its
// invariant and the table markup is what a plainly written second writer makes of the table; a
// command that made no step changed nothing, and an undo (a redo) gives back exactly the table
// before (after) its step. While no text holds tags or line breaks, the markup is also
// checked for its form: tags balanced and nested as a table's are, every data row written once,
// every cell that is not covered written once, every line ended by CR LF.
#include "FuzzSupport.h"
#include "ReferenceTableHtml.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/CellAttributes.h"
#include "model/CellMerge.h"
#include "model/CellTexts.h"
#include "model/ModelInvariant.h"
#include "model/PasteCells.h"
#include "model/RowColumnOperations.h"
#include "model/TableDocument.h"
#include "model/TableEditor.h"
#include "text/Utf8.h"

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
// or characters of any code the input gives (the editor's texts are UTF-8 wherever they come
// from).
constexpr std::array<std::string_view, 10> kTexts = {
    "",       "a",         "表の見出し",   "&amp;", " x y ", "0123456789abcdef", "<b>太字</b>",
    "a<br>b", "</td><td>", "\"q\" & 'a' <"};

std::string Text(Input& in) {
    const std::uint8_t pick = in.Byte();
    if (pick < 240) {
        return std::string(kTexts[pick % kTexts.size()]);
    }
    std::string text;
    for (int n = pick % 16; n > 0; --n) {
        const std::uint8_t byte = in.Byte();
        if (byte < 0x80) {
            text += static_cast<char>(byte);
            continue;
        }
        // U+8000 to U+FFFF, the surrogates' codes moved past the basic plane.
        char32_t cp = static_cast<char32_t>(byte) << 8 | in.Byte();
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp += 0x10000;
        }
        cq::AppendUtf8(cp, text);
    }
    return text;
}

// Whether a text that the markup holds has angle brackets or line breaks, which the form check
// would take for tags and lines of the writer's own.
bool TextsHoldTagsOrLines(const cq::TableDocument& doc) {
    const auto holds = [](std::string_view text) {
        return text.find_first_of("<>\r\n") != std::string_view::npos;
    };
    if (holds(doc.caption) || holds(doc.summary) || holds(doc.width)) {
        return true;
    }
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            if (doc.grid.Record(c, r).merge != cq::MergeRole::covered &&
                holds(doc.grid.Text(c, r))) {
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
    return rect.left >= 1 && rect.top >= 1 && rect.left <= rect.right && rect.top <= rect.bottom &&
           rect.right <= doc.DataColCount() && rect.bottom <= doc.DataRowCount();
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
void CheckedInsert(cq::TableEditor& editor, Input& in, bool byColumn) {
    const cq::TableDocument& doc = editor.Document();
    const int before = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const int at = 1 + in.Byte() % (before + 1);
    const int count = 1 + in.Byte() % 2;
    if (before + count > kMaxDataCells) {
        return;
    }
    const auto inserted = byColumn ? editor.InsertColumns(at, count) : editor.InsertRows(at, count);
    Require(inserted.has_value(), "an insert inside the table happens");
    Require((byColumn ? doc.DataColCount() : doc.DataRowCount()) == before + count,
            "the table grows by the inserted rows");
    Require(Inside(inserted->selection, doc) &&
                (!inserted->widened || Inside(*inserted->widened, doc)),
            "an insert reports cells of the table");
}

// The selection's rows (columns) go unless they are all there are.
void CheckedRangeDelete(cq::TableEditor& editor, Input& in, bool byColumn) {
    const cq::TableDocument& doc = editor.Document();
    const int before = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const cq::GridRect selection = Rect(in, doc);
    const int spanned =
        byColumn ? selection.right - selection.left + 1 : selection.bottom - selection.top + 1;
    const auto deleted = byColumn ? editor.DeleteColumns(selection) : editor.DeleteRows(selection);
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

// A move inside the table happens when it is allowed and goes somewhere; a refused one names a
// block of the table that is longer than one row (column) in the direction of the move.
void CheckedMove(cq::TableEditor& editor, Input& in, bool byColumn) {
    const cq::TableDocument& doc = editor.Document();
    const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
    const int from = in.Index(count);
    const int to = in.Index(count);
    const bool allowed =
        byColumn ? cq::CanMoveColumn(doc, from, to) : cq::CanMoveRow(doc, from, to);
    const auto cut =
        byColumn ? cq::BlockCutByColumnMove(doc, from, to) : cq::BlockCutByRowMove(doc, from, to);
    Require(cut.has_value() != allowed, "a refused move names the block it would cut");
    if (cut) {
        Require(cq::BlockRect(doc.grid, cut->left, cut->top) == *cut &&
                    (byColumn ? cut->right > cut->left : cut->bottom > cut->top),
                "the block named is a block across the move");
    }
    Require((byColumn ? editor.MoveColumn(from, to) : editor.MoveRow(from, to)) ==
                (allowed && from != to),
            "a row or column moves when the move is allowed");
}

// Walks the tags of the markup and checks their nesting; counts rows and cells.
struct MarkupCheck {
    int rows = 0;
    int cells = 0;

    void Check(const std::string& html, bool lowerCaseTags) {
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
                Require(lowerCaseTags ? (ch >= 'a' && ch <= 'z') : (ch >= 'A' && ch <= 'Z'),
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
    const std::string html = cq::BuildTableMarkup(doc, output);
    Require(html == cq::fuzz::ReferenceTableHtml(doc, output).Table(),
            "the markup is what the plain writer writes");
    if (TextsHoldTagsOrLines(doc)) {
        return;
    }
    MarkupCheck markup;
    markup.Check(html, output.lowerCaseTags);
    Require(markup.rows == doc.DataRowCount(), "every data row is written once");
    int written = 0;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            written += doc.grid.Record(c, r).merge != cq::MergeRole::covered;
        }
    }
    Require(markup.cells == written, "every cell that is not covered is written once");
}

// The table's own cells, read back from its markup, pasted at one of its cells with their blocks
// and format or as texts only. A refused paste names a block that the target would cut; a paste
// that is made writes every pasted text.
void CheckedPaste(cq::TableEditor& editor, Input& in) {
    const cq::TableDocument& doc = editor.Document();
    const bool textsOnly = in.Byte() & 1;
    const int c = in.Index(doc.DataColCount());
    const int r = in.Index(doc.DataRowCount());
    if (doc.DataColCount() > kMaxPastedCells || doc.DataRowCount() > kMaxPastedCells) {
        return;
    }
    cq::ImportedTable read = cq::ImportHtmlTable(cq::BuildTableFileMarkup(doc, true), doc);
    Require(read.table.has_value(), "a table's markup reads back");
    const cq::PastedCells pasted{std::move(read.table->grid), textsOnly};
    const auto made = editor.PasteCells(pasted, c, r);
    if (const auto* refusal = std::get_if<cq::PasteRefusal>(&made)) {
        const auto* cut = std::get_if<cq::BlockCut>(refusal);
        Require(cut != nullptr, "a paste within the limits is refused for a cut");
        const cq::GridRect& block = cut->block;
        Require(block.right >= c && block.bottom >= r && (block.left < c || block.top < r),
                "a refused paste names a block that the target would cut");
        Require(block == cq::BlockRect(doc.grid, block.left, block.top),
                "a refused paste names a block of the table");
        return;
    }
    for (int rr = 1; rr < pasted.cells.RowCount(); ++rr) {
        for (int cc = 1; cc < pasted.cells.ColCount(); ++cc) {
            Require(pasted.cells.Record(cc, rr).merge == cq::MergeRole::covered ||
                        doc.grid.Text(c + cc - 1, r + rr - 1) == pasted.cells.Text(cc, rr),
                    "the pasted texts are written");
        }
    }
}

// One command, made as one unit of change.
void Command(cq::TableEditor& editor, cq::OutputSettings& output, Input& in, std::uint8_t op) {
    const cq::EditUnit unit(editor, "fuzz");
    const cq::TableDocument& doc = editor.Document();
    const int cols = doc.DataColCount();
    const int rows = doc.DataRowCount();
    cq::TableAttributes attributes = doc;
    switch (op) {
    case 0: {
        const int c = in.Index(cols);
        const int r = in.Index(rows);
        Require(editor.SetCellText(c, r, Text(in)) ==
                    (doc.grid.Record(c, r).merge != cq::MergeRole::covered),
                "a text goes into any cell but a covered one");
        break;
    }
    case 1: {
        // The cell attribute dialog: its fields from the selection, changed, and back; codes
        // beyond the lists included.
        const cq::GridRect selection = Rect(in, doc);
        cq::CellAttributes values = cq::ReadCellAttributes(doc, selection);
        values.align = in.Byte();
        values.valign = in.Byte();
        values.header = in.Byte() & 1;
        editor.SetCellAttributes(selection, values);
        break;
    }
    case 2: {
        const cq::GridRect selection = Rect(in, doc);
        const bool allowed = cq::CanJoin(doc, selection);
        Require(editor.JoinCells(selection) == allowed, "a join happens when it is offered");
        if (allowed) {
            Require(cq::BlockRect(doc.grid, selection.left, selection.top) == selection,
                    "the joined block is the selection");
        }
        break;
    }
    case 3: {
        const cq::GridRect selection = Rect(in, doc);
        const bool allowed = cq::CanUnjoin(doc, selection);
        const auto unjoined = editor.UnjoinCells(selection);
        Require(unjoined.has_value() == allowed, "an unjoin happens when it is offered");
        if (unjoined) {
            Require(Inside(unjoined->block, doc) && Inside(unjoined->selection, doc),
                    "an unjoin reports cells of the table");
        }
        break;
    }
    case 4: {
        const auto changed = editor.UnjoinAllCells();
        Require(!changed || Inside(*changed, doc), "unjoin all reports cells of the table");
        break;
    }
    case 5:
        if (cols < kMaxDataCells) {
            Require(editor.AppendColumn() == cols + 1, "the new column is the last");
        }
        break;
    case 6:
        if (rows < kMaxDataCells) {
            Require(editor.AppendRow() == rows + 1, "the new row is the last");
        }
        break;
    case 7: {
        const auto deleted = editor.DeleteLastColumn(Rect(in, doc));
        CheckDeleted(deleted, cols, doc.DataColCount(), doc);
        break;
    }
    case 8: {
        const auto deleted = editor.DeleteLastRow(Rect(in, doc));
        CheckDeleted(deleted, rows, doc.DataRowCount(), doc);
        break;
    }
    case 9:
        CheckedMove(editor, in, true);
        break;
    case 10:
        CheckedMove(editor, in, false);
        break;
    case 11: {
        // The row and column dialogs; codes beyond the lists included.
        const cq::GridRect selection = Rect(in, doc);
        const cq::AlignPair pair{in.Byte(), in.Byte()};
        if (in.Byte() & 1) {
            editor.StoreColumnAlignments(selection.left, selection.right, pair);
        } else {
            editor.StoreRowAlignments(selection.top, selection.bottom, pair);
        }
        break;
    }
    case 12:
        // Counts as the dialog keeps them and beyond, negative ones included.
        attributes.headerRows = static_cast<std::int8_t>(in.Byte());
        attributes.footerRows = static_cast<std::int8_t>(in.Byte());
        editor.SetTableAttributes(attributes);
        break;
    case 13:
        attributes.border = in.Int32();
        attributes.frame = in.Byte();
        attributes.rules = in.Byte();
        attributes.width = Text(in);
        editor.SetTableAttributes(attributes);
        break;
    case 14: {
        const std::uint8_t flags = in.Byte();
        output.lowerCaseTags = flags & 1;
        attributes.oneLineRows = flags & 2;
        output.form = flags & 4 ? cq::HtmlForm::html4 : cq::HtmlForm::html32;
        attributes.caption = Text(in);
        attributes.summary = Text(in);
        editor.SetTableAttributes(attributes);
        break;
    }
    case 15:
        CheckedInsert(editor, in, true);
        break;
    case 16:
        CheckedInsert(editor, in, false);
        break;
    case 17:
        CheckedRangeDelete(editor, in, true);
        break;
    case 18:
        CheckedRangeDelete(editor, in, false);
        break;
    case 19: {
        const auto cleared = editor.ClearCellTexts(Rect(in, doc));
        Require(!cleared || Inside(*cleared, doc), "clearing reports cells of the table");
        break;
    }
    case 20:
        CheckedPaste(editor, in);
        break;
    }
}

// Everything a document holds.
bool SameDocument(const cq::TableDocument& a, const cq::TableDocument& b) {
    if (a.grid.ColCount() != b.grid.ColCount() || a.grid.RowCount() != b.grid.RowCount() ||
        a.columnAlignments != b.columnAlignments || a.rowAlignments != b.rowAlignments ||
        a.coveredCellText != b.coveredCellText || static_cast<const cq::TableAttributes&>(a) != b) {
        return false;
    }
    for (int r = 1; r <= a.DataRowCount(); ++r) {
        for (int c = 1; c <= a.DataColCount(); ++c) {
            if (!(a.grid.Record(c, r) == b.grid.Record(c, r)) ||
                a.grid.Text(c, r) != b.grid.Text(c, r)) {
                return false;
            }
        }
    }
    return true;
}

// Counts the steps the editor makes.
struct StepCounter final : cq::TableListener {
    void HistoryChanged() override { ++changes; }
    int changes = 0;
};

// The tables along the editor's history: tables[i] is the table after i of the steps that can
// be taken back; `at` of them are.
class History {
public:
    explicit History(const cq::TableEditor& editor) : editor_(editor) {
        tables_.push_back(editor.Document());
    }

    // After a command: one that made no step changed nothing; one that made a step dropped the
    // steps that could be made again.
    void Commanded(bool madeStep) {
        const cq::UndoHistory& history = editor_.History();
        if (!madeStep) {
            Require(SameDocument(editor_.Document(), tables_[at_]), "no step, no change");
            return;
        }
        Require(!history.CanRedo(), "a new step drops the steps taken back");
        tables_.resize(at_ + 1);
        tables_.push_back(editor_.Document());
        // The oldest steps go beyond the history's limits.
        tables_.erase(tables_.begin(), tables_.end() - 1 - static_cast<long>(history.UndoCount()));
        at_ = history.UndoCount();
    }

    void Undone(bool undone) {
        Require(undone == (at_ > 0), "an undo takes back a step while there is one");
        at_ -= undone ? 1 : 0;
        Require(SameDocument(editor_.Document(), tables_[at_]), "an undo gives back the table");
    }

    void Redone(bool redone) {
        Require(redone == (at_ + 1 < tables_.size()), "a redo makes a step again while one waits");
        at_ += redone ? 1 : 0;
        Require(SameDocument(editor_.Document(), tables_[at_]), "a redo makes the table again");
    }

private:
    const cq::TableEditor& editor_;
    std::vector<cq::TableDocument> tables_;
    std::size_t at_ = 0;
};

// Command bytes below 210 name one of the 21 commands; the others take one to three steps back
// (even) or make them again (odd).
void Edit(cq::TableEditor& editor, cq::OutputSettings& output, Input& in, History& history,
          const StepCounter& steps) {
    const std::uint8_t op = in.Byte();
    if (op >= 210) {
        for (int n = 1 + in.Byte() % 3; n > 0; --n) {
            if (op % 2 == 0) {
                history.Undone(editor.Undo().has_value());
            } else {
                history.Redone(editor.Redo().has_value());
            }
        }
        return;
    }
    const int before = steps.changes;
    Command(editor, output, in, op % 21);
    history.Commanded(steps.changes != before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    cq::TableEditor editor;
    StepCounter steps;
    editor.AddListener(steps);
    cq::TableStart start;
    start.columns = 1 + in.Byte() % kMaxDataCells;
    start.rows = 1 + in.Byte() % kMaxDataCells;
    editor.NewTable(start);
    History history(editor);
    cq::OutputSettings output;
    CheckTable(editor.Document(), output);
    while (!in.Empty()) {
        Edit(editor, output, in, history, steps);
        CheckTable(editor.Document(), output);
    }
    editor.RemoveListener(steps);
    return 0;
}
