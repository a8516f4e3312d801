/*
 * Shows and collects the attributes of a whole table. Data runs one way: Present fills shown_ and
 * the flags, LoadControls copies them into the controls at each showing, and OkClicked gathers the
 * controls into chosen_. The header and footer row counts limit each other through the spinners'
 * TextChanged signals, with dataRows_ as their common basis. Present therefore has to come before
 * the showing, and Chosen is meaningful after OK.
 */
#include "dialogs/TableAttributeDialog.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/SpinButtons.h"
#include "model/TableAttributes.h"
#include "qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cq {
namespace {

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

} // namespace

TableAttributeDialog::TableAttributeDialog(QWidget* parent)
    : FixedDialog(parent, "tableAttributeDialog", tr("ﾃｰﾌﾞﾙ属性設定"), 360, 415) {
    // The groups come first because SetTabOrder below needs their controls to exist.
    BuildTableSettings();
    BuildTableAttributes();

    okButton_ = PlaceButton(this, "okButton", QStringLiteral("OK"), 192, 380);
    cancelButton_ = PlaceButton(this, "cancelButton", tr("ｷｬﾝｾﾙ"), 277, 380);
    connect(okButton_, &QPushButton::clicked, this, &TableAttributeDialog::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    SetTabOrder({okButton_, cancelButton_, captionEdit_, oneLineCheck_, headerRowsEdit_,
                 footerRowsEdit_, summaryEdit_, borderEdit_, widthEdit_, frameList_, rulesList_});
    FocusOnShow(okButton_);
}

void TableAttributeDialog::BuildTableSettings() {
    settingsGroup_ = new QGroupBox(tr("ﾃｰﾌﾞﾙ設定"), this);
    Place(settingsGroup_, "settingsGroup", 8, 8, 344, 140);
    captionLabel_ = PlaceLabel(settingsGroup_, "captionLabel", tr("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"), 16, 24);
    captionEdit_ = PlaceEdit(settingsGroup_, "captionEdit", captionLabel_, 24, 42, 304);
    oneLineCheck_ = new QCheckBox(tr("<TR>から</TR>までを一行で出力"), settingsGroup_);
    Place(oneLineCheck_, "oneLineCheck", 24, 72, 304, 18);

    headerRowsLabel_ = PlaceLabel(settingsGroup_, "headerRowsLabel", tr("ﾍｯﾀﾞ行数"), 16, 108);
    headerRowsSpin_ = PlaceUpDown(settingsGroup_, headerRowsEdit_, "headerRowsEdit",
                                  "headerRowsSpin", headerRowsLabel_, 72, 104);
    footerRowsLabel_ = PlaceLabel(settingsGroup_, "footerRowsLabel", tr("ﾌｯﾀ行数"), 176, 108);
    footerRowsSpin_ = PlaceUpDown(settingsGroup_, footerRowsEdit_, "footerRowsEdit",
                                  "footerRowsSpin", footerRowsLabel_, 232, 104);
    // The spinners write their initial 0 while being constructed, before these connections, so no
    // handler runs with the other spinner still null.
    connect(headerRowsSpin_, &SpinButtons::TextChanged, this,
            &TableAttributeDialog::HeaderRowsEdited);
    connect(footerRowsSpin_, &SpinButtons::TextChanged, this,
            &TableAttributeDialog::FooterRowsEdited);
}

void TableAttributeDialog::BuildTableAttributes() {
    attributesGroup_ = new QGroupBox(tr("ﾃｰﾌﾞﾙ属性"), this);
    Place(attributesGroup_, "attributesGroup", 8, 156, 344, 212);
    summaryLabel_ = PlaceLabel(attributesGroup_, "summaryLabel", tr("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"), 16, 24);
    summaryEdit_ = PlaceEdit(attributesGroup_, "summaryEdit", summaryLabel_, 24, 42, 304);
    divider_ = new QFrame(attributesGroup_);
    divider_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Place(divider_, "divider", 16, 74, 312, 2);

    borderLabel_ = PlaceLabel(attributesGroup_, "borderLabel", tr("ﾎﾞｰﾀﾞｰ"), 16, 96);
    borderSpin_ = PlaceUpDown(attributesGroup_, borderEdit_, "borderEdit", "borderSpin",
                              borderLabel_, 72, 92);
    // Replaces the spinner's default range of 0 to 100. The two row counts get no range here;
    // their maximums depend on the data rows and are set at each showing.
    borderSpin_->SetRange(0, kBorderMax);
    widthLabel_ = PlaceLabel(attributesGroup_, "widthLabel", tr("ﾃｰﾌﾞﾙ幅"), 176, 96);
    widthEdit_ = PlaceEdit(attributesGroup_, "widthEdit", widthLabel_, 232, 92, 96);

    frameLabel_ = PlaceLabel(attributesGroup_, "frameLabel", tr("外枠"), 16, 136);
    frameList_ = PlaceList(attributesGroup_, "frameList", frameLabel_, kFrameItems, 72, 132, 160);
    rulesLabel_ = PlaceLabel(attributesGroup_, "rulesLabel", tr("罫線"), 16, 172);
    rulesList_ = PlaceList(attributesGroup_, "rulesList", rulesLabel_, kRulesItems, 72, 168, 160);
}

// The values are only stored, so calling this while the dialog is open changes nothing on screen
// until the next showing. The new dataRows_ does, however, take effect at once in the row count
// handlers.
void TableAttributeDialog::Present(const TableAttributes& shown, int dataRows, bool html4Fields,
                                   bool lowerCaseTags) {
    shown_ = shown;
    dataRows_ = dataRows;
    html4Fields_ = html4Fields;
    lowerCaseTags_ = lowerCaseTags;
}

void TableAttributeDialog::LoadControls() {
    captionEdit_->setText(FromUtf8(shown_.caption));
    oneLineCheck_->setChecked(shown_.oneLineRows);
    LoadRowCounts();
    // The spinners pass their enabled state on to their edits; the labels have to be named here to
    // be dimmed along with them.
    SetEnabled({headerRowsLabel_, headerRowsEdit_, headerRowsSpin_, footerRowsLabel_,
                footerRowsEdit_, footerRowsSpin_},
               html4Fields_);
    oneLineCheck_->setText(lowerCaseTags_ ? tr("<tr>から</tr>までを一行で出力")
                                          : tr("<TR>から</TR>までを一行で出力"));
    summaryEdit_->setText(FromUtf8(shown_.summary));
    // SetPosition clamps, so a stored border above kBorderMax is shown as kBorderMax, and OK then
    // returns that value.
    borderSpin_->SetPosition(shown_.border);
    widthEdit_->setText(FromUtf8(shown_.width));
    frameList_->setCurrentIndex(CodeInList(shown_.frame, kFrameItems.size()));
    rulesList_->setCurrentIndex(CodeInList(shown_.rules, kRulesItems.size()));
    // Disabled after loading, not left empty: when the flag is off these controls still carry the
    // stored values, and OkClicked returns them with the rest.
    SetEnabled({summaryLabel_, summaryEdit_, frameLabel_, frameList_, rulesLabel_, rulesList_},
               html4Fields_);
}

// Each count may reach one below the data rows at first. A loaded count that changes its edit's
// text runs its change handler, which lowers the other maximum.
void TableAttributeDialog::LoadRowCounts() {
    // A limit left from an earlier showing could cut the new counts, so the maximums are set
    // first. With 5 data rows this sets 4; with 1 it sets 0, leaving no header or footer rows.
    // With 0 data rows the argument is -1, which SetRange raises to the minimum of 0.
    headerRowsSpin_->SetMax(dataRows_ - 1);
    footerRowsSpin_->SetMax(dataRows_ - 1);
    // SetPosition clamps to the maximum in force at that moment. Loading the header first lets its
    // handler lower the footer's maximum before the footer count is set.
    headerRowsSpin_->SetPosition(shown_.headerRows);
    footerRowsSpin_->SetPosition(shown_.footerRows);
}

// Position is read in the middle of typing too. While the edit is empty or out of range it returns
// the last valid count, so the footer's maximum does not jump when the user clears the field to
// type another number.
void TableAttributeDialog::HeaderRowsEdited() {
    footerRowsSpin_->SetMax(CountMaximumBeside(dataRows_, headerRowsSpin_->Position()));
}

// The two handlers can set each other off: a lowered maximum may move the other count, which
// changes its text. The exchange ends once neither count has to move, because SetRange rewrites
// the text only for a position outside the new range.
void TableAttributeDialog::FooterRowsEdited() {
    headerRowsSpin_->SetMax(CountMaximumBeside(dataRows_, footerRowsSpin_->Position()));
}

// The one place that writes chosen_, so after a cancel it still holds the values of the previous
// OK, or the defaults if there was none. Everything is stored before accept(), since the caller
// may read Chosen once the dialog has closed.
void TableAttributeDialog::OkClicked() {
    chosen_.caption = captionEdit_->text().toStdString();
    chosen_.oneLineRows = oneLineCheck_->isChecked();
    // Position drops text that is no valid count in favour of the last one, so the stored number
    // is within the spinner's range.
    chosen_.headerRows = headerRowsSpin_->Position();
    chosen_.footerRows = footerRowsSpin_->Position();
    chosen_.summary = summaryEdit_->text().toStdString();
    chosen_.border = borderSpin_->Position();
    chosen_.width = widthEdit_->text().toStdString();
    // The lists hold fixed items whose index is the code, so the index goes back without a lookup.
    chosen_.frame = static_cast<std::uint8_t>(frameList_->currentIndex());
    chosen_.rules = static_cast<std::uint8_t>(rulesList_->currentIndex());
    accept();
}

} // namespace cq
