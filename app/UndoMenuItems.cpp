#include "app/UndoMenuItems.h"

#include "qt/QtText.h"

#include <QAction>

namespace cq {

namespace {

void Name(QAction& item, const QString& caption, std::string_view step) {
    item.setText(step.empty() ? caption : caption + QLatin1Char(' ') + FromUtf8(step));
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
    editor_.RemoveListener(*this);
}

void UndoMenuItems::HistoryChanged() {
    Name(undo_, QStringLiteral("元に戻す(&U)"), editor_.History().UndoName());
    Name(redo_, QStringLiteral("やり直し(&R)"), editor_.History().RedoName());
    const bool dropped = editor_.History().DroppedCount() != 0;
    if (dropped && !toldDropped_) {
        oldestDropped_();
    }
    toldDropped_ = dropped;
}

} // namespace cq
