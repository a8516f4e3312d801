#pragma once

#include "dialogs/FixedDialog.h"
#include "model/CellAttributeTransfer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace cq {

// Alignments and header flag for the selected cells. The dialog knows nothing of the grid: it
// opens at the values it is given and OK hands back what the controls hold; the command moves
// them to and from the cells.
class TFCellAtt final : public FixedDialog {
    Q_OBJECT
public:
    explicit TFCellAtt(QWidget* parent);

    // Before showing: the values to open at, and whether tags are written in lower case.
    void Present(const CellTransfer& shown, bool tagLower);
    // After OK: what the user chose.
    const CellTransfer& Chosen() const { return chosen_; }

    QCheckBox* CBHeaderCell = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CBHorAlign = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CBVerAlign = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;

private:
    void FormShow() override;
    void BOKClick();

    CellTransfer shown_;
    bool tagLower_ = false;
    CellTransfer chosen_;
};

} // namespace cq
