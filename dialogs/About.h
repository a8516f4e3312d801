#pragma once

#include "dialogs/FixedDialog.h"

class QLabel;
class QPushButton;

namespace cq {

// The version information dialog: the program's name and version and who made it. Created
// once and shown again each time.
class TFAbout final : public FixedDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BOK = nullptr;
};

} // namespace cq
