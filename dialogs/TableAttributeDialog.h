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

class SpinButtons;

// The table-wide attributes: caption, one-line rows, header and footer row counts, summary,
// border, width, frame and rules. Every showing loads the values it was given; OK hands them
// all back as the controls hold them, any other way of closing hands back nothing.
class TableAttributeDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit TableAttributeDialog(QWidget* parent);

    // Before showing: the values to open at, the number of data rows that the header and
    // footer counts share, whether the form holds the HTML 4 attributes (summary, header and
    // footer rows, frame, rules: HTML 4.01 and HTML5) and the tag case.
    void Present(const TableAttributes& shown, int dataRows, bool html4Fields, bool lowerCaseTags);
    const TableAttributes& Chosen() const { return chosen_; }

private:
    QGroupBox* settingsGroup_ = nullptr;
    QLabel* captionLabel_ = nullptr;
    QLineEdit* captionEdit_ = nullptr;
    QCheckBox* oneLineCheck_ = nullptr;
    QLabel* headerRowsLabel_ = nullptr;
    QLineEdit* headerRowsEdit_ = nullptr;
    SpinButtons* headerRowsSpin_ = nullptr;
    QLabel* footerRowsLabel_ = nullptr;
    QLineEdit* footerRowsEdit_ = nullptr;
    SpinButtons* footerRowsSpin_ = nullptr;
    QGroupBox* attributesGroup_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLineEdit* summaryEdit_ = nullptr;
    QFrame* divider_ = nullptr;
    QLabel* borderLabel_ = nullptr;
    QLineEdit* borderEdit_ = nullptr;
    SpinButtons* borderSpin_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLabel* frameLabel_ = nullptr;
    QComboBox* frameList_ = nullptr;
    QLabel* rulesLabel_ = nullptr;
    QComboBox* rulesList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    void BuildTableSettings();
    void BuildTableAttributes();
    void LoadControls() override;
    void LoadRowCounts();
    void HeaderRowsEdited();
    void FooterRowsEdited();
    void OkClicked();

    TableAttributes shown_;
    int dataRows_ = 1;
    bool html4Fields_ = true;
    bool lowerCaseTags_ = false;
    TableAttributes chosen_;
};

} // namespace cq
