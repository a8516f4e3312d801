#include "app/MainWindow.h"
#include "app/QtText.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/ColRowAttribute.h"
#include "dialogs/TableAttribute.h"
#include "model/CellAttributeTransfer.h"
#include "model/LineAlignment.h"

namespace cq {

// The title and summary are shown afresh however the dialog was closed.
void TFMain::MTTAttributeClick() {
    const TableDocument& doc = Document();
    if (const auto chosen = Ask(*FTableAttribute, static_cast<const TableAttributes&>(doc),
                                doc.DataRowCount(), output_.FHtml4, output_.FTagLower)) {
        const EditUnit unit(editor_, "ﾃｰﾌﾞﾙ属性");
        editor_.SetTableAttributes(*chosen);
    }
    RefreshTitleAndSummary();
}

// Only the transferred values pass between the dialog and the cells; the cells change on OK
// only.
void TFMain::MCAttributeClick() {
    const GridRect selection = Selection();
    if (const auto chosen =
            Ask(*FCellAtt, LoadCellTransfer(Document(), selection), output_.FTagLower)) {
        const EditUnit unit(editor_, "ｾﾙ属性");
        editor_.StoreCellTransfer(selection, *chosen);
    }
}

// The selection is widened to whole rows (columns) and stays so whatever the outcome.
void TFMain::MTRowAttrClick() {
    const GridRect rows = WholeRows(Selection(), Document().SGTable.ColCount());
    SetSelection(rows);
    EditLineAlignment(Document().FRowAttrs, &TableEditor::StoreRowAlignments, rows.Top, rows.Bottom,
                      QStringLiteral("行属性"), kRowUnit);
}

void TFMain::MTColAttrClick() {
    const GridRect columns = WholeColumns(Selection(), Document().SGTable.RowCount());
    SetSelection(columns);
    EditLineAlignment(Document().FColAttrs, &TableEditor::StoreColumnAlignments, columns.Left,
                      columns.Right, QStringLiteral("列属性"), kColumnUnit);
}

void TFMain::EditLineAlignment(const std::vector<std::int32_t>& list,
                               void (TableEditor::*store)(int, int, AlignPair), int first, int last,
                               const QString& caption, std::string_view unit) {
    if (const auto chosen = Ask(*FColRowAtt, caption, FromUtf8(RangeLabel(first, last, unit)),
                                RangeStartPair(list, first, last))) {
        const EditUnit change(editor_, caption.toStdString());
        (editor_.*store)(first, last, *chosen);
    }
}

} // namespace cq
