/*
 * Shows and edits one pair of alignments with no copy of its own: Present writes straight into the
 * controls and Chosen reads them as they stand. After a cancel, Chosen would therefore return the
 * abandoned choice, so it is meant to be read only after OK.
 */
#include "dialogs/ColRowAttribute.h"

#include "dialogs/DialogLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace cq {

TFColRowAtt::TFColRowAtt(QWidget* parent)
    : FixedDialog(parent, "FColRowAtt", QStringLiteral("行／列属性"), 264, 159) {
    // Not centred: it opens where it was put, and stays wherever the user moves it.
    KeepPlace();
    move(520, 230);

    Label1 = PlaceLabel(this, "Label1", QStringLiteral("選択範囲 ："), 16, 16);
    LSelection = PlaceLabel(this, "LSelection", QString(), 88, 16);
    // The label is created empty, so it needs a width of its own for the text that Present sets
    // later; 88 + 160 ends at 248, level with the lists (112 + 136).
    LSelection->setFixedWidth(160);
    Label2 = PlaceLabel(this, "Label2", QStringLiteral("水平位置合わせ"), 16, 52);
    CBHorizontal = PlaceList(this, "CBHorizontal", kHorizontalAlignItems, 112, 48, 136);
    Label3 = PlaceLabel(this, "Label3", QStringLiteral("垂直位置合わせ"), 16, 84);
    CBVertical = PlaceList(this, "CBVertical", kVerticalAlignItems, 112, 80, 136);

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 96, 122);
    BCancel = PlaceButton(this, "BCancel", QStringLiteral("ｷｬﾝｾﾙ"), 181, 122);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Cancel comes before OK in the tab order, although OK lies to its left.
    SetTabOrder({CBHorizontal, CBVertical, BCancel, BOK});
    // Later showings keep the focus where the user left it.
    FocusOnShow(BOK, false);
}

void TFColRowAtt::Present(const QString& caption, const QString& range, AlignPair shown) {
    setWindowTitle(caption);
    LSelection->setText(range);
    CBHorizontal->setCurrentIndex(shown.h);
    CBVertical->setCurrentIndex(shown.v);
}

AlignPair TFColRowAtt::Chosen() const {
    return {static_cast<std::uint8_t>(CBHorizontal->currentIndex()),
            static_cast<std::uint8_t>(CBVertical->currentIndex())};
}

} // namespace cq
