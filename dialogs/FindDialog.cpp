/*
 * Builds the find and replace form once and leaves the searching to whoever receives its signals:
 * a click sends a request, and the receiver reads the query, the replacement and the selection
 * option back from the controls. Present stores the mode, and LoadControls, run by the base class
 * on each showing, turns it into a title and visible controls, so Present must come before the
 * dialog is shown. An empty search text disables the four action buttons.
 */
#include "dialogs/FindDialog.h"

#include "dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cq {

namespace {

QCheckBox* PlaceCheck(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* check = new QCheckBox(text, parent);
    Place(check, name, left, top, 260, 20);
    return check;
}

QRadioButton* PlaceRadio(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
    auto* radio = new QRadioButton(text, parent);
    Place(radio, name, left, top, 120, 20);
    return radio;
}

QPushButton* PlaceWideButton(QWidget* parent, const char* name, const QString& text, int top) {
    QPushButton* button = PlaceButton(parent, name, text, 300, top);
    button->resize(100, 25);
    return button;
}

} // namespace

FindDialog::FindDialog(QWidget* parent) : FixedDialog(parent, "findDialog", tr("検索"), 408, 196) {
    QLabel* findLabel = PlaceLabel(this, "findLabel", tr("検索する文字列"), 8, 12);
    findEdit_ = PlaceEdit(this, "findEdit", findLabel, 100, 10, 188);
    replaceLabel_ = PlaceLabel(this, "replaceLabel", tr("置換後の文字列"), 8, 40);
    replaceEdit_ = PlaceEdit(this, "replaceEdit", replaceLabel_, 100, 38, 188);

    matchCaseCheck_ = PlaceCheck(this, "matchCaseCheck", tr("大文字と小文字を区別する(&C)"), 8, 68);
    wholeCellCheck_ = PlaceCheck(this, "wholeCellCheck", tr("ｾﾙ内容全体(&E)"), 8, 90);
    inSelectionCheck_ = PlaceCheck(this, "inSelectionCheck", tr("選択範囲のみ(&L)"), 8, 112);

    auto* overGroup = new QGroupBox(tr("検索対象"), this);
    Place(overGroup, "overGroup", 8, 138, 280, 48);
    // Both radio buttons are children of the group box, so their positions count from its corner,
    // and Qt makes them exclude each other because they share that parent.
    readersTextRadio_ =
        PlaceRadio(overGroup, "readersTextRadio", tr("表示される文字列(&T)"), 8, 20);
    // Wider than the 120 that PlaceRadio gives: from 8 it now ends at 158, just short of the other
    // radio button at 164.
    readersTextRadio_->resize(150, 20);
    markupRadio_ = PlaceRadio(overGroup, "markupRadio", tr("ﾏｰｸｱｯﾌﾟ(&M)"), 164, 20);
    // Set here and not in LoadControls, so that a later showing keeps the user's choice.
    readersTextRadio_->setChecked(true);

    findNextButton_ = PlaceWideButton(this, "findNextButton", tr("次を検索(&N)"), 8);
    findPreviousButton_ = PlaceWideButton(this, "findPreviousButton", tr("前を検索(&P)"), 38);
    replaceButton_ = PlaceWideButton(this, "replaceButton", tr("置換(&R)"), 68);
    replaceAllButton_ = PlaceWideButton(this, "replaceAllButton", tr("すべて置換(&A)"), 98);
    closeButton_ = PlaceWideButton(this, "closeButton", tr("閉じる"), 160);

    connect(findNextButton_, &QPushButton::clicked, this,
            [this] { emit FindAsked(SearchDirection::next); });
    connect(findPreviousButton_, &QPushButton::clicked, this,
            [this] { emit FindAsked(SearchDirection::previous); });
    connect(replaceButton_, &QPushButton::clicked, this, &FindDialog::ReplaceAsked);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindDialog::ReplaceAllAsked);
    connect(closeButton_, &QPushButton::clicked, this, &FindDialog::reject);
    connect(findEdit_, &QLineEdit::textChanged, this, &FindDialog::EnableButtons);

    SetTabOrder({findEdit_, replaceEdit_, matchCaseCheck_, wholeCellCheck_, inSelectionCheck_,
                 readersTextRadio_, markupRadio_, findNextButton_, findPreviousButton_,
                 replaceButton_, replaceAllButton_, closeButton_});
    FocusOnShow(findEdit_);
    // The edit starts empty and has sent no textChanged yet, so the buttons need this first call
    // to start disabled.
    EnableButtons();
}

void FindDialog::Present(bool replacing) {
    replacing_ = replacing;
}

void FindDialog::LoadControls() {
    setWindowTitle(replacing_ ? tr("置換") : tr("検索"));
    // The list type is spelled out because the pointers are of different classes, from which no
    // common element type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{replaceLabel_, replaceEdit_,
                                                            replaceButton_, replaceAllButton_}) {
        control->setVisible(replacing_);
    }
    // The text of the last search stays but is selected, so typing replaces it at once.
    findEdit_->selectAll();
}

// Looks at the search text alone: an empty replacement leaves the replace buttons enabled, and a
// single space counts as text to find. Close is left out, so it works at any time.
void FindDialog::EnableButtons() {
    const bool any = !findEdit_->text().isEmpty();
    for (QPushButton* button :
         {findNextButton_, findPreviousButton_, replaceButton_, replaceAllButton_}) {
        button->setEnabled(any);
    }
}

SearchQuery FindDialog::Query() const {
    return SearchQuery{
        findEdit_->text().toStdString(), matchCaseCheck_->isChecked(), wholeCellCheck_->isChecked(),
        markupRadio_->isChecked() ? SearchedText::markup : SearchedText::readersText};
}

std::string FindDialog::ReplacementText() const {
    return replaceEdit_->text().toStdString();
}

bool FindDialog::InSelection() const {
    return inSelectionCheck_->isChecked();
}

// The base class presses a button on Enter only when that button has the focus, so Enter in either
// edit is handled here first. It ends here even while the search text is empty and nothing is
// clicked; every other key, and Enter elsewhere, goes on to the base class.
void FindDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (focusWidget() == findEdit_ || focusWidget() == replaceEdit_)) {
        if (findNextButton_->isEnabled()) {
            findNextButton_->click();
        }
        return;
    }
    FixedDialog::keyPressEvent(event);
}

} // namespace cq
