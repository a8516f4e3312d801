#pragma once

#include "dialogs/FixedDialog.h"
#include "search/CellSearch.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cq {

// The find and replace dialog, modeless: the text to find and its options, the replacement, and
// buttons that ask the window to find the next or the previous cell, to replace in the current
// cell, or everywhere. It keeps what was typed and chosen from one showing to the next. Enter in
// either text finds the next cell.
class FindDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent);

    // Opens it for finding only or for replacing too.
    void Present(bool replacing);

    SearchQuery Query() const;
    std::string ReplacementText() const;
    // Only the cells of the selection are searched.
    bool InSelection() const;

signals:
    void FindAsked(SearchDirection direction);
    void ReplaceAsked();
    void ReplaceAllAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadControls() override;
    void EnableButtons();

    QLineEdit* findEdit_ = nullptr;
    QLabel* replaceLabel_ = nullptr;
    QLineEdit* replaceEdit_ = nullptr;
    QCheckBox* matchCaseCheck_ = nullptr;
    QCheckBox* wholeCellCheck_ = nullptr;
    QCheckBox* inSelectionCheck_ = nullptr;
    QRadioButton* readersTextRadio_ = nullptr;
    QRadioButton* markupRadio_ = nullptr;
    QPushButton* findNextButton_ = nullptr;
    QPushButton* findPreviousButton_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool replacing_ = false;
};

} // namespace cq
