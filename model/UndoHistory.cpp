/*
 * Holds the undo and redo steps within a memory budget and numbers the document states they lead
 * to. Push puts a step on the undo side, and Undone and Redone carry the newest step across
 * through Move, which measures it again; both ways end in Trim. The running total bytes_ is the
 * sum of the sizes stored with the steps on both sides, so a step that leaves a side has to take
 * its stored size with it.
 */
#include "model/UndoHistory.h"

#include <algorithm>
#include <utility>

namespace cq {

namespace {

std::size_t TextBytes(const TableAttributes& a) {
    return a.caption.capacity() + a.summary.capacity() + a.width.capacity();
}

std::size_t Bytes(const TableChange& change) {
    const std::size_t own = std::visit(
        [](const auto& c) -> std::size_t {
            using Change = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Change, CellsChange>) {
                return c.before.Bytes();
            } else if constexpr (std::is_same_v<Change, LinesChange>) {
                return (c.cells ? c.cells->Bytes() : 0) +
                       (c.alignments.capacity() + c.sources.capacity()) * sizeof(std::int32_t);
            } else if constexpr (std::is_same_v<Change, OrderChange>) {
                return c.order.rows.capacity() * sizeof(int);
            } else if constexpr (std::is_same_v<Change, AlignmentsChange>) {
                return c.before.capacity() * sizeof(std::int32_t);
            } else if constexpr (std::is_same_v<Change, AttributesChange>) {
                return TextBytes(c.before);
            } else if constexpr (std::is_same_v<Change, std::unique_ptr<DocumentChange>>) {
                // The variant holds only a pointer here, so the document's own size is added to
                // its contents. The pointer is followed without a check and must not be null.
                return sizeof(DocumentChange) + c->cells.Bytes() +
                       (c->columnAlignments.capacity() + c->rowAlignments.capacity() +
                        c->columnSources.capacity() + c->rowSources.capacity()) *
                           sizeof(std::int32_t) +
                       TextBytes(c->attributes) + c->coveredCellText.capacity();
            } else {
                // A MoveChange owns nothing outside the variant, whose size is added below.
                return 0;
            }
        },
        change);
    return sizeof(TableChange) + own;
}

} // namespace

std::size_t UndoStep::Bytes() const {
    std::size_t bytes = sizeof(UndoStep) + name.capacity();
    for (const TableChange& change : changes) {
        // Qualified because the member Bytes would otherwise hide the free function.
        bytes += cq::Bytes(change);
    }
    return bytes;
}

void UndoHistory::Push(UndoStep step) {
    for (const Kept& dropped : redo_) {
        bytes_ -= dropped.bytes;
    }
    redo_.clear();
    // The size and replacesTable are worked out while the step is still whole, as std::move(step)
    // below empties it.
    const std::size_t bytes = step.Bytes();
    const bool replacesTable = std::ranges::any_of(step.changes, [](const TableChange& change) {
        return std::holds_alternative<std::unique_ptr<DocumentChange>>(change);
    });
    // Numbers only go up, so one cut off with the redo steps cannot return: saved in state 5,
    // undone to 4, the next step gets 6 and not 5.
    undo_.push_back(Kept{std::move(step), bytes, ++lastState_,
                         replacesTable ? std::optional(savedState_) : std::nullopt});
    bytes_ += bytes;
    Trim();
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    dropped_ = 0;
    // A fresh number rather than a restart at 1, so that no number given out before the clear
    // matches the new base.
    baseState_ = ++lastState_;
    savedState_ = baseState_;
}

bool UndoHistory::Keeps(std::uint64_t state) const {
    const auto leadsThere = [state](const Kept& kept) { return kept.state == state; };
    return std::ranges::any_of(undo_, leadsThere) || std::ranges::any_of(redo_, leadsThere);
}

std::string_view UndoHistory::UndoName() const {
    return undo_.empty() ? std::string_view() : undo_.back().step.name;
}

std::string_view UndoHistory::RedoName() const {
    return redo_.empty() ? std::string_view() : redo_.back().step.name;
}

// A swapped step holds the other side's images now, so its size is counted afresh.
void UndoHistory::Move(std::deque<Kept>& from, std::deque<Kept>& to) {
    Kept kept = std::move(from.back());
    from.pop_back();
    bytes_ -= kept.bytes;
    kept.bytes = kept.step.Bytes();
    bytes_ += kept.bytes;
    // Say table A was saved in state 3 and step 4 opened B, then marked saved: savedState_ is 4
    // and the step holds 3. Undoing swaps them, so state 3 is again at the save point; redoing
    // swaps them back.
    if (kept.otherSaved) {
        std::swap(savedState_, *kept.otherSaved);
    }
    to.push_back(std::move(kept));
    Trim();
}

void UndoHistory::Undone() {
    Move(undo_, redo_);
}

void UndoHistory::Redone() {
    Move(redo_, undo_);
}

// The oldest steps that can be taken back go first; the newest step on either side stays.
void UndoHistory::Trim() {
    // Redo steps are not dropped here, and a lone step stays even when it is larger than the whole
    // budget.
    while (bytes_ > limits_.bytes && !undo_.empty() && undo_.size() + redo_.size() > 1) {
        bytes_ -= undo_.front().bytes;
        // With steps to states 2, 3 and 4, dropping the first makes 2 the base, which is what
        // State gives once 4 and 3 are undone.
        baseState_ = undo_.front().state;
        undo_.pop_front();
        ++dropped_;
    }
}

} // namespace cq
