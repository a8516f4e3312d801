/*
 * Records edits as undoable steps and plays them back. An outermost BeginUnit and EndUnit pair
 * brackets a group of edits; in between, the Keep methods append to one open step what is needed
 * to reverse them, and EndUnit hands a step that isn't empty to the history. Undo and Redo pass
 * the kept changes to the Swap overloads, which exchange content or direction with the document,
 * so one step serves both ways. Listeners hear the unit first, then the history change, then a
 * flip of the modified state.
 */
#include "model/TableEditor.h"

#include "model/TableEditorParts.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace cq {

void TableEditor::SetSelectionReader(std::function<GridRect()> reader) {
    readSelection_ = std::move(reader);
}

GridRect TableEditor::ReadSelection() const {
    return readSelection_ ? readSelection_() : GridRect{};
}

// Units nest, and only the outermost call starts a step, so an edit made of smaller edits undoes
// as one. The selection is read here, before the edits, for Undo to return. When the depth goes 0,
// 1, 2, 1, 0, the inner name is dropped and listeners hear one UnitBegun.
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
    // Read before Push, since a new step can change the answer and TellIfModifiedChanged needs the
    // earlier one to compare with.
    const bool wasModified = Modified();
    if (changed) {
        unit_.selectionAfter = ReadSelection();
        // Leaves unit_ empty again. A unit without changes isn't pushed, and the next outermost
        // BeginUnit overwrites it.
        history_.Push(std::exchange(unit_, UndoStep{}));
    }
    Tell([](TableListener& l) { l.UnitEnded(); });
    if (changed) {
        Tell([](TableListener& l) { l.HistoryChanged(); });
        TellIfModifiedChanged(wasModified);
    }
}

void TableEditor::MarkSaved() {
    assert(!InUnit() && "a save inside a unit of change");
    const bool wasModified = Modified();
    history_.MarkSaved();
    TellIfModifiedChanged(wasModified);
}

void TableEditor::TellIfModifiedChanged(bool before) {
    if (const bool now = Modified(); now != before) {
        Tell([now](TableListener& l) { l.ModifiedChanged(now); });
    }
}

// Keeping what a change overwrites.

void TableEditor::KeepCells(std::vector<GridRect> rects, bool withTexts) {
    // The image is made from the grid as it is now, so this must run before the cells are
    // overwritten.
    unit_.changes.emplace_back(CellsChange{CellsImage(doc_.grid, std::move(rects), withTexts)});
}

// Both ends are included, hence the + 1: first 2 and last 4 keep three values. The lists are
// indexed by the line number itself, without the grid's shift by one.
void TableEditor::KeepAlignments(const Axis& axis, int first, int last) {
    const std::vector<std::int32_t>& list = doc_.*axis.alignments;
    unit_.changes.emplace_back(
        AlignmentsChange{axis.byColumn, first, {list.begin() + first, list.begin() + last + 1}});
}

void TableEditor::KeepAttributes(const TableAttributes& before) {
    unit_.changes.emplace_back(AttributesChange{before});
}

// The range is enough for an insertion, as Swap copies the lines when it takes them out. The
// absent cells mark the lines as being in the document.
void TableEditor::KeepInserted(const Axis& axis, int first, int count) {
    unit_.changes.emplace_back(LinesChange{axis.byColumn, first, count, std::nullopt, {}, {}});
}

// Must run before the removal, while the lines can still be copied.
void TableEditor::KeepRemoved(const Axis& axis, int first, int count) {
    unit_.changes.emplace_back(CopyLines(axis, first, count));
}

LinesChange TableEditor::CopyLines(const Axis& axis, int first, int count) const {
    LinesChange lines{axis.byColumn, first, count, std::nullopt, {}, {}};
    lines.cells.emplace(doc_.grid, std::vector{axis.Whole(doc_.grid, first, first + count - 1)},
                        true);
    const std::vector<std::int32_t>& alignments = doc_.*axis.alignments;
    lines.alignments.assign(alignments.begin() + first, alignments.begin() + first + count);
    const std::vector<std::int32_t>& sources = doc_.*axis.sources;
    lines.sources.assign(sources.begin() + first, sources.begin() + first + count);
    return lines;
}

void TableEditor::KeepMove(const Axis& axis, int from, int to) {
    unit_.changes.emplace_back(MoveChange{axis.byColumn, from, to});
}

// The inverse is kept because Swap applies the stored order as it stands, and the first swap is an
// undo.
void TableEditor::KeepOrder(const RowOrder& order) {
    unit_.changes.emplace_back(OrderChange{InverseOrder(order)});
}

DocumentChange TableEditor::CopyDocument() const {
    const TableGrid& g = doc_.grid;
    // The bare doc_ among the initializers fills the attributes with its TableAttributes part.
    return DocumentChange{
        g.ColCount(),
        g.RowCount(),
        CellsImage(g, {GridRect{1, 1, doc_.DataColCount(), doc_.DataRowCount()}}, true),
        doc_.columnAlignments,
        doc_.rowAlignments,
        doc_.columnSources,
        doc_.rowSources,
        doc_,
        doc_.coveredCellText};
}

// Undo and redo.

std::optional<GridRect> TableEditor::Undo() {
    assert(!InUnit() && "an undo inside a unit of change");
    if (!history_.CanUndo()) {
        return std::nullopt;
    }
    const bool wasModified = Modified();
    UndoStep& step = history_.NextUndo();
    // Last change first: the positions in a change hold only for the document as that change left
    // it. If a row went in at 3 and then row 5 was edited, the cells must go back before the row
    // comes out.
    SwapStep(step.name, step.changes.rbegin(), step.changes.rend());
    const GridRect selection = step.selectionBefore;
    history_.Undone();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    TellIfModifiedChanged(wasModified);
    return selection;
}

std::optional<GridRect> TableEditor::Redo() {
    assert(!InUnit() && "a redo inside a unit of change");
    if (!history_.CanRedo()) {
        return std::nullopt;
    }
    const bool wasModified = Modified();
    UndoStep& step = history_.NextRedo();
    SwapStep(step.name, step.changes.begin(), step.changes.end());
    const GridRect selection = step.selectionAfter;
    history_.Redone();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    TellIfModifiedChanged(wasModified);
    return selection;
}

// Listeners get the same bracket as for an edit, but through Tell and not BeginUnit, so playing a
// step back doesn't open a new one.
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

// Whether cells are present picks the direction, and each branch leaves the change in the opposite
// state for the next swap. Listeners are told before and after the document changes, with both
// ends of the range included.
void TableEditor::Swap(LinesChange& change) {
    const Axis& axis = AxisOf(change.byColumn);
    const int first = change.first;
    const int last = first + change.count - 1;
    if (change.cells) {
        Tell(axis.aboutToInsert, first, last);
        (doc_.grid.*axis.insertLines)(first, change.count);
        change.cells->WriteTo(doc_.grid);
        std::vector<std::int32_t>& alignments = doc_.*axis.alignments;
        alignments.insert(alignments.begin() + first, change.alignments.begin(),
                          change.alignments.end());
        std::vector<std::int32_t>& sources = doc_.*axis.sources;
        sources.insert(sources.begin() + first, change.sources.begin(), change.sources.end());
        change.cells.reset();
        change.alignments = {};
        change.sources = {};
        Tell(axis.inserted, first, last);
    } else {
        // Copied before anything is removed, since the next swap rebuilds the lines from this.
        change = CopyLines(axis, first, change.count);
        Tell(axis.aboutToRemove, first, last);
        (doc_.grid.*axis.removeLines)(first, change.count);
        for (auto list : axis.LineLists()) {
            (doc_.*list).erase((doc_.*list).begin() + first, (doc_.*list).begin() + last + 1);
        }
        Tell(axis.removed, first, last);
    }
}

// The move back is allowed, since the move was: no block crosses the moved row, nor the rows
// it went between.
void TableEditor::Swap(MoveChange& change) {
    const Line& line = LineOf(change.byColumn);
    // A move from 2 to 5 is undone as 5 to 2; the values stay swapped, so redo turns them back
    // into 2 to 5.
    std::swap(change.from, change.to);
    Tell(line.axis.aboutToMove, change.from, change.to);
    // The move stays outside the assert so that it also runs where assertions are turned off.
    [[maybe_unused]] const bool moved = line.move(doc_, change.from, change.to);
    assert(moved);
    Tell(line.axis.moved, change.from, change.to);
}

void TableEditor::Swap(OrderChange& change) {
    Reorder(change.order);
    change.order = InverseOrder(change.order);
}

void TableEditor::Swap(AlignmentsChange& change) {
    const Axis& axis = AxisOf(change.byColumn);
    std::vector<std::int32_t>& list = doc_.*axis.alignments;
    // Exchanges the values in place, so the change now holds what the document had. The list must
    // still reach index first + size - 1, which the order of undo and redo ensures.
    std::swap_ranges(change.before.begin(), change.before.end(), list.begin() + change.first);
    const int last = change.first + static_cast<int>(change.before.size()) - 1;
    Tell(axis.alignmentsChanged, change.first, last);
}

void TableEditor::Swap(std::unique_ptr<DocumentChange>& change) {
    Swap(*change);
}

void TableEditor::Swap(DocumentChange& change) {
    // The present state is copied before the reset wipes it, and becomes the change's content at
    // the end, once the old content has been moved out.
    DocumentChange now = CopyDocument();
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_.grid.Reset(change.colCount, change.rowCount);
    change.cells.WriteTo(doc_.grid);
    doc_.columnAlignments = std::move(change.columnAlignments);
    doc_.rowAlignments = std::move(change.rowAlignments);
    doc_.columnSources = std::move(change.columnSources);
    doc_.rowSources = std::move(change.rowSources);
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
