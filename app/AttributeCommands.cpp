#include "app/MainWindow.h"
#include "app/QtText.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/ColRowAttribute.h"
#include "dialogs/TableAttribute.h"
#include "model/CellAttributeTransfer.h"
#include "model/LineAlignment.h"

namespace cq {

// The dialog writes the fields itself on OK; the title and summary are shown afresh however it
// was closed.
void TFMain::MTTAttributeClick() {
    services_.ExecDialog(*FTableAttribute);
    RefreshTitleAndSummary();
}

// Only the transfer fields pass between the dialog and the cells; the cells change on OK only.
void TFMain::MCAttributeClick() {
    const GridRect selection = Selection();
    LoadCellTransfer(doc_, selection);
    if (services_.ExecDialog(*FCellAtt) == QDialog::Accepted) {
        StoreCellTransfer(doc_, selection);
    }
}

// The selection is widened to whole rows (columns) and stays so whatever the outcome.
void TFMain::MTRowAttrClick() {
    const GridRect rows = WholeRows(Selection(), doc_.SGTable.ColCount());
    SetSelection(rows);
    EditLineAlignment(doc_.FRowAttrs, rows.Top, rows.Bottom, QStringLiteral("行属性"), kRowUnit);
}

void TFMain::MTColAttrClick() {
    const GridRect columns = WholeColumns(Selection(), doc_.SGTable.RowCount());
    SetSelection(columns);
    EditLineAlignment(doc_.FColAttrs, columns.Left, columns.Right, QStringLiteral("列属性"),
                      kColumnUnit);
}

void TFMain::EditLineAlignment(std::vector<std::int32_t>& list, int first, int last,
                               const QString& caption, std::string_view unit) {
    FColRowAtt->Fill(caption, FromUtf8(RangeLabel(first, last, unit)),
                     RangeStartPair(list, first, last));
    if (services_.ExecDialog(*FColRowAtt) == QDialog::Accepted) {
        StoreAlignRange(list, first, last, FColRowAtt->ChosenPair());
    }
}

} // namespace cq
