#include "dialogs/ColRowAttribute.h"

#include "dialogs/DialogLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace cq {

TFColRowAtt::TFColRowAtt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FColRowAtt"));
    SetUpFixedDialog(*this, QStringLiteral("行／列属性"), 264, 159);
    // Not centred: it opens where it was put, and stays wherever the user moves it.
    move(520, 230);

    Label1 = PlaceLabel(this, "Label1", QStringLiteral("選択範囲 ："), 16, 16);
    LSelection = PlaceLabel(this, "LSelection", QString(), 88, 16);
    LSelection->setFixedWidth(160);
    Label2 = PlaceLabel(this, "Label2", QStringLiteral("水平位置合わせ"), 16, 52);
    CBHorizontal = PlaceList(this, "CBHorizontal", kHorizontalAlignItems, 112, 48, 136);
    Label3 = PlaceLabel(this, "Label3", QStringLiteral("垂直位置合わせ"), 16, 84);
    CBVertical = PlaceList(this, "CBVertical", kVerticalAlignItems, 112, 80, 136);

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 96, 122);
    BCancel = PlaceButton(this, "BCancel", QStringLiteral("ｷｬﾝｾﾙ"), 181, 122);
    connect(BOK, &QPushButton::clicked, this, &TFColRowAtt::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &TFColRowAtt::BCancelClick);

    SetTabOrder({CBHorizontal, CBVertical, BCancel, BOK});
}

void TFColRowAtt::Fill(const QString& caption, const QString& range, AlignPair pair) {
    setWindowTitle(caption);
    LSelection->setText(range);
    CBHorizontal->setCurrentIndex(pair.h);
    CBVertical->setCurrentIndex(pair.v);
}

AlignPair TFColRowAtt::ChosenPair() const {
    return {static_cast<std::uint8_t>(CBHorizontal->currentIndex()),
            static_cast<std::uint8_t>(CBVertical->currentIndex())};
}

// Later showings keep the focus where the user left it.
void TFColRowAtt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        BOK->setFocus();
    }
}

void TFColRowAtt::BOKClick() {
    accept();
}

void TFColRowAtt::BCancelClick() {
    reject();
}

} // namespace cq
