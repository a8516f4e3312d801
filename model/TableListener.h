#pragma once

#include "model/GridRect.h"

#include <string_view>

namespace cq {

// Hears from a TableEditor about every change to its document, the way a view hears from its
// model. Rows and columns are grid indexes (the data rows and columns count from 1); a range
// first..last is inclusive and may hold several rows or columns. An "about to" call comes before
// the document changes and sees it as it was; its partner comes after and sees it changed.
// Every change is told between UnitBegun and UnitEnded; the reset pair of a new table comes
// outside any unit, that of a table replaced by one read from a file inside its unit. Each method
// does nothing unless overridden, so a listener takes only the calls it needs.
class TableListener {
public:
    virtual ~TableListener() = default;

    // The outermost unit of change, one user command, begins and ends. `name` is the word that
    // names the command to the user ("連結", "行追加", ...); an undo or a redo is told as a unit
    // named after the step it takes back or makes again.
    virtual void UnitBegun(std::string_view /*name*/) {}
    virtual void UnitEnded() {}

    virtual void RowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void RowsInserted(int /*first*/, int /*last*/) {}
    virtual void RowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved(int /*first*/, int /*last*/) {}
    virtual void ColumnsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void ColumnsInserted(int /*first*/, int /*last*/) {}
    virtual void ColumnsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void ColumnsRemoved(int /*first*/, int /*last*/) {}

    // The row (column) at `from` ends up at `to`; those between shift by one towards `from`.
    virtual void RowAboutToBeMoved(int /*from*/, int /*to*/) {}
    virtual void RowMoved(int /*from*/, int /*to*/) {}
    virtual void ColumnAboutToBeMoved(int /*from*/, int /*to*/) {}
    virtual void ColumnMoved(int /*from*/, int /*to*/) {}

    // The texts or records of these cells changed.
    virtual void CellsChanged(const GridRect& /*cells*/) {}
    // Entries first..last of rowAlignments (columnAlignments) changed.
    virtual void RowAlignmentsChanged(int /*first*/, int /*last*/) {}
    virtual void ColumnAlignmentsChanged(int /*first*/, int /*last*/) {}
    // One or more of the table-wide fields (TableAttributes) changed.
    virtual void TableAttributesChanged() {}

    // The whole document is about to be replaced, and has been.
    virtual void AboutToReset() {}
    virtual void Reset() {}

    // The steps that undo and redo would take changed (TableEditor::History): after a unit that
    // made a step, after an undo or a redo, and when a new table starts the history afresh.
    virtual void HistoryChanged() {}

    // The document became modified (it differs from the state it was created, opened or last
    // saved in) or unmodified again (TableEditor::Modified): told after the unit, undo, redo,
    // new table or save that changed it, after HistoryChanged.
    virtual void ModifiedChanged(bool /*modified*/) {}
};

} // namespace cq
