#include "model/TableEditor.h"

#include "model/LineAlignment.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace cq {

TableEditor::TableEditor() {
    InitTableModel(doc_);
}

void TableEditor::AddListener(TableListener& listener) {
    listeners_.push_back(&listener);
}

void TableEditor::RemoveListener(TableListener& listener) {
    std::erase(listeners_, &listener);
}

template <typename Call> void TableEditor::Tell(Call call) {
    for (TableListener* listener : listeners_) {
        call(*listener);
    }
}

void TableEditor::ExpectUnit() const {
    assert(InUnit() && "a change to the table is made outside a unit of change");
}

void TableEditor::SetSelectionReader(std::function<GridRect()> reader) {
    readSelection_ = std::move(reader);
}

GridRect TableEditor::ReadSelection() const {
    return readSelection_ ? readSelection_() : GridRect{};
}

void TableEditor::BeginUnit(std::string_view name) {
    if (unitDepth_++ == 0) {
        unit_ = UndoStep{std::string(name), ReadSelection(), {}, {}};
        Tell([&](TableListener& l) { l.UnitBegun(name); });
    }
}

// A unit that recorded changes becomes a step.
void TableEditor::EndUnit() {
    assert(InUnit());
    if (--unitDepth_ > 0) {
        return;
    }
    const bool changed = !unit_.changes.empty();
    if (changed) {
        unit_.selectionAfter = ReadSelection();
        history_.Push(std::exchange(unit_, UndoStep{}));
    }
    Tell([](TableListener& l) { l.UnitEnded(); });
    if (changed) {
        Tell([](TableListener& l) { l.HistoryChanged(); });
    }
}

void TableEditor::NewTable(const TableStart& start) {
    assert(!InUnit() && "a new table replaces the document and is no unit of change");
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = TableDocument{};
    static_cast<TableAttributes&>(doc_) = start.attributes;
    doc_.coveredCellText = start.coveredCellText;
    doc_.grid.Reset(start.columns + 1, start.rows + 1);
    InitTableModel(doc_);
    history_.Clear();
    Tell([](TableListener& l) { l.Reset(); });
    Tell([](TableListener& l) { l.HistoryChanged(); });
}

void TableEditor::ReplaceTable(TableDocument table) {
    ExpectUnit();
    unit_.changes.emplace_back(std::make_unique<DocumentChange>(CopyDocument()));
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = std::move(table);
    Tell([](TableListener& l) { l.Reset(); });
}

bool TableEditor::SetCellText(int c, int r, std::string text) {
    ExpectUnit();
    if (doc_.grid.Record(c, r).merge == MergeRole::covered) {
        return false;
    }
    if (doc_.grid.Text(c, r) == text) {
        return true;
    }
    RecordCells({GridRect{c, r, c, r}}, true);
    doc_.grid.SetText(c, r, std::move(text));
    Tell([&](TableListener& l) { l.CellsChanged(GridRect{c, r, c, r}); });
    return true;
}

bool TableEditor::JoinCells(const GridRect& selection) {
    ExpectUnit();
    if (!CanJoin(doc_, selection)) {
        return false;
    }
    RecordCells({selection}, true);
    cq::JoinCells(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(selection); });
    return true;
}

std::optional<Unjoined> TableEditor::UnjoinCells(const GridRect& selection) {
    ExpectUnit();
    if (!CanUnjoin(doc_, selection)) {
        return std::nullopt;
    }
    RecordCells({BlockRect(doc_.grid, selection.left, selection.top)}, true);
    std::optional<Unjoined> unjoined = cq::UnjoinCells(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(unjoined->block); });
    return unjoined;
}

std::optional<GridRect> TableEditor::UnjoinAllCells() {
    ExpectUnit();
    std::vector<GridRect> blocks =
        BlocksMeeting(doc_.grid, GridRect{1, 1, doc_.DataColCount(), doc_.DataRowCount()});
    if (blocks.empty()) {
        return std::nullopt;
    }
    RecordCells(std::move(blocks), true);
    std::optional<GridRect> changed = cq::UnjoinAllCells(doc_);
    Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    return changed;
}

// Rows or columns: the operations and the calls that tell of them, so that each change is
// written once for both.
struct TableEditor::Line {
    bool byColumn;
    int (*count)(const TableDocument&);
    void (*appendUpTo)(TableDocument&, int);
    std::optional<Inserted> (*insert)(TableDocument&, int, int);
    bool (*canDeleteLast)(const TableDocument&);
    std::optional<Deleted> (*deleteLast)(TableDocument&, const GridRect&);
    bool (*canDelete)(const TableDocument&, const GridRect&);
    std::optional<Deleted> (*deleteRange)(TableDocument&, const GridRect&);
    // The rows (columns) a selection spans, first and last.
    int GridRect::*first;
    int GridRect::*last;
    bool (*canMove)(const TableDocument&, int, int);
    bool (*move)(TableDocument&, int, int);
    // The grid's own shape changes, which leave every other cell as it is.
    void (TableGrid::*insertLines)(int, int);
    void (TableGrid::*removeLines)(int, int);
    std::vector<std::int32_t> TableDocument::*alignments;
    void (TableListener::*aboutToInsert)(int, int);
    void (TableListener::*inserted)(int, int);
    void (TableListener::*aboutToRemove)(int, int);
    void (TableListener::*removed)(int, int);
    void (TableListener::*aboutToMove)(int, int);
    void (TableListener::*moved)(int, int);
    void (TableListener::*alignmentsChanged)(int, int);

    // Rows (columns) first to last, whole.
    GridRect Whole(const TableDocument& doc, int first, int last) const {
        return byColumn ? GridRect{first, 1, last, doc.DataRowCount()}
                        : GridRect{1, first, doc.DataColCount(), last};
    }
};

namespace {

using Line = TableEditor::Line;

constexpr Line kRows{
    false,
    [](const TableDocument& d) { return d.grid.RowCount(); },
    cq::AppendRowsUpTo,
    cq::InsertRows,
    CanDeleteLastRow,
    cq::DeleteLastRow,
    CanDeleteRows,
    cq::DeleteRows,
    &GridRect::top,
    &GridRect::bottom,
    CanMoveRow,
    cq::MoveRow,
    &TableGrid::InsertRows,
    &TableGrid::RemoveRows,
    &TableDocument::rowAlignments,
    &TableListener::RowsAboutToBeInserted,
    &TableListener::RowsInserted,
    &TableListener::RowsAboutToBeRemoved,
    &TableListener::RowsRemoved,
    &TableListener::RowAboutToBeMoved,
    &TableListener::RowMoved,
    &TableListener::RowAlignmentsChanged,
};

constexpr Line kColumns{
    true,
    [](const TableDocument& d) { return d.grid.ColCount(); },
    cq::AppendColumnsUpTo,
    cq::InsertColumns,
    CanDeleteLastColumn,
    cq::DeleteLastColumn,
    CanDeleteColumns,
    cq::DeleteColumns,
    &GridRect::left,
    &GridRect::right,
    CanMoveColumn,
    cq::MoveColumn,
    &TableGrid::InsertColumns,
    &TableGrid::RemoveColumns,
    &TableDocument::columnAlignments,
    &TableListener::ColumnsAboutToBeInserted,
    &TableListener::ColumnsInserted,
    &TableListener::ColumnsAboutToBeRemoved,
    &TableListener::ColumnsRemoved,
    &TableListener::ColumnAboutToBeMoved,
    &TableListener::ColumnMoved,
    &TableListener::ColumnAlignmentsChanged,
};

const Line& LineOf(bool byColumn) {
    return byColumn ? kColumns : kRows;
}

} // namespace

void TableEditor::Tell(void (TableListener::*call)(int, int), int a, int b) {
    Tell([&](TableListener& l) { (l.*call)(a, b); });
}

int TableEditor::Append(const Line& line) {
    ExpectUnit();
    const int added = line.count(doc_);
    AppendUpTo(line, added + 1);
    return added;
}

// The table-wide fields as they were, recorded and told when the change altered them.
void TableEditor::TellIfAttributesChanged(const TableAttributes& before) {
    if (before != doc_) {
        RecordAttributes(before);
        Tell([](TableListener& l) { l.TableAttributesChanged(); });
    }
}

// The blocks that an insert or a delete from row (column) `from` widens, shrinks, moves or
// renumbers: those reaching that row or beyond.
std::vector<GridRect> TableEditor::BlocksReaching(const Line& line, int from) const {
    const int last = line.count(doc_) - 1;
    return from > last ? std::vector<GridRect>()
                       : BlocksMeeting(doc_.grid, line.Whole(doc_, from, last));
}

std::optional<Inserted> TableEditor::Insert(const Line& line, int at, int count) {
    ExpectUnit();
    if (at < 1 || at > line.count(doc_) || count < 1) {
        return std::nullopt;
    }
    if (std::vector<GridRect> blocks = BlocksReaching(line, at); !blocks.empty()) {
        RecordCells(std::move(blocks), false);
    }
    RecordInserted(line, at, count);
    const TableAttributes attributes = doc_;
    Tell(line.aboutToInsert, at, at + count - 1);
    std::optional<Inserted> inserted = line.insert(doc_, at, count);
    Tell(line.inserted, at, at + count - 1);
    if (inserted->widened) {
        Tell([&](TableListener& l) { l.CellsChanged(*inserted->widened); });
    }
    TellIfAttributesChanged(attributes);
    return inserted;
}

// Rows (columns) first to last go, at the end or anywhere; a row delete can lower the header
// and footer counts. The caller has made sure that the delete is allowed. A block whose origin
// goes moves its text to its first remaining cell, so the blocks are recorded with their texts.
std::optional<Deleted> TableEditor::Delete(const Line& line,
                                           std::optional<Deleted> (*remove)(TableDocument&,
                                                                            const GridRect&),
                                           int first, int last, const GridRect& selection) {
    if (std::vector<GridRect> blocks = BlocksReaching(line, first); !blocks.empty()) {
        RecordCells(std::move(blocks), true);
    }
    RecordRemoved(line, first, last - first + 1);
    const TableAttributes attributes = doc_;
    Tell(line.aboutToRemove, first, last);
    std::optional<Deleted> deleted = remove(doc_, selection);
    Tell(line.removed, first, last);
    if (deleted->shrunk) {
        Tell([&](TableListener& l) { l.CellsChanged(*deleted->shrunk); });
    }
    TellIfAttributesChanged(attributes);
    return deleted;
}

bool TableEditor::Move(const Line& line, int from, int to) {
    ExpectUnit();
    if (from == to || !line.canMove(doc_, from, to)) {
        return false;
    }
    RecordMove(line, from, to);
    Tell(line.aboutToMove, from, to);
    line.move(doc_, from, to);
    Tell(line.moved, from, to);
    return true;
}

void TableEditor::AppendUpTo(const Line& line, int count) {
    const int first = line.count(doc_);
    if (first >= count) {
        return;
    }
    RecordInserted(line, first, count - first);
    Tell(line.aboutToInsert, first, count - 1);
    line.appendUpTo(doc_, count);
    Tell(line.inserted, first, count - 1);
}

// The cells of the target that are in the table already are recorded before the table grows.
void TableEditor::PasteCells(const PastePlan& plan, const PastedCells& pasted) {
    ExpectUnit();
    GridRect present = plan.target;
    present.right = std::min(present.right, doc_.DataColCount());
    present.bottom = std::min(present.bottom, doc_.DataRowCount());
    RecordCells({present}, true);
    // Columns first, while the table has the fewest rows to lengthen.
    AppendUpTo(kColumns, plan.colCount);
    AppendUpTo(kRows, plan.rowCount);
    ApplyPaste(doc_, plan, pasted);
    Tell([&](TableListener& l) { l.CellsChanged(plan.target); });
}

int TableEditor::AppendRow() {
    return Append(kRows);
}

int TableEditor::AppendColumn() {
    return Append(kColumns);
}

std::optional<Deleted> TableEditor::DeleteLast(const Line& line, const GridRect& selection) {
    ExpectUnit();
    if (!line.canDeleteLast(doc_)) {
        return std::nullopt;
    }
    const int last = line.count(doc_) - 1;
    return Delete(line, line.deleteLast, last, last, selection);
}

std::optional<Deleted> TableEditor::DeleteRange(const Line& line, const GridRect& selection) {
    ExpectUnit();
    if (!line.canDelete(doc_, selection)) {
        return std::nullopt;
    }
    return Delete(line, line.deleteRange, selection.*line.first, selection.*line.last, selection);
}

std::optional<Deleted> TableEditor::DeleteLastRow(const GridRect& selection) {
    return DeleteLast(kRows, selection);
}

std::optional<Deleted> TableEditor::DeleteLastColumn(const GridRect& selection) {
    return DeleteLast(kColumns, selection);
}

std::optional<Inserted> TableEditor::InsertRows(int at, int count) {
    return Insert(kRows, at, count);
}

std::optional<Inserted> TableEditor::InsertColumns(int at, int count) {
    return Insert(kColumns, at, count);
}

std::optional<Deleted> TableEditor::DeleteRows(const GridRect& selection) {
    return DeleteRange(kRows, selection);
}

std::optional<Deleted> TableEditor::DeleteColumns(const GridRect& selection) {
    return DeleteRange(kColumns, selection);
}

bool TableEditor::MoveRow(int from, int to) {
    return Move(kRows, from, to);
}

bool TableEditor::MoveColumn(int from, int to) {
    return Move(kColumns, from, to);
}

std::optional<GridRect> TableEditor::ClearCellTexts(const GridRect& selection) {
    ExpectUnit();
    const std::optional<GridRect> changing = TextsToClear(doc_, selection);
    if (!changing) {
        return std::nullopt;
    }
    RecordCells({*changing}, true);
    std::optional<GridRect> changed = cq::ClearCellTexts(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    return changed;
}

void TableEditor::StoreCellTransfer(const GridRect& cells, const CellTransfer& values) {
    ExpectUnit();
    if (!CellTransferChanges(doc_, cells, values)) {
        return;
    }
    RecordCells({cells}, false);
    cq::StoreCellTransfer(doc_, cells, values);
    Tell([&](TableListener& l) { l.CellsChanged(cells); });
}

void TableEditor::StoreRowAlignments(int first, int last, AlignPair pair) {
    StoreAlignments(kRows, first, last, pair);
}

void TableEditor::StoreColumnAlignments(int first, int last, AlignPair pair) {
    StoreAlignments(kColumns, first, last, pair);
}

void TableEditor::StoreAlignments(const Line& line, int first, int last, AlignPair pair) {
    ExpectUnit();
    std::vector<std::int32_t>& list = doc_.*line.alignments;
    if (!AlignRangeChanges(list, first, last, pair)) {
        return;
    }
    RecordAlignments(line, first, last);
    StoreAlignRange(list, first, last, pair);
    Tell(line.alignmentsChanged, first, last);
}

void TableEditor::SetTableAttributes(const TableAttributes& attributes) {
    ExpectUnit();
    if (attributes == doc_) {
        return;
    }
    RecordAttributes(doc_);
    static_cast<TableAttributes&>(doc_) = attributes;
    Tell([](TableListener& l) { l.TableAttributesChanged(); });
}

// Recording.

void TableEditor::RecordCells(std::vector<GridRect> rects, bool withTexts) {
    unit_.changes.emplace_back(CellsChange{CellsImage(doc_.grid, std::move(rects), withTexts)});
}

void TableEditor::RecordAlignments(const Line& line, int first, int last) {
    const std::vector<std::int32_t>& list = doc_.*line.alignments;
    unit_.changes.emplace_back(
        AlignmentsChange{line.byColumn, first, {list.begin() + first, list.begin() + last + 1}});
}

void TableEditor::RecordAttributes(const TableAttributes& before) {
    unit_.changes.emplace_back(AttributesChange{before});
}

void TableEditor::RecordInserted(const Line& line, int first, int count) {
    unit_.changes.emplace_back(LinesChange{line.byColumn, first, count, std::nullopt, {}});
}

void TableEditor::RecordRemoved(const Line& line, int first, int count) {
    unit_.changes.emplace_back(CopyLines(line, first, count));
}

LinesChange TableEditor::CopyLines(const Line& line, int first, int count) const {
    LinesChange lines{line.byColumn, first, count, std::nullopt, {}};
    lines.cells.emplace(doc_.grid, std::vector{line.Whole(doc_, first, first + count - 1)}, true);
    const std::vector<std::int32_t>& list = doc_.*line.alignments;
    lines.alignments.assign(list.begin() + first, list.begin() + first + count);
    return lines;
}

void TableEditor::RecordMove(const Line& line, int from, int to) {
    unit_.changes.emplace_back(MoveChange{line.byColumn, from, to});
}

DocumentChange TableEditor::CopyDocument() const {
    const TableGrid& g = doc_.grid;
    return DocumentChange{
        g.ColCount(),
        g.RowCount(),
        CellsImage(g, {GridRect{1, 1, doc_.DataColCount(), doc_.DataRowCount()}}, true),
        doc_.columnAlignments,
        doc_.rowAlignments,
        doc_,
        doc_.coveredCellText};
}

// Undo and redo.

std::optional<GridRect> TableEditor::Undo() {
    assert(!InUnit() && "an undo inside a unit of change");
    if (!history_.CanUndo()) {
        return std::nullopt;
    }
    UndoStep& step = history_.NextUndo();
    SwapStep(step.name, step.changes.rbegin(), step.changes.rend());
    const GridRect selection = step.selectionBefore;
    history_.Undone();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    return selection;
}

std::optional<GridRect> TableEditor::Redo() {
    assert(!InUnit() && "a redo inside a unit of change");
    if (!history_.CanRedo()) {
        return std::nullopt;
    }
    UndoStep& step = history_.NextRedo();
    SwapStep(step.name, step.changes.begin(), step.changes.end());
    const GridRect selection = step.selectionAfter;
    history_.Redone();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    return selection;
}

template <typename Iterator>
void TableEditor::SwapStep(const std::string& name, Iterator first, Iterator last) {
    Tell([&](TableListener& l) { l.UnitBegun(name); });
    for (; first != last; ++first) {
        Swap(*first);
    }
    Tell([](TableListener& l) { l.UnitEnded(); });
}

void TableEditor::Swap(TableChange& change) {
    std::visit([this](auto& c) { Swap(c); }, change);
}

void TableEditor::Swap(CellsChange& change) {
    change.before.SwapWith(doc_.grid);
    const GridRect bounds = change.before.Bounds();
    Tell([&](TableListener& l) { l.CellsChanged(bounds); });
}

void TableEditor::Swap(LinesChange& change) {
    const Line& line = LineOf(change.byColumn);
    const int first = change.first;
    const int last = first + change.count - 1;
    std::vector<std::int32_t>& list = doc_.*line.alignments;
    if (change.cells) {
        Tell(line.aboutToInsert, first, last);
        (doc_.grid.*line.insertLines)(first, change.count);
        change.cells->WriteTo(doc_.grid);
        list.insert(list.begin() + first, change.alignments.begin(), change.alignments.end());
        change.cells.reset();
        change.alignments = {};
        Tell(line.inserted, first, last);
    } else {
        change = CopyLines(line, first, change.count);
        Tell(line.aboutToRemove, first, last);
        (doc_.grid.*line.removeLines)(first, change.count);
        list.erase(list.begin() + first, list.begin() + last + 1);
        Tell(line.removed, first, last);
    }
}

// The move back is allowed, since the move was: no block crosses the moved row, nor the rows
// it went between.
void TableEditor::Swap(MoveChange& change) {
    const Line& line = LineOf(change.byColumn);
    std::swap(change.from, change.to);
    Tell(line.aboutToMove, change.from, change.to);
    [[maybe_unused]] const bool moved = line.move(doc_, change.from, change.to);
    assert(moved);
    Tell(line.moved, change.from, change.to);
}

void TableEditor::Swap(AlignmentsChange& change) {
    const Line& line = LineOf(change.byColumn);
    std::vector<std::int32_t>& list = doc_.*line.alignments;
    std::swap_ranges(change.before.begin(), change.before.end(), list.begin() + change.first);
    const int last = change.first + static_cast<int>(change.before.size()) - 1;
    Tell(line.alignmentsChanged, change.first, last);
}

void TableEditor::Swap(std::unique_ptr<DocumentChange>& change) {
    Swap(*change);
}

void TableEditor::Swap(DocumentChange& change) {
    DocumentChange now = CopyDocument();
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_.grid.Reset(change.colCount, change.rowCount);
    change.cells.WriteTo(doc_.grid);
    doc_.columnAlignments = std::move(change.colAttrs);
    doc_.rowAlignments = std::move(change.rowAttrs);
    static_cast<TableAttributes&>(doc_) = std::move(change.attributes);
    doc_.coveredCellText = std::move(change.coveredCellText);
    Tell([](TableListener& l) { l.Reset(); });
    change = std::move(now);
}

void TableEditor::Swap(AttributesChange& change) {
    std::swap(change.before, static_cast<TableAttributes&>(doc_));
    Tell([](TableListener& l) { l.TableAttributesChanged(); });
}

} // namespace cq
