#pragma once

#include "dialogs/FixedDialog.h"
#include "model/TableStart.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cq {

class SpinButtons;

// The start dialog: size, caption and summary of the new table. It is given the table to start
// from and whether the form holds a summary (HTML 4.01, HTML5); OK hands back that table with the
// chosen size, caption and summary.
class StartDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit StartDialog(QWidget* parent);

    void Present(const TableStart& shown, bool html4Fields);
    const TableStart& Chosen() const { return chosen_; }

private:
    SpinButtons* columnsSpin_ = nullptr;
    SpinButtons* rowsSpin_ = nullptr;
    QLineEdit* columnsEdit_ = nullptr;
    QLineEdit* rowsEdit_ = nullptr;
    QLineEdit* captionEdit_ = nullptr;
    QLineEdit* summaryEdit_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;

    void LoadControls() override;
    void OkClicked();

    bool html4Fields_ = true;
    TableStart chosen_;
};

} // namespace cq
