#pragma once

#include "dialogs/FixedDialog.h"
#include "model/TableEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cq {

class TUpDown;

// The start dialog: size, caption and summary of the new table. It is given the table to start
// from and whether the markup targets HTML 4; OK hands back that table with the chosen size,
// caption and summary.
class TFOpenDIalog final : public FixedDialog {
    Q_OBJECT
public:
    explicit TFOpenDIalog(QWidget* parent);

    void Present(const TableStart& shown, bool html4);
    const TableStart& Chosen() const { return chosen_; }

    TUpDown* UDColCount = nullptr;
    TUpDown* UDRowCount = nullptr;
    QLineEdit* EColCount = nullptr;
    QLineEdit* ERowCount = nullptr;
    QLineEdit* ETableCaption = nullptr;
    QLineEdit* ETableSummary = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BOK = nullptr;

private:
    void FormShow() override;
    void BOKClick();

    bool html4_ = true;
    TableStart chosen_;
};

} // namespace cq
