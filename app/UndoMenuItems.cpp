/*
 * Retitles and enables two menu actions from the editor's history, once on construction and again
 * whenever HistoryChanged is called on it as the editor's listener.
 */
#include "app/UndoMenuItems.h"

#include "qt/QtText.h"

#include <QAction>
#include <QCoreApplication>

#include <string>

namespace cq {

namespace {

// The step is named by its unit's source text, shown in the interface's language.
void Name(QAction& item, const QString& caption, std::string_view step) {
    item.setText(step.empty()
                     ? caption
                     : caption + QLatin1Char(' ') +
                           QCoreApplication::translate("EditUnit", std::string(step).c_str()));
    item.setEnabled(!step.empty());
}

} // namespace

UndoMenuItems::UndoMenuItems(TableEditor& editor, QAction& undo, QAction& redo,
                             std::function<void()> oldestDropped)
    : editor_(editor), undo_(undo), redo_(redo), oldestDropped_(std::move(oldestDropped)) {
    editor_.AddListener(*this);
    HistoryChanged();
}

UndoMenuItems::~UndoMenuItems() {
    // The editor is held by reference and used here, so it must outlive this object.
    editor_.RemoveListener(*this);
}

void UndoMenuItems::HistoryChanged() {
    Name(undo_, QCoreApplication::translate("Menu", "元に戻す(&U)"), editor_.History().UndoName());
    Name(redo_, QCoreApplication::translate("Menu", "やり直し(&R)"), editor_.History().RedoName());
    const bool dropped = editor_.History().DroppedCount() != 0;
    if (dropped && !toldDropped_) {
        oldestDropped_();
    }
    // Falls back to false once the count is 0 again: counts of 0, 1, 2, 0, 1 call oldestDropped_
    // twice, at the first 1 and at the last.
    toldDropped_ = dropped;
}

} // namespace cq
