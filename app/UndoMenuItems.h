#pragma once

#include "model/TableEditor.h"
#include "model/TableListener.h"

class QAction;

namespace cq {

// The Edit menu's undo and redo items follow the editor's history: each names the step it would
// take ("元に戻す(&U) 連結") and is enabled only while there is one, so that its shortcut also
// does nothing then.
class UndoMenuItems final : public TableListener {
public:
    UndoMenuItems(TableEditor& editor, QAction& undo, QAction& redo);
    ~UndoMenuItems() override;
    UndoMenuItems(const UndoMenuItems&) = delete;
    UndoMenuItems& operator=(const UndoMenuItems&) = delete;

    void HistoryChanged() override;

private:
    TableEditor& editor_;
    QAction& undo_;
    QAction& redo_;
};

} // namespace cq
