#pragma once

#include "model/Alignment.h"
#include "model/CellAttributes.h"
#include "model/CellMerge.h"
#include "model/CellTexts.h"
#include "model/FillCells.h"
#include "model/GridRect.h"
#include "model/PasteCells.h"
#include "model/RowColumnOperations.h"
#include "model/RowSort.h"
#include "model/TableAttributes.h"
#include "model/TableDocument.h"
#include "model/TableListener.h"
#include "model/TableStart.h"
#include "model/UndoHistory.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cq {

struct Axis;

// The one way to change a table document. The editor owns the document, makes each change with
// the model's operations (CellMerge, RowColumnOperations, ...) and tells its listeners exactly
// what changed (see TableListener). Nothing else writes the document; readers take Document().
//
// Units of change: each user command makes its changes inside one unit, opened with BeginUnit
// and closed with EndUnit, or held by an EditUnit for its scope. A unit opened inside another
// belongs to the outer one, so a command is one unit however its changes are made. Every change
// below must be made inside a unit (assertion builds stop on one that is not), except NewTable,
// which replaces the whole document and is made outside any unit.
//
// Coordinates are grid coordinates, column first; data cells are columns 1 to ColCount - 1 and
// rows 1 to RowCount - 1. The callers keep to the data cells and to the operations' conditions
// (CanJoin, CanDeleteLastRow, ...), which the methods check where they say so. Every text
// given to the editor is well-formed UTF-8, so that the document holds the model invariant and
// what is built from it (the markup, the preview page) may rely on it.
//
// Undo and redo: each unit that changed the document becomes one step of History(), named by
// the unit; Undo takes the newest step back and Redo makes it again, both told to the listeners
// as a unit of the step's name with ranged calls like those of the change itself (a reset only
// where the change was one). A unit that changed nothing (a refused join, paste or move, values
// that were already there) makes no step. A step keeps only what its changes overwrote, in compact
// form (see CellsImage), never a copy of the table; a replaced table is kept in that form too.
//
// Making an operation undoable: the operation keeps what it is about to overwrite with the
// Keep functions below, before it changes the document:
//   1. first, in the coordinates the document has before the operation, every rectangle of
//      cells whose records or texts it rewrites (KeepCells: a list of blocks rather than their
//      bounding rectangle, the texts only where they change) and the alignment entries it
//      rewrites (KeepAlignments);
//   2. then each insert, removal or move of whole rows or columns (KeepInserted,
//      KeepRemoved, KeepMove), just before it is made, in the coordinates of that moment.
// The table-wide fields have no coordinates: KeepAttributes takes them as they were before
// the change and may follow it, once it is known that they changed. A change of the whole
// document keeps it whole, as ReplaceTable does, and is told as a reset. Undo swaps what was kept
// back newest first, so that the shape is back before the cells kept in it are written; redo
// swaps them again oldest first. An operation that finds it would change nothing keeps
// nothing and tells nothing. The editor test's table of operations undoes and redoes each one,
// and the random-edit property test checks whole sequences byte for byte.
//
// The editor's code lies in two files: the edits, one method per kind of change, in
// TableEditor.cpp; the units, the Keep functions and the swaps that undo and redo make of
// what they kept in TableEditorHistory.cpp. What both use, telling the listeners and the
// row and column variants (Line, over the row and column Axis), is in TableEditorParts.h.
class TableEditor {
public:
    // A document of one data cell, as before the start dialog.
    TableEditor();
    TableEditor(const TableEditor&) = delete;
    TableEditor& operator=(const TableEditor&) = delete;

    const TableDocument& Document() const { return doc_; }

    // Listeners are told in the order they were added; one must stay alive until removed, and
    // none may be added or removed while it is being told.
    void AddListener(TableListener& listener);
    void RemoveListener(TableListener& listener);

    // `name` names the command to the user ("連結", "行追加", ...); only the outermost name counts.
    void BeginUnit(std::string_view name);
    void EndUnit();
    bool InUnit() const { return unitDepth_ > 0; }

    // Where the selection is read when a command begins and when it ends, so that its step can
    // give them back; without it, steps remember cell 1,1.
    void SetSelectionReader(std::function<GridRect()> reader);

    const UndoHistory& History() const { return history_; }
    // Whether the document differs from the state it was created, opened or last saved in;
    // undoing or redoing back to that state makes it unmodified again.
    bool Modified() const { return !history_.AtSavePoint(); }
    // The document as it is has been saved (or opened, or created): it is unmodified. Never
    // inside a unit.
    void MarkSaved();
    // Takes back the newest step (makes again the newest step taken back) and returns the
    // selection it started from (it left); nothing, and nothing told, when there is none. Never
    // inside a unit.
    std::optional<GridRect> Undo();
    std::optional<GridRect> Redo();

    // Replaces the document by a new table (see TableStart): fresh plain, empty cells, every
    // alignment entry 0, no header and no footer rows. Told as a reset; the history starts
    // afresh.
    void NewTable(const TableStart& start);

    // Replaces the document by `table` as a new table does (a reset, the history afresh), but
    // modified until saved: a table recovered from a copy that was never saved.
    void RecoverTable(TableDocument table);

    // Replaces the whole document by `table` (a table read from a file) as a change of the
    // current unit. Told as a reset, as are its undo and redo.
    void ReplaceTable(TableDocument table);

    // Pastes `pasted` with its top-left at cell (col, row) as PlanPaste plans it for the
    // document as it is: the columns and then the rows it needs appended, each told as one
    // inserted range, then the target told as changed cells; returns the plan carried out. A
    // paste that the plan refuses changes and tells nothing and is handed back with its reason.
    std::variant<PastePlan, PasteRefusal> PasteCells(const PastedCells& pasted, int col, int row);

    // The text of cell (c, r). A covered cell shows its block's connection text and is not
    // written: false then, and nothing is told.
    bool SetCellText(int c, int r, std::string text);

    // The texts of many cells as one change (a replace over the table): texts for covered cells
    // and texts already there are passed over (see CellTextsToSet), and the rectangle enclosing
    // the cells that changed is told; nothing, and nothing told, when none did.
    std::optional<GridRect> SetCellTexts(std::vector<PlacedText> texts);

    // Join, unjoin and unjoin all, with the results and conditions of the model's operations of
    // the same names; the cells that changed are told.
    bool JoinCells(const GridRect& selection);
    std::optional<Unjoined> UnjoinCells(const GridRect& selection);
    std::optional<GridRect> UnjoinAllCells();

    // A row (column) at the end, told as inserted; returns its grid index.
    int AppendRow();
    int AppendColumn();
    // The last row (column) unless it is the only one, told as removed, then the origins of
    // blocks that it shrank as changed cells, and for a row lowered header or footer counts as
    // changed table attributes.
    std::optional<Deleted> DeleteLastRow(const GridRect& selection);
    std::optional<Deleted> DeleteLastColumn(const GridRect& selection);
    // `count` rows (columns) before row (column) `at`, told as inserted, then the origins of the
    // blocks that they widened as changed cells, and for rows raised header or footer counts as
    // changed table attributes. Nothing, and nothing told, when `at` lies outside 1 to the row
    // (column) count or `count` is below 1.
    std::optional<Inserted> InsertRows(int at, int count);
    std::optional<Inserted> InsertColumns(int at, int count);
    // The selection's rows (columns) unless they are all there are, told as removed, then the
    // origins that the delete shrank or moved as changed cells, and for rows lowered header or
    // footer counts as changed table attributes.
    std::optional<Deleted> DeleteRows(const GridRect& selection);
    std::optional<Deleted> DeleteColumns(const GridRect& selection);
    // A whole row (column) from `from` to `to`, told as moved; false, and nothing told, when the
    // move is refused or `from` is `to`.
    bool MoveRow(int from, int to);
    bool MoveColumn(int from, int to);
    // Rows (columns) first to last shifted together by one (see RowShift), as the one move of
    // their neighbour; false, and nothing told, when the move is refused or they reach that end.
    bool ShiftRows(int first, int last, int step);
    bool ShiftColumns(int first, int last, int step);

    // The texts of the selection's plain cells and origins (see the model's ClearCellTexts); the
    // cells whose texts changed are told.
    std::optional<GridRect> ClearCellTexts(const GridRect& selection);
    // Every cell of `range` made fresh (see the model's MakeCellsFresh), the blocks inside it
    // going, told as changed cells; false, and nothing told, when the range cuts a block.
    bool ClearCells(const GridRect& range);
    // The fill of the selection that the model's PlanFill plans, told as changed cells over its
    // target; a refused fill changes and tells nothing and is handed back with its reason.
    std::variant<FillPlan, FillRefusal> FillCells(const GridRect& selection,
                                                  FillDirection direction);
    // The body rows sorted as the model's PlanRowSort orders them, told as changed cells over
    // the whole rows and as their changed row alignments; a refused sort changes and tells
    // nothing and is handed back with the block it would cut. An order that moves no row
    // changes nothing.
    std::variant<RowOrder, BlockCut> SortRows(const RowSort& sort);
    // The alignments and header flag of every cell of `cells`.
    void SetCellAttributes(const GridRect& cells, const CellAttributes& values);
    // One alignment pair for rows (columns) first to last.
    void StoreRowAlignments(int first, int last, AlignPair pair);
    void StoreColumnAlignments(int first, int last, AlignPair pair);
    // Every table-wide field at once.
    void SetTableAttributes(const TableAttributes& attributes);

    // The row and the column variant of the shape changes: the axis and the model's operations
    // along it; opaque outside the editor.
    struct Line;

private:
    template <typename Call> void Tell(Call call);
    void Tell(void (TableListener::*call)(int, int), int a, int b);
    void ExpectUnit() const;
    // Tells the listeners when Modified() is no longer `before`.
    void TellIfModifiedChanged(bool before);
    int Append(const Line& line);
    std::optional<Inserted> Insert(const Line& line, int at, int count);
    // Appends rows (columns) until there are `count`, told as one range.
    void AppendUpTo(const Line& line, int count);
    std::optional<Deleted> DeleteLast(const Line& line, const GridRect& selection);
    std::optional<Deleted> DeleteRange(const Line& line, const GridRect& selection);
    std::optional<Deleted> Delete(const Axis& axis,
                                  std::optional<Deleted> (*remove)(TableDocument&, const GridRect&),
                                  int first, int last, const GridRect& selection);
    void TellIfAttributesChanged(const TableAttributes& before);
    std::vector<GridRect> BlocksReaching(const Axis& axis, int from) const;
    bool Move(const Line& line, int from, int to);
    bool Shift(const Line& line, int first, int last, int step);
    void StoreAlignments(const Axis& axis, int first, int last, AlignPair pair);

    // What a change is about to overwrite, kept in the open unit's step (see above).
    void KeepCells(std::vector<GridRect> rects, bool withTexts);
    void KeepAlignments(const Axis& axis, int first, int last);
    void KeepAttributes(const TableAttributes& before);
    void KeepInserted(const Axis& axis, int first, int count);
    void KeepRemoved(const Axis& axis, int first, int count);
    void KeepMove(const Axis& axis, int from, int to);
    void KeepOrder(const RowOrder& order);
    // Rows (columns) from `first` as they are, to be removed.
    LinesChange CopyLines(const Axis& axis, int first, int count) const;
    // The whole document as it is, to be replaced.
    DocumentChange CopyDocument() const;

    // Swaps what a change holds with the document and tells what changed.
    void Swap(TableChange& change);
    void Swap(CellsChange& change);
    void Swap(LinesChange& change);
    void Swap(MoveChange& change);
    void Swap(OrderChange& change);
    // Puts the rows in `order` and tells the rows' cells and alignments as changed.
    void Reorder(const RowOrder& order);
    void Swap(AlignmentsChange& change);
    void Swap(AttributesChange& change);
    void Swap(std::unique_ptr<DocumentChange>& change);
    void Swap(DocumentChange& change);
    // Swaps every change of a step, in the order given, as one unit of the step's name.
    template <typename Iterator>
    void SwapStep(const std::string& name, Iterator first, Iterator last);
    GridRect ReadSelection() const;

    TableDocument doc_;
    std::vector<TableListener*> listeners_;
    int unitDepth_ = 0;
    UndoHistory history_;
    UndoStep unit_; // the step the open unit is making
    std::function<GridRect()> readSelection_;
};

// One unit of change for the scope that holds it.
class EditUnit {
public:
    EditUnit(TableEditor& editor, std::string_view name) : editor_(editor) {
        editor_.BeginUnit(name);
    }
    ~EditUnit() { editor_.EndUnit(); }
    EditUnit(const EditUnit&) = delete;
    EditUnit& operator=(const EditUnit&) = delete;

private:
    TableEditor& editor_;
};

} // namespace cq
