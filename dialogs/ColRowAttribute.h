#pragma once

#include "model/Alignment.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace cq {

// Alignment of whole rows or whole columns. It reads and writes nothing itself: the row and
// column commands fill it before every showing and read the chosen pair after OK.
class TFColRowAtt final : public QDialog {
    Q_OBJECT
public:
    explicit TFColRowAtt(QWidget* parent);

    // The caption names rows or columns, `range` the selected ones.
    void Fill(const QString& caption, const QString& range, AlignPair pair);
    AlignPair ChosenPair() const;

    QLabel* Label1 = nullptr;
    QLabel* LSelection = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CBHorizontal = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CBVertical = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BOKClick();
    void BCancelClick();

    bool shownBefore_ = false;
};

} // namespace cq
