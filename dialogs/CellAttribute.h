#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace cq {

class TFMain;

// Alignments and header flag for the selected cells. The dialog knows nothing of the grid: it
// opens at the main window's transfer fields FDlgHAlign, FDlgVAlign and FDlgHeader, and OK
// writes the controls back into them; the command moves them to and from the cells.
class TFCellAtt final : public QDialog {
    Q_OBJECT
public:
    explicit TFCellAtt(TFMain& main);

    QCheckBox* CBHeaderCell = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CBHorAlign = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CBVerAlign = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BOKClick();
    void BCancelClick();

    TFMain& main_;
};

} // namespace cq
