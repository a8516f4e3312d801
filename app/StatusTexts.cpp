/*
 * Lays out two sunken panels in the status bar, a summary sized to its text and a note that
 * stretches over the rest, and sets their texts.
 */
#include "app/StatusTexts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

namespace cq {

StatusTexts::StatusTexts(QStatusBar& bar)
    : bar_(bar), summary_(new QLabel(&bar)), note_(new QLabel(&bar)) {
    bar.setObjectName(QStringLiteral("statusBar"));
    bar.setFixedHeight(19);
    summary_->setObjectName(QStringLiteral("summaryPanel"));
    note_->setObjectName(QStringLiteral("notePanel"));
    for (QLabel* panel : {summary_, note_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Plain text keeps QLabel from rendering a text that looks like markup.
        panel->setTextFormat(Qt::PlainText);
    }
    summary_->setFixedWidth(200);
    note_->setMinimumWidth(50);
    bar.addWidget(summary_);
    bar.addWidget(note_, 1);
}

void StatusTexts::ShowSummary(const QString& summary) {
    // Measured in the bar's font with 10 pixels to spare: a 120 pixel text gets a 130 pixel panel.
    const int width = QFontMetrics(bar_.font()).horizontalAdvance(summary);
    summary_->setFixedWidth(width + 10);
    summary_->setText(summary);
}

void StatusTexts::ShowNote(const QString& note) {
    note_->setText(note);
}

void StatusTexts::ClearNote() {
    note_->clear();
}

QString StatusTexts::Note() const {
    return note_->text();
}

} // namespace cq
