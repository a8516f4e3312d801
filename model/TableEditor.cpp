/*
 * Carries out the edits of a table on one pattern: ask the model whether the edit is allowed and
 * would change something, keep what it will overwrite in the open unit's step, change doc_, then
 * tell the listeners. Keeping has to come before changing, because the Keep functions read the old
 * state from doc_; only the table-wide fields may be kept afterwards, from a copy. Rows and
 * columns share one body per shape change, with a Line or Axis supplying the operations, list and
 * listener calls of its direction. NewTable and RecoverTable stand apart: they run outside a unit
 * and clear the history.
 */
#include "model/TableEditor.h"

#include "model/CellRange.h"
#include "model/LineAlignment.h"
#include "model/TableEditorParts.h"
#include "text/Utf8Check.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace cq {

TableEditor::TableEditor() {
    // The default grid already has its shape, while the alignment and source lists are still
    // empty; this sizes them to fit.
    InitTableModel(doc_);
}

void TableEditor::AddListener(TableListener& listener) {
    listeners_.push_back(&listener);
}

void TableEditor::RemoveListener(TableListener& listener) {
    // Drops every entry of this listener, so one that was added twice is gone after a single call,
    // and one that was never added is passed over.
    std::erase(listeners_, &listener);
}

void TableEditor::Tell(void (TableListener::*call)(int, int), int a, int b) {
    // Lets an Axis name the listener call as a member pointer, so the shared row and column code
    // can tell either direction with the same two numbers.
    Tell([&](TableListener& l) { (l.*call)(a, b); });
}

void TableEditor::ExpectUnit() const {
    assert(InUnit() && "a change to the table is made outside a unit of change");
}

void TableEditor::NewTable(const TableStart& start) {
    assert(!InUnit() && "a new table replaces the document and is no unit of change");
    // Read before the history is cleared, because Modified() is answered from the history and the
    // comparison at the end needs the old answer.
    const bool wasModified = Modified();
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = MakeStartTable(start);
    history_.Clear();
    Tell([](TableListener& l) { l.Reset(); });
    Tell([](TableListener& l) { l.HistoryChanged(); });
    TellIfModifiedChanged(wasModified);
}

void TableEditor::RecoverTable(TableDocument table) {
    assert(!InUnit() && "a recovered table replaces the document and is no unit of change");
    const bool wasModified = Modified();
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = std::move(table);
    history_.Clear();
    // Must follow Clear: a cleared history alone counts as unmodified, as after NewTable, and the
    // recovered table has never been saved.
    history_.ForgetSavePoint();
    Tell([](TableListener& l) { l.Reset(); });
    Tell([](TableListener& l) { l.HistoryChanged(); });
    TellIfModifiedChanged(wasModified);
}

void TableEditor::ReplaceTable(TableDocument table) {
    ExpectUnit();
    // The old document goes into the step before doc_ is overwritten. Since it is kept whole, no
    // separate record of cells, alignments or attributes is needed.
    unit_.changes.emplace_back(std::make_unique<DocumentChange>(CopyDocument()));
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = std::move(table);
    Tell([](TableListener& l) { l.Reset(); });
}

bool TableEditor::SetCellText(int c, int r, std::string text) {
    ExpectUnit();
    assert(IsValidUtf8(text) && "a text given to the editor is UTF-8");
    if (doc_.grid.Record(c, r).merge == MergeRole::covered) {
        return false;
    }
    // A text that is already there counts as success but keeps and tells nothing, so true does not
    // mean that the cell changed.
    if (doc_.grid.Text(c, r) == text) {
        return true;
    }
    KeepCells({GridRect{c, r, c, r}}, true);
    doc_.grid.SetText(c, r, std::move(text));
    Tell([&](TableListener& l) { l.CellsChanged(GridRect{c, r, c, r}); });
    return true;
}

std::optional<GridRect> TableEditor::SetCellTexts(std::vector<PlacedText> texts) {
    ExpectUnit();
    assert(std::ranges::all_of(texts, [](const PlacedText& t) { return IsValidUtf8(t.text); }) &&
           "a text given to the editor is UTF-8");
    std::vector<GridRect> rows = CellTextsToSet(doc_, texts);
    if (rows.empty()) {
        return std::nullopt;
    }
    // Listeners get one rectangle around all the changes, while the step keeps only the listed
    // ones. Changes at cells (1,1) and (5,9) are told as columns 1 to 5, rows 1 to 9. It is built
    // before the list is moved away below.
    GridRect changed = rows.front();
    for (const GridRect& row : rows) {
        changed = Enclosing(changed, row);
    }
    KeepCells(std::move(rows), true);
    // The cq:: is needed here and in the calls like it: inside the class the plain name finds the
    // member function, which hides the model's function of the same name.
    cq::SetCellTexts(doc_, texts);
    Tell([&](TableListener& l) { l.CellsChanged(changed); });
    return changed;
}

bool TableEditor::JoinCells(const GridRect& selection) {
    ExpectUnit();
    if (!CanJoin(doc_, selection)) {
        return false;
    }
    KeepCells({selection}, true);
    cq::JoinCells(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(selection); });
    return true;
}

std::optional<Unjoined> TableEditor::UnjoinCells(const GridRect& selection) {
    ExpectUnit();
    if (!CanUnjoin(doc_, selection)) {
        return std::nullopt;
    }
    // The block's extent is read while it is still joined; afterwards the grid no longer holds it
    // as a block.
    KeepCells({BlockRect(doc_.grid, selection.left, selection.top)}, true);
    std::optional<Unjoined> unjoined = cq::UnjoinCells(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(unjoined->block); });
    return unjoined;
}

std::optional<GridRect> TableEditor::UnjoinAllCells() {
    ExpectUnit();
    // Searches the data cells only, without row and column 0. The list serves twice: when empty it
    // ends the edit, otherwise it limits what is kept to the blocks themselves rather than the
    // whole table.
    std::vector<GridRect> blocks =
        BlocksMeeting(doc_.grid, GridRect{1, 1, doc_.DataColCount(), doc_.DataRowCount()});
    if (blocks.empty()) {
        return std::nullopt;
    }
    KeepCells(std::move(blocks), true);
    std::optional<GridRect> changed = cq::UnjoinAllCells(doc_);
    Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    return changed;
}

int TableEditor::Append(const Line& line) {
    ExpectUnit();
    // The count includes the unused index 0, so it is also the index of the new line: with 3 data
    // rows it is 4, and the appended row is row 4.
    const int added = line.axis.Count(doc_.grid);
    AppendUpTo(line, added + 1);
    return added;
}

// The table-wide fields as they were, recorded and told when the change altered them.
void TableEditor::TellIfAttributesChanged(const TableAttributes& before) {
    // Only the TableAttributes base of the document is compared, so changes to the grid or the
    // lists do not count here.
    if (before != doc_) {
        KeepAttributes(before);
        Tell([](TableListener& l) { l.TableAttributesChanged(); });
    }
}

// The blocks that an insert or a delete from row (column) `from` widens, shrinks, moves or
// renumbers: those reaching that row or beyond.
std::vector<GridRect> TableEditor::BlocksReaching(const Axis& axis, int from) const {
    // An insert at the very end has `from` one past the last line. Without the test, Whole would
    // be given a range that ends before it starts.
    const int last = axis.Count(doc_.grid) - 1;
    return from > last ? std::vector<GridRect>()
                       : BlocksMeeting(doc_.grid, axis.Whole(doc_.grid, from, last));
}

std::optional<Inserted> TableEditor::Insert(const Line& line, int at, int count) {
    ExpectUnit();
    const Axis& axis = line.axis;
    // `at` may equal the count, which inserts after the last line: with 3 data rows the count is
    // 4, and 1 to 4 are accepted.
    if (at < 1 || at > axis.Count(doc_.grid) || count < 1) {
        return std::nullopt;
    }
    if (std::vector<GridRect> blocks = BlocksReaching(axis, at); !blocks.empty()) {
        KeepCells(std::move(blocks), false);
    }
    KeepInserted(axis, at, count);
    // Copies just the table-wide fields. Inserted rows can raise the header or footer count, and
    // the comparison at the end needs the values from before.
    const TableAttributes attributes = doc_;
    // The range told is inclusive: 3 rows inserted at row 2 are told as 2 to 4, both before and
    // after the change.
    Tell(axis.aboutToInsert, at, at + count - 1);
    std::optional<Inserted> inserted = line.insert(doc_, at, count);
    Tell(axis.inserted, at, at + count - 1);
    if (inserted->widened) {
        Tell([&](TableListener& l) { l.CellsChanged(*inserted->widened); });
    }
    TellIfAttributesChanged(attributes);
    return inserted;
}

// Rows (columns) first to last go, at the end or anywhere; a row delete can lower the header
// and footer counts. The caller has made sure that the delete is allowed. A block whose origin
// goes moves its text to its first remaining cell, so the blocks are recorded with their texts.
std::optional<Deleted> TableEditor::Delete(const Axis& axis,
                                           std::optional<Deleted> (*remove)(TableDocument&,
                                                                            const GridRect&),
                                           int first, int last, const GridRect& selection) {
    if (std::vector<GridRect> blocks = BlocksReaching(axis, first); !blocks.empty()) {
        KeepCells(std::move(blocks), true);
    }
    KeepRemoved(axis, first, last - first + 1);
    const TableAttributes attributes = doc_;
    Tell(axis.aboutToRemove, first, last);
    std::optional<Deleted> deleted = remove(doc_, selection);
    Tell(axis.removed, first, last);
    // The result is read without a test, which relies on DeleteLast and DeleteRange having asked
    // the model first. A new caller must do the same.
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
    // Only the two positions are handed over; no cells or alignments are kept for a move.
    KeepMove(line.axis, from, to);
    Tell(line.axis.aboutToMove, from, to);
    line.move(doc_, from, to);
    Tell(line.axis.moved, from, to);
    return true;
}

bool TableEditor::Shift(const Line& line, int first, int last, int step) {
    // Shifting a group by one equals carrying its neighbour across it: rows 3 to 5 go down by one
    // when row 6 moves to row 3. Keeping, telling and the unit check are left to Move, so a
    // refused shift ends before them.
    const std::optional<LineMove> move = line.shift(doc_, first, last, step);
    return move && Move(line, move->from, move->to);
}

void TableEditor::AppendUpTo(const Line& line, int count) {
    const Axis& axis = line.axis;
    const int first = axis.Count(doc_.grid);
    if (first >= count) {
        return;
    }
    KeepInserted(axis, first, count - first);
    Tell(axis.aboutToInsert, first, count - 1);
    line.appendUpTo(doc_, count);
    Tell(axis.inserted, first, count - 1);
}

// The cells of the target that are in the table already are recorded before the table grows.
std::variant<PastePlan, PasteRefusal> TableEditor::PasteCells(const PastedCells& pasted, int col,
                                                              int row) {
    ExpectUnit();
    std::variant<PastePlan, PasteRefusal> planned = PlanPaste(doc_, col, row, pasted);
    const PastePlan* plan = std::get_if<PastePlan>(&planned);
    if (!plan) {
        return planned;
    }
    // Cuts the target down to the cells that exist now. With 3 data columns and a target over
    // columns 2 to 5, only columns 2 and 3 are kept here; columns 4 and 5 are recorded as inserted
    // by AppendUpTo.
    GridRect present = plan->target;
    present.right = std::min(present.right, doc_.DataColCount());
    present.bottom = std::min(present.bottom, doc_.DataRowCount());
    KeepCells({present}, true);
    // Columns first, while the table has the fewest rows to lengthen.
    AppendUpTo(kColumnLine, plan->colCount);
    AppendUpTo(kRowLine, plan->rowCount);
    ApplyPaste(doc_, *plan, pasted);
    // Covers the appended cells too, because their insertion was told before the paste filled
    // them.
    Tell([&](TableListener& l) { l.CellsChanged(plan->target); });
    return planned;
}

int TableEditor::AppendRow() {
    return Append(kRowLine);
}

int TableEditor::AppendColumn() {
    return Append(kColumnLine);
}

std::optional<Deleted> TableEditor::DeleteLast(const Line& line, const GridRect& selection) {
    ExpectUnit();
    if (!line.canDeleteLast(doc_)) {
        return std::nullopt;
    }
    const int last = line.axis.Count(doc_.grid) - 1;
    return Delete(line.axis, line.deleteLast, last, last, selection);
}

std::optional<Deleted> TableEditor::DeleteRange(const Line& line, const GridRect& selection) {
    ExpectUnit();
    if (!line.canDelete(doc_, selection)) {
        return std::nullopt;
    }
    const Axis& axis = line.axis;
    // axis.first and axis.last are pointers to members of GridRect, so the same line reads the
    // selection's rows or its columns, depending on the axis.
    return Delete(axis, line.deleteRange, selection.*axis.first, selection.*axis.last, selection);
}

std::optional<Deleted> TableEditor::DeleteLastRow(const GridRect& selection) {
    return DeleteLast(kRowLine, selection);
}

std::optional<Deleted> TableEditor::DeleteLastColumn(const GridRect& selection) {
    return DeleteLast(kColumnLine, selection);
}

std::optional<Inserted> TableEditor::InsertRows(int at, int count) {
    return Insert(kRowLine, at, count);
}

std::optional<Inserted> TableEditor::InsertColumns(int at, int count) {
    return Insert(kColumnLine, at, count);
}

std::optional<Deleted> TableEditor::DeleteRows(const GridRect& selection) {
    return DeleteRange(kRowLine, selection);
}

std::optional<Deleted> TableEditor::DeleteColumns(const GridRect& selection) {
    return DeleteRange(kColumnLine, selection);
}

bool TableEditor::MoveRow(int from, int to) {
    return Move(kRowLine, from, to);
}

bool TableEditor::MoveColumn(int from, int to) {
    return Move(kColumnLine, from, to);
}

bool TableEditor::ShiftRows(int first, int last, int step) {
    return Shift(kRowLine, first, last, step);
}

bool TableEditor::ShiftColumns(int first, int last, int step) {
    return Shift(kColumnLine, first, last, step);
}

std::optional<GridRect> TableEditor::ClearCellTexts(const GridRect& selection) {
    ExpectUnit();
    const std::optional<GridRect> changing = TextsToClear(doc_, selection);
    if (!changing) {
        return std::nullopt;
    }
    KeepCells({*changing}, true);
    std::optional<GridRect> changed = cq::ClearCellTexts(doc_, selection);
    Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    return changed;
}

bool TableEditor::ClearCells(const GridRect& range) {
    ExpectUnit();
    if (BlockCutByRange(doc_.grid, range)) {
        return false;
    }
    // A range that is already fresh still returns true but adds nothing to the step, so only
    // false, for a cut block, tells the caller something definite.
    if (!CellsAreFresh(doc_.grid, range)) {
        KeepCells({range}, true);
        MakeCellsFresh(doc_.grid, range);
        Tell([&](TableListener& l) { l.CellsChanged(range); });
    }
    return true;
}

std::variant<FillPlan, FillRefusal> TableEditor::FillCells(const GridRect& selection,
                                                           FillDirection direction) {
    ExpectUnit();
    std::variant<FillPlan, FillRefusal> planned = PlanFill(doc_, selection, direction);
    // A plan that would alter nothing is still returned as a plan, so callers cannot take it as
    // proof of a change. `plan` points into `planned`, which therefore has to stay untouched until
    // the return.
    if (const FillPlan* plan = std::get_if<FillPlan>(&planned); plan && FillChanges(doc_, *plan)) {
        KeepCells({plan->target}, true);
        ApplyFill(doc_, *plan);
        Tell([&](TableListener& l) { l.CellsChanged(plan->target); });
    }
    return planned;
}

std::variant<RowOrder, BlockCut> TableEditor::SortRows(const RowSort& sort) {
    ExpectUnit();
    std::variant<RowOrder, BlockCut> planned = PlanRowSort(doc_, sort);
    if (const RowOrder* order = std::get_if<RowOrder>(&planned); order && MovesRows(*order)) {
        // The order alone is kept, not the cells, since InverseOrder can take the rows back from
        // it.
        KeepOrder(*order);
        Reorder(*order);
    }
    return planned;
}

// Neither checks for a unit nor keeps anything; that is up to the caller, as SortRows does just
// before calling it.
void TableEditor::Reorder(const RowOrder& order) {
    ApplyRowOrder(doc_, order);
    // The order lists one entry per row, so first 2 with 3 entries gives last 4.
    const int last = order.first + static_cast<int>(order.rows.size()) - 1;
    Tell([&](TableListener& l) {
        l.CellsChanged(GridRect{1, order.first, doc_.DataColCount(), last});
    });
    // The alignment entries moved with their rows, and listeners hear of those through a call of
    // their own, apart from the cells.
    Tell(&TableListener::RowAlignmentsChanged, order.first, last);
}

void TableEditor::SetCellAttributes(const GridRect& cells, const CellAttributes& values) {
    ExpectUnit();
    if (!WouldChangeCellAttributes(doc_, cells, values)) {
        return;
    }
    // Alignments and header flags belong to the cells' records, so the texts are not kept.
    KeepCells({cells}, false);
    cq::SetCellAttributes(doc_, cells, values);
    Tell([&](TableListener& l) { l.CellsChanged(cells); });
}

void TableEditor::StoreRowAlignments(int first, int last, AlignPair pair) {
    StoreAlignments(kRowAxis, first, last, pair);
}

void TableEditor::StoreColumnAlignments(int first, int last, AlignPair pair) {
    StoreAlignments(kColumnAxis, first, last, pair);
}

void TableEditor::StoreAlignments(const Axis& axis, int first, int last, AlignPair pair) {
    ExpectUnit();
    // Picks the row or the column list through the axis. It has to be a reference: StoreAlignRange
    // below writes the document's own list through it.
    std::vector<std::int32_t>& list = doc_.*axis.alignments;
    if (!AlignRangeChanges(list, first, last, pair)) {
        return;
    }
    KeepAlignments(axis, first, last);
    StoreAlignRange(list, first, last, pair);
    Tell(axis.alignmentsChanged, first, last);
}

void TableEditor::SetTableAttributes(const TableAttributes& attributes) {
    ExpectUnit();
    assert(IsValidUtf8(attributes.caption) && IsValidUtf8(attributes.summary) &&
           IsValidUtf8(attributes.width) && "a text given to the editor is UTF-8");
    if (attributes == doc_) {
        return;
    }
    KeepAttributes(doc_);
    // Assigning through the base replaces the table-wide fields only; the grid, the alignment and
    // source lists and the covered-cell text stay as they are.
    static_cast<TableAttributes&>(doc_) = attributes;
    Tell([](TableListener& l) { l.TableAttributesChanged(); });
}

} // namespace cq
