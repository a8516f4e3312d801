#pragma once

#include "app/CommandGroup.h"
#include "dialogs/SortDialog.h"
#include "model/GridRect.h"
#include "model/TableEditor.h"

#include <optional>
#include <string_view>

namespace cq {

class MainWindow;
class PlatformServices;
class StatusTexts;

// The commands of the row and column menus and the header drags: rows and columns appended and
// deleted at the end, inserted beside the selection and deleted with it, moved by one or by
// dragging their headers, and body rows sorted. Each is one step; a refusal says why in the
// status note.
class RowColumnCommands final : private CommandGroup {
public:
    RowColumnCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                      PlatformServices& services);
    // The sort dialog, made hidden with the window's other dialogs.
    void CreateDialog();

    void AppendRow();
    void DeleteLastRow();
    void AppendColumn();
    void DeleteLastColumn();
    void InsertRowAbove();
    void InsertRowBelow();
    void DeleteSelectedRows();
    void InsertColumnLeft();
    void InsertColumnRight();
    void DeleteSelectedColumns();
    // A refused move names the block it would cut.
    void MoveRowDragged(int from, int to);
    void MoveColumnDragged(int from, int to);
    // The selected rows (columns) moved by one; a refusal is told as a drag's.
    void MoveRowsUp();
    void MoveRowsDown();
    void MoveColumnsLeft();
    void MoveColumnsRight();
    // The body rows of the selection, or every body row, sorted as the sort dialog says; the
    // dialog opens with the choice made last, the first key at the selection's column the first
    // time.
    void SortRows();

private:
    // Inserts `count` rows (byColumn: columns) before `at` and selects them; an insert that
    // would take the table past its largest size changes nothing and says so.
    void InsertLines(bool byColumn, int at, int count);
    // Deletes the selection's rows or columns as the unit `unitName`.
    void DeleteLines(std::optional<Deleted> (TableEditor::*remove)(const GridRect&),
                     std::string_view unitName);
    void ShiftLines(bool byColumn, int step);
    void ShowShiftRefused(bool byColumn, int first, int last, int step);
    // Fills in the keys and the order of `sort` from the dialog; false when it was cancelled.
    bool AskSortKeys(RowSort& sort);

    PlatformServices& services_;
    SortDialog* sortDialog_ = nullptr;
    std::optional<SortChoice> sortChoice_; // the choice of the last sort
};

} // namespace cq
