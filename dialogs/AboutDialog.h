#pragma once

#include "dialogs/FixedDialog.h"

class QLabel;
class QPushButton;

namespace cq {

// The version information dialog: the program's name and version and who made it. Created
// once and shown again each time.
class AboutDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);

private:
    QLabel* nameLabel_ = nullptr;
    QLabel* creditLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace cq
