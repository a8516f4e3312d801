#pragma once

#include "import/CellMarkupCheck.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"

#include <QAbstractTableModel>

namespace cq {

// The grid's view of the editor's document: model index (r - 1, c - 1) is grid cell (c, r).
// Texts are converted on demand; no item exists per cell. A text of more than a few thousand
// characters is drawn by its beginning and an ellipsis, so that no cell's drawing lays out a
// text of any length; editing takes the whole text. As the editor's listener it passes
// each change on as the ranged notification of the rows, columns or cells it names; only a new
// table is a whole reset. Text typed into a cell goes back through the editor.
//
// With the format shown, every cell that the markup writes (a plain cell or an origin) also
// carries the look a browser gives it: header cells bold on a tint, texts aligned as the browser
// aligns them: by the column alignments too while they are applied (the HTML5 form writes them
// on the cells). Covered cells keep the plain look.
//
// For assistive technology the rows and columns are named by their numbers, and a cell's
// description says whether it is a header cell and which block it belongs to.
//
// It keeps which written cells hold text that is not well-formed markup (CellMarkupFaults),
// given for each cell as kMarkupFaultRole, which the grid marks with the format shown.
class GridModel final : public QAbstractTableModel, public TableListener {
    Q_OBJECT
public:
    // True for a cell whose text is not well-formed markup.
    static constexpr int kMarkupFaultRole = Qt::UserRole + 1;

    explicit GridModel(TableEditor& editor, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetFormatShown(bool shown);
    bool FormatShown() const { return formatShown_; }
    void SetColumnAlignmentsApplied(bool applied);
    const CellMarkupFaults& MarkupFaults() const { return markupFaults_; }

    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted(int first, int last) override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void ColumnsAboutToBeInserted(int first, int last) override;
    void ColumnsInserted(int first, int last) override;
    void ColumnsAboutToBeRemoved(int first, int last) override;
    void ColumnsRemoved(int first, int last) override;
    void RowAboutToBeMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    void ColumnAboutToBeMoved(int from, int to) override;
    void ColumnMoved(int from, int to) override;
    void CellsChanged(const GridRect& cells) override;
    void RowAlignmentsChanged(int first, int last) override;
    void ColumnAlignmentsChanged(int first, int last) override;
    void AboutToReset() override;
    void Reset() override;

private:
    const TableDocument& Document() const { return editor_.Document(); }
    QVariant FormatData(int c, int r, int role) const;
    QString Description(int c, int r) const;
    void EmitChanged(const GridRect& cells, const QList<int>& roles);

    TableEditor& editor_;
    // Told of each change before this model, so that the grid draws the marks as they now are.
    CellMarkupFaults markupFaults_;
    bool formatShown_ = false;
    bool columnAlignmentsApplied_ = false;
};

} // namespace cq
