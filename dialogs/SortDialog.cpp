/*
 * Asks for one or two sort keys and the text order. Present refills the column lists for the
 * current table and then selects the entries of the given choice; Chosen does the reverse from the
 * live controls. The two must agree on how a list index maps to a column: columns count from 1,
 * and the second key's list has an extra first entry for no key, which shifts its columns by one.
 */
#include "dialogs/SortDialog.h"

#include "dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <string>

namespace cq {

SortDialog::SortDialog(QWidget* parent)
    : FixedDialog(parent, "sortDialog", tr("並べ替え"), 344, 200) {
    PlaceLabel(this, "selectionLabel", tr("並べ替える行 ："), 16, 16);
    rangeLabel_ = PlaceLabel(this, "rangeLabel", QString(), 112, 16);
    rangeLabel_->setFixedWidth(200);
    // A key takes 38 pixels from its top, 16 for the label and 22 for the lists: the first ends at
    // 86, the second at 134, above the check box at 136.
    first_ = PlaceKey("firstKey", tr("最優先されるｷｰ(&1)"), 48);
    second_ = PlaceKey("secondKey", tr("2番目のｷｰ(&2)"), 96);
    dictionaryBox_ = new QCheckBox(tr("日本語の辞書順で並べる(&J)"), this);
    Place(dictionaryBox_, "dictionaryBox", 16, 136, 312, 20);

    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 168, 164);
    cancelButton_ = PlaceButton(this, "cancelButton", tr("ｷｬﾝｾﾙ"), 253, 164);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    SetTabOrder({first_.column, first_.order, first_.kind, second_.column, second_.order,
                 second_.kind, dictionaryBox_, okButton_, cancelButton_});
    FocusOnShow(first_.column);
}

// A key's label above its three lists: the column, the direction and how the texts are read.
SortDialog::KeyControls SortDialog::PlaceKey(const char* name, const QString& caption, int top) {
    const std::string prefix(name);
    QLabel* label = PlaceLabel(this, (prefix + "Label").c_str(), caption, 16, top);
    KeyControls key{new QComboBox(this), new QComboBox(this), new QComboBox(this)};
    Place(key.column, (prefix + "Column").c_str(), 16, top + 16, 120, 22);
    Place(key.order, (prefix + "Order").c_str(), 144, top + 16, 88, 22);
    Place(key.kind, (prefix + "Kind").c_str(), 240, top + 16, 88, 22);
    // The buddy makes the label's Alt shortcut, such as Alt+1, focus the column list.
    label->setBuddy(key.column);
    // The lists beside the column have no label of their own; they are named after the key.
    const QString keyName = QString(caption)
                                .remove(QRegularExpression(QStringLiteral("\\(&.\\)")))
                                .remove(QLatin1Char('&'));
    key.order->setAccessibleName(tr("%1 の順序").arg(keyName));
    key.kind->setAccessibleName(tr("%1 の比べ方").arg(keyName));
    // Present and Chosen rely on this order: index 1 means descending here and numbers in the list
    // below.
    key.order->addItems({tr("昇順"), tr("降順")});
    key.kind->addItems({tr("文字列"), tr("数値")});
    return key;
}

void SortDialog::FillColumns(QComboBox& list, int columns, bool withNone) {
    list.clear();
    if (withNone) {
        list.addItem(tr("なし"));
    }
    for (int c = 1; c <= columns; ++c) {
        list.addItem(tr("列 %1").arg(c));
    }
}

// Needs at least one key, as at(0) throws on an empty list. The lists are filled first because an
// index can be selected only once its item exists.
void SortDialog::Present(const QString& range, int columns, const SortChoice& shown) {
    rangeLabel_->setText(range);
    FillColumns(*first_.column, columns, false);
    FillColumns(*second_.column, columns, true);
    const auto show = [columns](const KeyControls& controls, const SortKey& key, int none) {
        // `none` is the number of entries before column 1. With 3 columns, a first key of column 5
        // is cut to 3 and gives index 2, the last; a second key of column 2 gives 2 - 1 + 1 = 2.
        controls.column->setCurrentIndex(std::min(key.column, columns) - 1 + none);
        controls.order->setCurrentIndex(key.descending ? 1 : 0);
        controls.kind->setCurrentIndex(key.kind == SortKind::number ? 1 : 0);
    };
    show(first_, shown.keys.at(0), 0);
    if (shown.keys.size() > 1) {
        show(second_, shown.keys[1], 1);
    } else {
        // With an offset of 0, column 1 lands on index 0, which in this list is the entry for no
        // key.
        show(second_, SortKey{}, 0);
    }
    dictionaryBox_->setChecked(shown.dictionaryOrder);
}

SortChoice SortDialog::Chosen() const {
    const auto read = [](const KeyControls& controls, int none) {
        return SortKey{controls.column->currentIndex() + 1 - none,
                       controls.order->currentIndex() == 1,
                       controls.kind->currentIndex() == 1 ? SortKind::number : SortKind::text};
    };
    SortChoice choice{{read(first_, 0)}, dictionaryBox_->isChecked()};
    // Index 0 is the entry for no key, so the result then holds the first key alone. Index 2 reads
    // back as column 2 + 1 - 1 = 2.
    if (second_.column->currentIndex() > 0) {
        choice.keys.push_back(read(second_, 1));
    }
    return choice;
}

} // namespace cq
