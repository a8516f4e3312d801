#pragma once

#include "dialogs/FixedDialog.h"
#include "model/TableAttributes.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cq {

class TUpDown;

// The table-wide attributes: caption, one-line rows, header and footer row counts, summary,
// border, width, frame and rules. Every showing loads the values it was given; OK hands them
// all back as the controls hold them, any other way of closing hands back nothing.
class TFTableAttribute final : public FixedDialog {
    Q_OBJECT
public:
    explicit TFTableAttribute(QWidget* parent);

    // Before showing: the values to open at, the number of data rows that the header and
    // footer counts share, the HTML version and the tag case.
    void Present(const TableAttributes& shown, int dataRows, bool html4, bool tagLower);
    const TableAttributes& Chosen() const { return chosen_; }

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

private:
    void BuildTableSettings();
    void BuildTableAttributes();
    void FormShow() override;
    void LoadRowCounts();
    void EHeaderLineChange();
    void EFooterLineChange();
    void BOKClick();

    TableAttributes shown_;
    int dataRows_ = 1;
    bool html4_ = true;
    bool tagLower_ = false;
    TableAttributes chosen_;
};

} // namespace cq
