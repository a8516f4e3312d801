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

void TableEditor::ReplaceTable(TableDocument table) {
    ExpectUnit();
    Tell([](TableListener& l) { l.AboutToReset(); });
    doc_ = std::move(table);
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
    cq::InsertRows,
    CanDeleteLastRow,
    cq::DeleteLastRow,
    CanDeleteRows,
    cq::DeleteRows,
    &GridRect::Top,
    &GridRect::Bottom,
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
    cq::InsertColumns,
    CanDeleteLastColumn,
    cq::DeleteLastColumn,
    CanDeleteColumns,
    cq::DeleteColumns,
    &GridRect::Left,
    &GridRect::Right,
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

void TableEditor::TellIfCountsChanged(const HeadFootCounts& before) {
    if (before != HeadFootCounts{doc_.FHeaderLines, doc_.FFooterLines}) {
        Tell([](TableListener& l) { l.TableAttributesChanged(); });
    }
}

std::optional<Inserted> TableEditor::Insert(const Line& line, int at, int count) {
    ExpectUnit();
    if (at < 1 || at > line.count(doc_) || count < 1) {
        return std::nullopt;
    }
    const HeadFootCounts counts{doc_.FHeaderLines, doc_.FFooterLines};
    Tell(line.aboutToInsert, at, at + count - 1);
    std::optional<Inserted> inserted = line.insert(doc_, at, count);
    Tell(line.inserted, at, at + count - 1);
    if (inserted->widened) {
        Tell([&](TableListener& l) { l.CellsChanged(*inserted->widened); });
    }
    TellIfCountsChanged(counts);
    return inserted;
}

// Rows (columns) first to last go, at the end or anywhere; a row delete can lower the header
// and footer counts. The caller has made sure that the delete is allowed.
std::optional<Deleted> TableEditor::Delete(const Line& line,
                                           std::optional<Deleted> (*remove)(TableDocument&,
                                                                            const GridRect&),
                                           int first, int last, const GridRect& selection) {
    const HeadFootCounts counts{doc_.FHeaderLines, doc_.FFooterLines};
    Tell(line.aboutToRemove, first, last);
    std::optional<Deleted> deleted = remove(doc_, selection);
    Tell(line.removed, first, last);
    if (deleted->shrunk) {
        Tell([&](TableListener& l) { l.CellsChanged(*deleted->shrunk); });
    }
    TellIfCountsChanged(counts);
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

void TableEditor::AppendUpTo(const Line& line, int count) {
    const int first = line.count(doc_);
    if (first >= count) {
        return;
    }
    Tell(line.aboutToInsert, first, count - 1);
    while (line.count(doc_) < count) {
        line.append(doc_);
    }
    Tell(line.inserted, first, count - 1);
}

void TableEditor::PasteCells(const PastePlan& plan, const PastedCells& pasted) {
    ExpectUnit();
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
    std::optional<GridRect> changed = cq::ClearCellTexts(doc_, selection);
    if (changed) {
        Tell([&](TableListener& l) { l.CellsChanged(*changed); });
    }
    return changed;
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
