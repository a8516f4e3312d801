#pragma once

#include "model/TableEditor.h"
#include "model/TableListener.h"

#include <functional>

class QAction;

namespace cq {

// The Edit menu's undo and redo items follow the editor's history: each names the step it would
// take ("元に戻す(&U) 連結") and is enabled only while there is one, so that its shortcut also
// does nothing then. The first time the history drops its oldest step to stay within its
// memory, `oldestDropped` is called, once until a new table begins the history afresh.
class UndoMenuItems final : public TableListener {
public:
    UndoMenuItems(TableEditor& editor, QAction& undo, QAction& redo,
                  std::function<void()> oldestDropped);
    ~UndoMenuItems() override;
    UndoMenuItems(const UndoMenuItems&) = delete;
    UndoMenuItems& operator=(const UndoMenuItems&) = delete;

    void HistoryChanged() override;

private:
    TableEditor& editor_;
    QAction& undo_;
    QAction& redo_;
    std::function<void()> oldestDropped_;
    bool toldDropped_ = false;
};

} // namespace cq
