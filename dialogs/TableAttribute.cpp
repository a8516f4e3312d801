/*
 * Edits the attributes of a whole table in two group boxes. Present stores the input in shown_ and
 * its companion fields, FormShow copies it into the controls, and BOKClick collects the controls
 * into chosen_. Input and result are separate, so cancelling changes neither. The header and
 * footer counts draw on the same dataRows_, and a text change in one sets a new maximum for the
 * other.
 */
#include "dialogs/TableAttribute.h"

#include "app/QtText.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/UpDown.h"
#include "model/TableAttributes.h"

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

TFTableAttribute::TFTableAttribute(QWidget* parent)
    : FixedDialog(parent, "FTableAttribute", QStringLiteral("ﾃｰﾌﾞﾙ属性設定"), 360, 415) {
    // Both groups have to be built before SetTabOrder, which takes their controls from member
    // pointers that are null until then.
    BuildTableSettings();
    BuildTableAttributes();

    BOK = PlaceButton(this, "BOK", QStringLiteral("OK"), 192, 380);
    BCancel = PlaceButton(this, "BCancel", QStringLiteral("ｷｬﾝｾﾙ"), 277, 380);
    connect(BOK, &QPushButton::clicked, this, &TFTableAttribute::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    SetTabOrder({BOK, BCancel, ECaption, CBShortOutput, EHeaderLine, EFooterLine, ESummary,
                 EtaBorder, EtaWidth, CBtaFrame, CBtaRules});
    // With OK focused at every showing, Enter accepts the loaded values straight away.
    FocusOnShow(BOK);
}

void TFTableAttribute::BuildTableSettings() {
    GroupBox1 = new QGroupBox(QStringLiteral("ﾃｰﾌﾞﾙ設定"), this);
    Place(GroupBox1, "GroupBox1", 8, 8, 344, 140);
    Label1 = PlaceLabel(GroupBox1, "Label1", QStringLiteral("ﾃｰﾌﾞﾙｷｬﾌﾟｼｮﾝ"), 16, 24);
    ECaption = new QLineEdit(GroupBox1);
    Place(ECaption, "ECaption", 24, 42, 304, 20);
    CBShortOutput = new QCheckBox(QStringLiteral("<TR>から</TR>までを一行で出力"), GroupBox1);
    Place(CBShortOutput, "CBShortOutput", 24, 72, 304, 18);

    Label3 = PlaceLabel(GroupBox1, "Label3", QStringLiteral("ﾍｯﾀﾞ行数"), 16, 108);
    UDHeaderLine = PlaceUpDown(GroupBox1, EHeaderLine, "EHeaderLine", "UDHeaderLine", 72, 104);
    Label4 = PlaceLabel(GroupBox1, "Label4", QStringLiteral("ﾌｯﾀ行数"), 176, 108);
    UDFooterLine = PlaceUpDown(GroupBox1, EFooterLine, "EFooterLine", "UDFooterLine", 232, 104);
    // Connected once both spinners exist, since each handler works on the other one.
    connect(UDHeaderLine, &TUpDown::TextChanged, this, &TFTableAttribute::EHeaderLineChange);
    connect(UDFooterLine, &TUpDown::TextChanged, this, &TFTableAttribute::EFooterLineChange);
}

void TFTableAttribute::BuildTableAttributes() {
    GroupBox2 = new QGroupBox(QStringLiteral("ﾃｰﾌﾞﾙ属性"), this);
    Place(GroupBox2, "GroupBox2", 8, 156, 344, 212);
    Label2 = PlaceLabel(GroupBox2, "Label2", QStringLiteral("ﾃｰﾌﾞﾙｻﾏﾘ-(要約)"), 16, 24);
    ESummary = new QLineEdit(GroupBox2);
    Place(ESummary, "ESummary", 24, 42, 304, 20);
    Bevel1 = new QFrame(GroupBox2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Place(Bevel1, "Bevel1", 16, 74, 312, 2);

    Label5 = PlaceLabel(GroupBox2, "Label5", QStringLiteral("ﾎﾞｰﾀﾞｰ"), 16, 96);
    UDtaBorder = PlaceUpDown(GroupBox2, EtaBorder, "EtaBorder", "UDtaBorder", 72, 92);
    UDtaBorder->SetRange(0, kBorderMax);
    Label6 = PlaceLabel(GroupBox2, "Label6", QStringLiteral("ﾃｰﾌﾞﾙ幅"), 176, 96);
    EtaWidth = new QLineEdit(GroupBox2);
    Place(EtaWidth, "EtaWidth", 232, 92, 96, 20);

    Label7 = PlaceLabel(GroupBox2, "Label7", QStringLiteral("外枠"), 16, 136);
    CBtaFrame = PlaceList(GroupBox2, "CBtaFrame", kFrameItems, 72, 132, 160);
    Label8 = PlaceLabel(GroupBox2, "Label8", QStringLiteral("罫線"), 16, 172);
    CBtaRules = PlaceList(GroupBox2, "CBtaRules", kRulesItems, 72, 168, 160);
}

// Stores the input without touching the controls. dataRows_ has to be in place before the counts
// are loaded, because their maximums are computed from it.
void TFTableAttribute::Present(const TableAttributes& shown, int dataRows, bool html4,
                               bool tagLower) {
    shown_ = shown;
    dataRows_ = dataRows;
    html4_ = html4;
    tagLower_ = tagLower;
}

// Fills the controls even where it then disables them. Without HTML 4 the row counts, summary,
// frame and rules cannot be edited, but they still show their values and BOKClick reads them back.
// Caption, one-line output, border and width stay editable either way.
void TFTableAttribute::FormShow() {
    ECaption->setText(FromUtf8(shown_.FTableCaption));
    CBShortOutput->setChecked(shown_.FShortOutput);
    LoadRowCounts();
    SetEnabled({Label3, EHeaderLine, UDHeaderLine, Label4, EFooterLine, UDFooterLine}, html4_);
    CBShortOutput->setText(tagLower_ ? QStringLiteral("<tr>から</tr>までを一行で出力")
                                     : QStringLiteral("<TR>から</TR>までを一行で出力"));
    ESummary->setText(FromUtf8(shown_.FTableSummary));
    UDtaBorder->SetPosition(shown_.FBorder);
    EtaWidth->setText(FromUtf8(shown_.FTableWidth));
    // CodeInList gets the stored code and the length of the list, and its result serves directly
    // as the list index.
    CBtaFrame->setCurrentIndex(CodeInList(shown_.FFrame, kFrameItems.size()));
    CBtaRules->setCurrentIndex(CodeInList(shown_.FRules, kRulesItems.size()));
    SetEnabled({Label2, ESummary, Label7, CBtaFrame, Label8, CBtaRules}, html4_);
}

// Each count may reach one below the data rows at first. A loaded count that changes its edit's
// text runs its change handler, which lowers the other maximum.
void TFTableAttribute::LoadRowCounts() {
    // The maximums are set before the counts, since limits left from an earlier showing could
    // otherwise cut the new values. With 5 data rows both are set to 4 here.
    UDHeaderLine->SetMax(dataRows_ - 1);
    UDFooterLine->SetMax(dataRows_ - 1);
    // The header count goes first, so a change to it can lower the footer's maximum before the
    // footer count arrives.
    UDHeaderLine->SetPosition(shown_.FHeaderLines);
    UDFooterLine->SetPosition(shown_.FFooterLines);
}

// Runs on each text change, including those made while loading, so the footer's limit follows the
// header count without waiting for OK.
void TFTableAttribute::EHeaderLineChange() {
    UDFooterLine->SetMax(CountMaximumBeside(dataRows_, UDHeaderLine->Position()));
}

void TFTableAttribute::EFooterLineChange() {
    UDHeaderLine->SetMax(CountMaximumBeside(dataRows_, UDFooterLine->Position()));
}

void TFTableAttribute::BOKClick() {
    // toStdString produces UTF-8, the encoding in which FormShow reads these texts back through
    // FromUtf8.
    chosen_.FTableCaption = ECaption->text().toStdString();
    chosen_.FShortOutput = CBShortOutput->isChecked();
    chosen_.FHeaderLines = UDHeaderLine->Position();
    chosen_.FFooterLines = UDFooterLine->Position();
    chosen_.FTableSummary = ESummary->text().toStdString();
    chosen_.FBorder = UDtaBorder->Position();
    chosen_.FTableWidth = EtaWidth->text().toStdString();
    // The index is the stored code itself, so it is narrowed to a byte without any mapping.
    chosen_.FFrame = static_cast<std::uint8_t>(CBtaFrame->currentIndex());
    chosen_.FRules = static_cast<std::uint8_t>(CBtaRules->currentIndex());
    accept();
}

} // namespace cq
