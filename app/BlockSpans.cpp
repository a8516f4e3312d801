#include "app/BlockSpans.h"

#include "model/Axis.h"
#include "model/CellMerge.h"

#include <QTableView>

#include <algorithm>
#include <utility>

namespace cq {

namespace {

// The view finds a span to take away by a pass over all its spans, so taking many one by one
// costs their number times all; past this many, clearing the spans and setting the rest again
// is cheaper.
constexpr std::size_t kOneByOneLimit = 64;

bool Meet(const GridRect& a, const GridRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool ByCorner(const GridRect& a, const GridRect& b) {
    return std::pair{a.top, a.left} < std::pair{b.top, b.left};
}

void SetSpan(QTableView& view, const GridRect& block) {
    view.setSpan(block.top - 1, block.left - 1, block.bottom - block.top + 1,
                 block.right - block.left + 1);
}

} // namespace

BlockSpans::BlockSpans(TableEditor& editor, QTableView& view) : editor_(editor), view_(view) {
    editor_.AddListener(*this);
}

BlockSpans::~BlockSpans() {
    editor_.RemoveListener(*this);
}

void BlockSpans::SetShown(bool shown) {
    if (shown != shown_) {
        shown_ = shown;
        SetAll();
    }
}

GridRect BlockSpans::Widen(GridRect cells) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (const GridRect& s : spans_) {
            if (Meet(s, cells) && Enclosing(s, cells) != cells) {
                cells = Enclosing(s, cells);
                grown = true;
            }
        }
    }
    return cells;
}

GridRect BlockSpans::Band(const Axis& axis, int first, int last) const {
    GridRect band{1, 1, Document().DataColCount(), Document().DataRowCount()};
    band.*axis.first = std::max(first, 1);
    band.*axis.last = std::min(last, axis.DataCount(Document()));
    return band;
}

// Spans holding both the row before `first` and row `first` would grow over the new rows.
void BlockSpans::BeforeInsert(const Axis& axis, int first) {
    TakeAway([&](const GridRect& s) { return s.*axis.first < first && s.*axis.last >= first; });
}

// The view has moved the spans from `first` on, as the blocks there have moved.
void BlockSpans::AfterInsert(const Axis& axis, int first, int last) {
    const int count = last - first + 1;
    for (GridRect& s : spans_) {
        if (s.*axis.first >= first) {
            s.*axis.first += count;
            s.*axis.last += count;
        }
    }
    MovePending(axis, first, last, true);
    Follow(Band(axis, first - 1, last + 1));
}

void BlockSpans::BeforeRemove(const Axis& axis, int first, int last) {
    TakeAway([&](const GridRect& s) { return s.*axis.first <= last && s.*axis.last >= first; });
}

// A block that lost some of its rows now holds row `first - 1` or row `first`.
void BlockSpans::AfterRemove(const Axis& axis, int first, int last) {
    const int count = last - first + 1;
    for (GridRect& s : spans_) {
        if (s.*axis.first > last) {
            s.*axis.first -= count;
            s.*axis.last -= count;
        }
    }
    MovePending(axis, first, last, false);
    Follow(Band(axis, first - 1, first));
}

void BlockSpans::MovePending(const Axis& axis, int first, int last, bool inserted) {
    if (!pending_) {
        return;
    }
    const int count = last - first + 1;
    for (int GridRect::*bound : {axis.first, axis.last}) {
        int& b = *pending_.*bound;
        if (inserted) {
            b += b >= first ? count : 0;
        } else {
            b = b > last ? b - count : std::min(b, first);
        }
    }
}

void BlockSpans::UnitBegun(std::string_view) {
    inUnit_ = true;
}

void BlockSpans::UnitEnded() {
    inUnit_ = false;
    if (const std::optional<GridRect> area = std::exchange(pending_, std::nullopt)) {
        FollowNow(GridRect{std::max(area->left, 1), std::max(area->top, 1),
                           std::min(area->right, Document().DataColCount()),
                           std::min(area->bottom, Document().DataRowCount())});
    }
}

void BlockSpans::RowsAboutToBeInserted(int first, int) {
    BeforeInsert(kRowAxis, first);
}

void BlockSpans::RowsInserted(int first, int last) {
    AfterInsert(kRowAxis, first, last);
}

void BlockSpans::RowsAboutToBeRemoved(int first, int last) {
    BeforeRemove(kRowAxis, first, last);
}

void BlockSpans::RowsRemoved(int first, int last) {
    AfterRemove(kRowAxis, first, last);
}

void BlockSpans::ColumnsAboutToBeInserted(int first, int) {
    BeforeInsert(kColumnAxis, first);
}

void BlockSpans::ColumnsInserted(int first, int last) {
    AfterInsert(kColumnAxis, first, last);
}

void BlockSpans::ColumnsAboutToBeRemoved(int first, int last) {
    BeforeRemove(kColumnAxis, first, last);
}

void BlockSpans::ColumnsRemoved(int first, int last) {
    AfterRemove(kColumnAxis, first, last);
}

// The view leaves its spans where they were; the blocks that moved lie between the two rows.
void BlockSpans::RowMoved(int from, int to) {
    Follow(Band(kRowAxis, std::min(from, to), std::max(from, to)));
}

void BlockSpans::ColumnMoved(int from, int to) {
    Follow(Band(kColumnAxis, std::min(from, to), std::max(from, to)));
}

void BlockSpans::CellsChanged(const GridRect& cells) {
    Follow(cells);
}

void BlockSpans::Reset() {
    SetAll();
}

void BlockSpans::Follow(const GridRect& area) {
    if (!shown_ || area.left > area.right || area.top > area.bottom) {
        return;
    }
    if (inUnit_) {
        Include(pending_, area.left, area.top);
        Include(pending_, area.right, area.bottom);
        return;
    }
    FollowNow(area);
}

// The blocks meeting `area` reach no further than `reach`; a span there that the document no
// longer holds goes, and each block that has no span yet gets one.
void BlockSpans::FollowNow(const GridRect& area) {
    if (area.left > area.right || area.top > area.bottom) {
        return;
    }
    std::vector<GridRect> blocks = BlocksMeeting(Document().grid, area);
    std::erase_if(blocks, [](const GridRect& b) { return b.IsSingleCell(); });
    GridRect reach = area;
    for (const GridRect& b : blocks) {
        reach = Enclosing(reach, b);
    }
    std::vector<GridRect> kept;
    TakeAway([&](const GridRect& s) {
        if (!Meet(s, reach)) {
            return false;
        }
        if (DocumentHolds(s)) {
            kept.push_back(s);
            return false;
        }
        return true;
    });
    std::sort(kept.begin(), kept.end(), ByCorner);
    for (const GridRect& b : blocks) {
        const auto at = std::lower_bound(kept.begin(), kept.end(), b, ByCorner);
        if (at == kept.end() || *at != b) {
            Set(b);
        }
    }
}

bool BlockSpans::DocumentHolds(const GridRect& span) const {
    if (span.right > Document().DataColCount() || span.bottom > Document().DataRowCount()) {
        return false;
    }
    const CellRecord& a = Document().grid.Record(span.left, span.top);
    return a.merge == MergeRole::origin && a.span.cols == span.right - span.left + 1 &&
           a.span.rows == span.bottom - span.top + 1;
}

// Takes the spans that `stale` picks out of the view; `stale` sees each span once, in order.
template <typename Stale> void BlockSpans::TakeAway(Stale stale) {
    std::vector<GridRect> gone;
    std::erase_if(spans_, [&](const GridRect& s) {
        const bool goes = stale(s);
        if (goes) {
            gone.push_back(s);
        }
        return goes;
    });
    if (gone.size() > kOneByOneLimit) {
        view_.clearSpans();
        for (const GridRect& s : spans_) {
            SetSpan(view_, s);
        }
        return;
    }
    for (const GridRect& s : gone) {
        view_.setSpan(s.top - 1, s.left - 1, 1, 1);
    }
}

void BlockSpans::Set(const GridRect& block) {
    SetSpan(view_, block);
    spans_.push_back(block);
}

void BlockSpans::SetAll() {
    view_.clearSpans();
    spans_.clear();
    Follow(GridRect{1, 1, Document().DataColCount(), Document().DataRowCount()});
}

} // namespace cq
