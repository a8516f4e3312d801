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
class TFColRowAtt final : public FixedDialog {
    Q_OBJECT
public:
    explicit TFColRowAtt(QWidget* parent);

    // The caption names rows or columns, `range` the selected ones.
    void Present(const QString& caption, const QString& range, AlignPair shown);
    AlignPair Chosen() const;

    QLabel* Label1 = nullptr;
    QLabel* LSelection = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CBHorizontal = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CBVertical = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;
};

} // namespace cq
