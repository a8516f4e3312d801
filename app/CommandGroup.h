#pragma once

#include "model/GridRect.h"
#include "model/TableEditor.h"

namespace cq {

class MainWindow;
class StatusTexts;

// What each group of the window's commands works through: the grid's selection, the one editor
// that changes the table, and the status note that tells what a command came to.
class CommandGroup {
protected:
    CommandGroup(MainWindow& window, TableEditor& editor, StatusTexts& status)
        : window_(window), editor_(editor), status_(status) {}
    ~CommandGroup() = default;
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;

    const TableDocument& Document() const { return editor_.Document(); }
    GridRect Selection() const;
    void SetSelection(const GridRect& rect);

    MainWindow& window_;
    TableEditor& editor_;
    StatusTexts& status_;
};

} // namespace cq
