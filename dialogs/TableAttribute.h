#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cq {

class TFMain;
class TUpDown;

// The table-wide attributes: caption, one-line rows, header and footer row counts, summary,
// border, width, frame and rules. Every showing loads them from the main window's document;
// OK writes them all back, any other way of closing writes nothing.
class TFTableAttribute final : public QDialog {
    Q_OBJECT
public:
    explicit TFTableAttribute(TFMain& main);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* ECaption = nullptr;
    QCheckBox* CBShortOutput = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EHeaderLine = nullptr;
    TUpDown* UDHeaderLine = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EFooterLine = nullptr;
    TUpDown* UDFooterLine = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ESummary = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* EtaBorder = nullptr;
    TUpDown* UDtaBorder = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* EtaWidth = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* CBtaFrame = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* CBtaRules = nullptr;

    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildTableSettings();
    void BuildTableAttributes();
    void FormShow();
    void LoadRowCounts();
    void EHeaderLineChange();
    void EFooterLineChange();
    void BOKClick();
    void BCancelClick();

    TFMain& main_;
};

} // namespace cq
