#pragma once

// What the editor's two files, its edits (TableEditor.cpp) and its history
// (TableEditorHistory.cpp), both use; no other file includes this.

#include "model/Axis.h"
#include "model/RowColumnOperations.h"
#include "model/TableEditor.h"

namespace cq {

template <typename Call> void TableEditor::Tell(Call call) {
    for (TableListener* listener : listeners_) {
        call(*listener);
    }
}

// Rows or columns: the axis and the model's operations along it, so that each change of the
// editor is written once for both.
struct TableEditor::Line {
    const Axis& axis;
    void (*appendUpTo)(TableDocument&, int);
    std::optional<Inserted> (*insert)(TableDocument&, int, int);
    bool (*canDeleteLast)(const TableDocument&);
    std::optional<Deleted> (*deleteLast)(TableDocument&, const GridRect&);
    bool (*canDelete)(const TableDocument&, const GridRect&);
    std::optional<Deleted> (*deleteRange)(TableDocument&, const GridRect&);
    bool (*canMove)(const TableDocument&, int, int);
    bool (*move)(TableDocument&, int, int);
    std::optional<LineMove> (*shift)(const TableDocument&, int, int, int);
};

inline constexpr TableEditor::Line kRowLine{
    .axis = kRowAxis,
    .appendUpTo = AppendRowsUpTo,
    .insert = InsertRows,
    .canDeleteLast = CanDeleteLastRow,
    .deleteLast = DeleteLastRow,
    .canDelete = CanDeleteRows,
    .deleteRange = DeleteRows,
    .canMove = CanMoveRow,
    .move = MoveRow,
    .shift = RowShift,
};

inline constexpr TableEditor::Line kColumnLine{
    .axis = kColumnAxis,
    .appendUpTo = AppendColumnsUpTo,
    .insert = InsertColumns,
    .canDeleteLast = CanDeleteLastColumn,
    .deleteLast = DeleteLastColumn,
    .canDelete = CanDeleteColumns,
    .deleteRange = DeleteColumns,
    .canMove = CanMoveColumn,
    .move = MoveColumn,
    .shift = ColumnShift,
};

inline const TableEditor::Line& LineOf(bool byColumn) {
    return byColumn ? kColumnLine : kRowLine;
}

} // namespace cq
