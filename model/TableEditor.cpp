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

void TableEditor::BeginUnit(std::string_view name) {
    if (unitDepth_++ == 0) {
        Tell([&](TableListener& l) { l.UnitBegun(name); });
    }
}

void TableEditor::EndUnit() {
    assert(InUnit());
    if (--unitDepth_ == 0) {
        Tell([](TableListener& l) { l.UnitEnded(); });
    }
}

void TableEditor::NewTable(const TableStart& start) {
    assert(!InUnit() && "a new table replaces the document and is no unit of change");
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = TableDocument{};
    static_cast<TableAttributes&>(doc_) = start.attributes;
    doc_.FConnectionText = start.connectionText;
    doc_.SGTable.Reset(start.columns + 1, start.rows + 1);
    InitTableModel(doc_);
    Tell([](TableListener& l) { l.Reset(); });
}

bool TableEditor::SetCellText(int c, int r, std::string text) {
    ExpectUnit();
    if (doc_.SGTable.Objects(c, r).SpanKind == skCovered) {
        return false;
    }
    doc_.SGTable.SetCells(c, r, std::move(text));
    Tell([&](TableListener& l) { l.CellsChanged(GridRect{c, r, c, r}); });
    return true;
}

bool TableEditor::JoinCells(const GridRect& selection) {
    ExpectUnit();
    if (!cq::JoinCells(doc_, selection)) {
        return false;
    }
    Tell([&](TableListener& l) { l.CellsChanged(selection); });
    return true;
}

std::optional<Unjoined> TableEditor::UnjoinCells(const GridRect& selection) {
    ExpectUnit();
    std::optional<Unjoined> unjoined = cq::UnjoinCells(doc_, selection);
    if (unjoined) {
        Tell([&](TableListener& l) { l.CellsChanged(unjoined->block); });
    }
    return unjoined;
}

std::optional<GridRect> TableEditor::UnjoinAllCells() {
    ExpectUnit();
    std::optional<GridRect> changed = cq::UnjoinAllCells(doc_);
    if (changed) {
        Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    }
    return changed;
}

// Rows or columns: the operations and the calls that tell of them, so that each change is
// written once for both.
struct TableEditor::Line {
    int (*count)(const TableDocument&);
    int (*append)(TableDocument&);
    bool (*canDeleteLast)(const TableDocument&);
    std::optional<Deleted> (*deleteLast)(TableDocument&, const GridRect&);
    bool (*canMove)(const TableDocument&, int, int);
    bool (*move)(TableDocument&, int, int);
    void (TableListener::*aboutToInsert)(int, int);
    void (TableListener::*inserted)(int, int);
    void (TableListener::*aboutToRemove)(int, int);
    void (TableListener::*removed)(int, int);
    void (TableListener::*aboutToMove)(int, int);
    void (TableListener::*moved)(int, int);
};

namespace {

using Line = TableEditor::Line;

constexpr Line kRows{
    [](const TableDocument& d) { return d.SGTable.RowCount(); },
    cq::AppendRow,
    CanDeleteLastRow,
    cq::DeleteLastRow,
    CanMoveRow,
    cq::MoveRow,
    &TableListener::RowsAboutToBeInserted,
    &TableListener::RowsInserted,
    &TableListener::RowsAboutToBeRemoved,
    &TableListener::RowsRemoved,
    &TableListener::RowAboutToBeMoved,
    &TableListener::RowMoved,
};

constexpr Line kColumns{
    [](const TableDocument& d) { return d.SGTable.ColCount(); },
    cq::AppendColumn,
    CanDeleteLastColumn,
    cq::DeleteLastColumn,
    CanMoveColumn,
    cq::MoveColumn,
    &TableListener::ColumnsAboutToBeInserted,
    &TableListener::ColumnsInserted,
    &TableListener::ColumnsAboutToBeRemoved,
    &TableListener::ColumnsRemoved,
    &TableListener::ColumnAboutToBeMoved,
    &TableListener::ColumnMoved,
};

} // namespace

void TableEditor::Tell(void (TableListener::*call)(int, int), int a, int b) {
    Tell([&](TableListener& l) { (l.*call)(a, b); });
}

int TableEditor::Append(const Line& line) {
    ExpectUnit();
    const int added = line.count(doc_);
    Tell(line.aboutToInsert, added, added);
    line.append(doc_);
    Tell(line.inserted, added, added);
    return added;
}

// A row delete can lower the header and footer counts.
std::optional<Deleted> TableEditor::DeleteLast(const Line& line, const GridRect& selection) {
    ExpectUnit();
    if (!line.canDeleteLast(doc_)) {
        return std::nullopt;
    }
    const int last = line.count(doc_) - 1;
    const HeadFootCounts counts{doc_.FHeaderLines, doc_.FFooterLines};
    Tell(line.aboutToRemove, last, last);
    std::optional<Deleted> deleted = line.deleteLast(doc_, selection);
    Tell(line.removed, last, last);
    if (deleted->shrunk) {
        Tell([&](TableListener& l) { l.CellsChanged(*deleted->shrunk); });
    }
    if (counts != HeadFootCounts{doc_.FHeaderLines, doc_.FFooterLines}) {
        Tell([](TableListener& l) { l.TableAttributesChanged(); });
    }
    return deleted;
}

bool TableEditor::Move(const Line& line, int from, int to) {
    ExpectUnit();
    if (from == to || !line.canMove(doc_, from, to)) {
        return false;
    }
    Tell(line.aboutToMove, from, to);
    line.move(doc_, from, to);
    Tell(line.moved, from, to);
    return true;
}

int TableEditor::AppendRow() {
    return Append(kRows);
}

int TableEditor::AppendColumn() {
    return Append(kColumns);
}

std::optional<Deleted> TableEditor::DeleteLastRow(const GridRect& selection) {
    return DeleteLast(kRows, selection);
}

std::optional<Deleted> TableEditor::DeleteLastColumn(const GridRect& selection) {
    return DeleteLast(kColumns, selection);
}

bool TableEditor::MoveRow(int from, int to) {
    return Move(kRows, from, to);
}

bool TableEditor::MoveColumn(int from, int to) {
    return Move(kColumns, from, to);
}

void TableEditor::StoreCellTransfer(const GridRect& cells, const CellTransfer& values) {
    ExpectUnit();
    cq::StoreCellTransfer(doc_, cells, values);
    Tell([&](TableListener& l) { l.CellsChanged(cells); });
}

void TableEditor::StoreRowAlignments(int first, int last, AlignPair pair) {
    ExpectUnit();
    StoreAlignRange(doc_.FRowAttrs, first, last, pair);
    Tell([&](TableListener& l) { l.RowAlignmentsChanged(first, last); });
}

void TableEditor::StoreColumnAlignments(int first, int last, AlignPair pair) {
    ExpectUnit();
    StoreAlignRange(doc_.FColAttrs, first, last, pair);
    Tell([&](TableListener& l) { l.ColumnAlignmentsChanged(first, last); });
}

void TableEditor::SetTableAttributes(const TableAttributes& attributes) {
    ExpectUnit();
    static_cast<TableAttributes&>(doc_) = attributes;
    Tell([](TableListener& l) { l.TableAttributesChanged(); });
}

} // namespace cq
