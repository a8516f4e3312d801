#pragma once

#include "dialogs/FixedDialog.h"
#include "model/RowSort.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace cq {

// What the sort dialog asks: one or two keys and whether texts go in Japanese dictionary order
// rather than in code point order.
struct SortChoice {
    std::vector<SortKey> keys{SortKey{}};
    bool dictionaryOrder = false;
    friend bool operator==(const SortChoice&, const SortChoice&) = default;
};

// The sort of rows: the range label, and for each key the column (the second key may be none),
// ascending or descending, texts or numbers. The command gives it the rows it sorts, the
// number of data columns and the choice to open at, and reads the choice after OK.
class SortDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit SortDialog(QWidget* parent);

    // A key column beyond `columns` opens at the last column.
    void Present(const QString& range, int columns, const SortChoice& shown);
    SortChoice Chosen() const;

private:
    struct KeyControls {
        QComboBox* column;
        QComboBox* order;
        QComboBox* kind;
    };
    KeyControls PlaceKey(const char* name, const QString& caption, int top);
    void FillColumns(QComboBox& list, int columns, bool withNone);

    QLabel* rangeLabel_ = nullptr;
    KeyControls first_{};
    KeyControls second_{};
    QCheckBox* dictionaryBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace cq
