#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cq {

// The version information dialog: the program's name and version and who made it. Created
// once and shown again each time.
class TFAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BOKClick();
};

} // namespace cq
