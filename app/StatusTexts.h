#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace cq {

// The status bar's two texts: the table's summary at the left, and at the right the note of
// what the last command came to (a refusal, a block it names, a count), which reaches the bar's
// right end so that a long note is seen whole. The bar owns the panels.
class StatusTexts final {
public:
    explicit StatusTexts(QStatusBar& bar);

    // The summary panel takes the width of its text.
    void ShowSummary(const QString& summary);
    void ShowNote(const QString& note);
    void ClearNote();
    QString Note() const;

    QLabel* SummaryPanel() const { return summary_; }
    QLabel* NotePanel() const { return note_; }

private:
    QStatusBar& bar_;
    QLabel* summary_;
    QLabel* note_;
};

} // namespace cq
