#pragma once

#include "model/GridRect.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"

#include <optional>
#include <vector>

class QTableView;

namespace cq {

struct Axis;

// Draws each merged block of the editor's document as one cell of the grid view, spanning the
// block's rows and columns, while the blocks are shown. A block of one cell is no span.
//
// It follows every change the editor tells of over the cells that the change names: there the
// view's spans are compared with the document's blocks, and only the spans that differ are
// taken away or set. The view moves the spans that lie beyond inserted or removed rows and
// columns by itself; spans that those rows or columns cut through are taken away before the
// change and set again after it. Only a new table, and showing the blocks, set every span.
// Inside a unit of change the cells named are gathered and compared once the unit has ended:
// an undo passes through tables whose rows have gone before the blocks they widened are
// narrowed again, which no block can be read from.
class BlockSpans final : public TableListener {
public:
    // Listens from now on; it must hear of each change after the view's model has.
    BlockSpans(TableEditor& editor, QTableView& view);
    ~BlockSpans() override;
    BlockSpans(const BlockSpans&) = delete;
    BlockSpans& operator=(const BlockSpans&) = delete;

    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // The smallest rectangle holding `cells` that no drawn span crosses.
    GridRect Widen(GridRect cells) const;

    void UnitBegun(std::string_view name) override;
    void UnitEnded() override;
    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted(int first, int last) override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void ColumnsAboutToBeInserted(int first, int last) override;
    void ColumnsInserted(int first, int last) override;
    void ColumnsAboutToBeRemoved(int first, int last) override;
    void ColumnsRemoved(int first, int last) override;
    void RowMoved(int from, int to) override;
    void ColumnMoved(int from, int to) override;
    void CellsChanged(const GridRect& cells) override;
    void Reset() override;

private:
    const TableDocument& Document() const { return editor_.Document(); }
    // Whole rows (columns) first to last of the table as it is, cut to its data cells.
    GridRect Band(const Axis& axis, int first, int last) const;
    void BeforeInsert(const Axis& axis, int first);
    void AfterInsert(const Axis& axis, int first, int last);
    void BeforeRemove(const Axis& axis, int first, int last);
    void AfterRemove(const Axis& axis, int first, int last);
    void Follow(const GridRect& area);
    void FollowNow(const GridRect& area);
    // The area gathered so far moves with the rows (columns) inserted or removed.
    void MovePending(const Axis& axis, int first, int last, bool inserted);
    bool DocumentHolds(const GridRect& span) const;
    template <typename Stale> void TakeAway(Stale stale);
    void Set(const GridRect& block);
    void SetAll();

    TableEditor& editor_;
    QTableView& view_;
    bool shown_ = false;
    bool inUnit_ = false;
    std::optional<GridRect> pending_; // cells to follow when the unit ends
    std::vector<GridRect> spans_;     // the spans the view holds, in grid coordinates
};

} // namespace cq
