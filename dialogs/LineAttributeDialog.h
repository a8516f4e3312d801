#pragma once

#include "dialogs/FixedDialog.h"
#include "model/Alignment.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace cq {

// Alignment of whole rows or whole columns. The row and column commands give it its caption,
// the range label and the pair to open at before every showing, and read the chosen pair after
// OK.
class LineAttributeDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit LineAttributeDialog(QWidget* parent);

    // The caption names rows or columns, `range` the selected ones.
    void Present(const QString& caption, const QString& range, AlignPair shown);
    AlignPair Chosen() const;

private:
    QLabel* selectionLabel_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QComboBox* horizontalList_ = nullptr;
    QComboBox* verticalList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace cq
