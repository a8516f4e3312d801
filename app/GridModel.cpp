#include "app/GridModel.h"

#include "app/Messages.h"
#include "model/BrowserAlignment.h"
#include "model/CellMerge.h"
#include "qt/QtText.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace cq {

namespace {

// Qt names a move's destination as the row (column) the moved one goes before, counted before
// the move; the editor names the index it ends up at.
int Destination(int from, int to) {
    return to > from ? to : to - 1;
}

// The roles that carry a cell's format.
const QList<int> kFormatRoles = {Qt::TextAlignmentRole, Qt::FontRole, Qt::BackgroundRole};

const QColor kHeaderTint(0xE4, 0xEB, 0xF5);

// The most of a cell's text the grid draws, in UTF-8 bytes: far more than a cell shows, and
// little enough that drawing a cell of any length takes no longer than drawing one of this.
constexpr std::size_t kShownTextBytes = 4096;

// The cell's text as the grid draws it: whole up to kShownTextBytes, past that its beginning,
// cut between characters, and an ellipsis.
QString ShownText(std::string_view text) {
    if (text.size() <= kShownTextBytes) {
        return FromUtf8(text);
    }
    std::size_t end = kShownTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return FromUtf8(text.substr(0, end)) + QChar(0x2026);
}

Qt::Alignment QtAlignment(AlignPair pair) {
    // A single line justified is a line set left; a baseline shared by one-line cells of one
    // font lies where top alignment puts it.
    constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                            Qt::AlignRight, Qt::AlignJustify};
    constexpr Qt::Alignment vertical[] = {Qt::AlignVCenter, Qt::AlignTop, Qt::AlignVCenter,
                                          Qt::AlignBottom, Qt::AlignTop};
    return horizontal[pair.h] | vertical[pair.v];
}

} // namespace

GridModel::GridModel(TableEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), markupFaults_(editor) {
    editor_.AddListener(*this);
}

GridModel::~GridModel() {
    editor_.RemoveListener(*this);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Document().DataRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Document().DataColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int c = index.column() + 1;
    const int r = index.row() + 1;
    if (role == Qt::DisplayRole) {
        return ShownText(Document().grid.Text(c, r));
    }
    if (role == Qt::EditRole) {
        return FromUtf8(Document().grid.Text(c, r));
    }
    if (role == Qt::AccessibleDescriptionRole) {
        return Description(c, r);
    }
    if (role == kMarkupFaultRole) {
        return markupFaults_.Faulty(c, r);
    }
    return formatShown_ && kFormatRoles.contains(role) ? FormatData(c, r, role) : QVariant();
}

QVariant GridModel::FormatData(int c, int r, int role) const {
    const CellRecord& a = Document().grid.Record(c, r);
    if (a.merge == MergeRole::covered) {
        return {};
    }
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            QtAlignment(BrowserAlignment(Document(), c, r, columnAlignmentsApplied_)));
    case Qt::FontRole:
        if (a.header) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return a.header ? QVariant(QBrush(kHeaderTint)) : QVariant();
    }
}

// A covered cell's header flag is not written; its block's origin carries the block's.
QString GridModel::Description(int c, int r) const {
    const TableGrid& g = Document().grid;
    const CellRecord& a = g.Record(c, r);
    switch (a.merge) {
    case MergeRole::covered:
        return CellDescriptionText(false, BlockRect(g, a.origin.col, a.origin.row));
    case MergeRole::origin:
        return CellDescriptionText(a.header, BlockRect(g, c, r));
    default:
        return CellDescriptionText(a.header, std::nullopt);
    }
}

void GridModel::SetFormatShown(bool shown) {
    if (shown == formatShown_) {
        return;
    }
    formatShown_ = shown;
    EmitChanged(GridRect{1, 1, Document().DataColCount(), Document().DataRowCount()}, kFormatRoles);
}

void GridModel::SetColumnAlignmentsApplied(bool applied) {
    if (applied == columnAlignmentsApplied_) {
        return;
    }
    columnAlignmentsApplied_ = applied;
    if (formatShown_) {
        EmitChanged(GridRect{1, 1, Document().DataColCount(), Document().DataRowCount()},
                    {Qt::TextAlignmentRole});
    }
}

// An editor opened before its cell was joined into a block writes nothing there: the editor
// refuses covered cells.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "入力"));
    return editor_.SetCellText(index.column() + 1, index.row() + 1, value.toString().toStdString());
}

// The fixed row and column draw no text; assistive technology names each row and column by its
// number.
QVariant GridModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::AccessibleTextRole) {
        return QString::number(section + 1);
    }
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // A covered cell's text is the connection text; the block's text is edited in its origin.
    const CellRecord& a = Document().grid.Record(index.column() + 1, index.row() + 1);
    const Qt::ItemFlags editable =
        a.merge == MergeRole::covered ? Qt::NoItemFlags : Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | editable;
}

void GridModel::RowsAboutToBeInserted(int first, int last) {
    beginInsertRows({}, first - 1, last - 1);
}

void GridModel::RowsInserted(int, int) {
    endInsertRows();
}

void GridModel::RowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows({}, first - 1, last - 1);
}

void GridModel::RowsRemoved(int, int) {
    endRemoveRows();
}

void GridModel::ColumnsAboutToBeInserted(int first, int last) {
    beginInsertColumns({}, first - 1, last - 1);
}

void GridModel::ColumnsInserted(int, int) {
    endInsertColumns();
}

void GridModel::ColumnsAboutToBeRemoved(int first, int last) {
    beginRemoveColumns({}, first - 1, last - 1);
}

void GridModel::ColumnsRemoved(int, int) {
    endRemoveColumns();
}

void GridModel::RowAboutToBeMoved(int from, int to) {
    beginMoveRows({}, from - 1, from - 1, {}, Destination(from, to));
}

void GridModel::RowMoved(int, int) {
    endMoveRows();
}

void GridModel::ColumnAboutToBeMoved(int from, int to) {
    beginMoveColumns({}, from - 1, from - 1, {}, Destination(from, to));
}

void GridModel::ColumnMoved(int, int) {
    endMoveColumns();
}

void GridModel::CellsChanged(const GridRect& cells) {
    QList<int> roles{Qt::DisplayRole, Qt::EditRole, Qt::AccessibleDescriptionRole};
    if (formatShown_) {
        roles += kFormatRoles;
    }
    EmitChanged(cells, roles);
}

// A row's alignment shows only in the format.
void GridModel::RowAlignmentsChanged(int first, int last) {
    if (formatShown_) {
        EmitChanged(GridRect{1, first, Document().DataColCount(), last}, kFormatRoles);
    }
}

void GridModel::ColumnAlignmentsChanged(int first, int last) {
    if (formatShown_ && columnAlignmentsApplied_) {
        EmitChanged(GridRect{first, 1, last, Document().DataRowCount()}, {Qt::TextAlignmentRole});
    }
}

void GridModel::EmitChanged(const GridRect& cells, const QList<int>& roles) {
    emit dataChanged(index(cells.top - 1, cells.left - 1), index(cells.bottom - 1, cells.right - 1),
                     roles);
}

void GridModel::AboutToReset() {
    beginResetModel();
}

void GridModel::Reset() {
    endResetModel();
}

} // namespace cq
