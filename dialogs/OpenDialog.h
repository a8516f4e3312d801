#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cq {

class TFMain;
class TUpDown;

// The start dialog: size, caption and summary of the new table. OK writes them into the main
// window; closing the dialog any other way writes nothing.
class TFOpenDIalog final : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenDIalog(TFMain& main);

    TUpDown* UDColCount = nullptr;
    TUpDown* UDRowCount = nullptr;
    QLineEdit* EColCount = nullptr;
    QLineEdit* ERowCount = nullptr;
    QLineEdit* ETableCaption = nullptr;
    QLineEdit* ETableSummary = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void BOKClick();

    TFMain& main_;
};

} // namespace cq
