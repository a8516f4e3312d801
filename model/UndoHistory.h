#pragma once

#include "model/CellsImage.h"
#include "model/GridRect.h"
#include "model/RowSort.h"
#include "model/TableAttributes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cq {

// The changes one command makes, each kept as what it overwrote: taking a change back and making
// it again are the same swap of what it holds with what the document holds, so a change taken
// back holds what making it again needs, and the other way round.

// Records, and texts where they changed, of some rectangles of cells.
struct CellsChange {
    CellsImage before;
};

// `count` whole rows (columns) from `first`. While `cells` is empty they are in the table (the
// command inserted them, and taking that back removes them); otherwise they are not, and
// `cells`, `alignments` and `sources` hold them (the command removed them).
struct LinesChange {
    bool byColumn;
    int first;
    int count;
    std::optional<CellsImage> cells;
    std::vector<std::int32_t> alignments;
    std::vector<std::int32_t> sources;
};

// A row (column) moved from `from` to `to`.
struct MoveChange {
    bool byColumn;
    int from;
    int to;
};

// Rows put in another order (a sort): `order` takes them back.
struct OrderChange {
    RowOrder order;
};

// Alignment entries of rows (columns) from `first`.
struct AlignmentsChange {
    bool byColumn;
    int first;
    std::vector<std::int32_t> before;
};

struct AttributesChange {
    TableAttributes before;
};

// The whole document, replaced by another: its grid's counts, every data cell, both alignment
// lists and both source lists, the table-wide fields and the connection text.
struct DocumentChange {
    int colCount;
    int rowCount;
    CellsImage cells;
    std::vector<std::int32_t> columnAlignments;
    std::vector<std::int32_t> rowAlignments;
    std::vector<std::int32_t> columnSources;
    std::vector<std::int32_t> rowSources;
    TableAttributes attributes;
    std::string coveredCellText;
};

// Every change takes the room of the largest kind, so the rare and large whole document is kept
// apart.
using TableChange =
    std::variant<CellsChange, LinesChange, MoveChange, OrderChange, AlignmentsChange,
                 AttributesChange, std::unique_ptr<DocumentChange>>;

// One command as one step: its name ("連結", ...), the selection it started from and the one it
// left, and its changes in the order they were made.
struct UndoStep {
    std::string name;
    GridRect selectionBefore;
    GridRect selectionAfter;
    std::vector<TableChange> changes;

    // The memory the step holds, the step itself included.
    std::size_t Bytes() const;
};

// How much history is kept: the oldest steps go once the steps hold more than `bytes` together,
// however many they are. The newest step always stays.
struct UndoLimits {
    std::size_t bytes = std::size_t{64} << 20;
};

// The steps that can be taken back, newest last, and those taken back that can be made again.
//
// The save point: the state of the document that was last created, opened or saved. A step that
// replaced the whole table (opened another) keeps the save point of the table it replaced, and
// taking it back or making it again swaps the two, so that each table finds its own. Each state
// the history can reach is known by the newest step that led to it (the state below the oldest
// kept step by the last step dropped under it), so undoing and redoing back to the save point
// finds it again, while a state that a new step has cut off, or that dropped steps have made
// unreachable, never is.
class UndoHistory {
public:
    explicit UndoHistory(UndoLimits limits = {}) : limits_(limits) {}

    // A new step; the steps that could be made again are dropped.
    void Push(UndoStep step);
    // No steps; the save point is the state the document is in.
    void Clear();

    // The state the document is in becomes the save point.
    void MarkSaved() { savedState_ = State(); }
    // No state is the save point: the document differs from every saved one (a table recovered
    // from a copy that was never saved).
    void ForgetSavePoint() { savedState_ = kNoState; }
    bool AtSavePoint() const { return State() == savedState_; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step an undo (a redo) would take; empty when there is none.
    std::string_view UndoName() const;
    std::string_view RedoName() const;

    // The step an undo (a redo) takes; the caller swaps its changes, then calls Undone (Redone)
    // to move it to the other side.
    UndoStep& NextUndo() { return undo_.back().step; }
    UndoStep& NextRedo() { return redo_.back().step; }
    void Undone();
    void Redone();

    // The number of the state the document is in (see the save point), and of the state the next
    // redo leads to (0 when there is none); every state a step leads to has a number of its own.
    std::uint64_t State() const { return undo_.empty() ? baseState_ : undo_.back().state; }
    std::uint64_t RedoState() const { return redo_.empty() ? kNoState : redo_.back().state; }
    // Whether a step that leads to `state` is kept, to be taken back or made again.
    bool Keeps(std::uint64_t state) const;

    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // The memory every step holds together.
    std::size_t Bytes() const { return bytes_; }
    // The most memory the steps may hold together.
    std::size_t BudgetBytes() const { return limits_.bytes; }
    // How many of the oldest steps went beyond the limits since the history began (Clear).
    std::size_t DroppedCount() const { return dropped_; }

private:
    struct Kept {
        UndoStep step;
        std::size_t bytes;
        std::uint64_t state; // the state the step leads to
        // For a step that replaced the whole table: the save point of the table on the other
        // side of it.
        std::optional<std::uint64_t> otherSaved;
    };

    static constexpr std::uint64_t kNoState = 0;

    void Move(std::deque<Kept>& from, std::deque<Kept>& to);
    void Trim();

    UndoLimits limits_;
    // Dropped from the front as they grow old, however many there are.
    std::deque<Kept> undo_;
    std::deque<Kept> redo_;
    std::size_t bytes_ = 0;
    std::size_t dropped_ = 0;
    std::uint64_t lastState_ = 1; // the newest state given out
    std::uint64_t baseState_ = 1; // the state below the oldest step kept
    std::uint64_t savedState_ = 1;
};

} // namespace cq
