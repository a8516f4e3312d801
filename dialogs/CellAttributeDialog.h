#pragma once

#include "dialogs/FixedDialog.h"
#include "model/CellAttributes.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace cq {

// Alignments and header flag for the selected cells. The dialog knows nothing of the grid: it
// opens at the values it is given and OK hands back what the controls hold; the command moves
// them to and from the cells.
class CellAttributeDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit CellAttributeDialog(QWidget* parent);

    // Before showing: the values to open at, and whether tags are written in lower case.
    void Present(const CellAttributes& shown, bool lowerCaseTags);
    // After OK: what the user chose.
    const CellAttributes& Chosen() const { return chosen_; }

private:
    QCheckBox* headerCheck_ = nullptr;
    QComboBox* horizontalList_ = nullptr;
    QComboBox* verticalList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    void LoadControls() override;
    void OkClicked();

    CellAttributes shown_;
    bool lowerCaseTags_ = false;
    CellAttributes chosen_;
};

} // namespace cq
