#pragma once

#include "app/CommandGroup.h"
#include "model/GridRect.h"
#include "search/CellSearch.h"

#include <optional>

namespace cq {

class FindDialog;
class MainWindow;
class StatusTexts;
class TableEditor;
struct OutputSettings;

// Find and replace through the modeless find dialog (OpenFind for finding, OpenReplace for
// replacing too): the next or previous cell holding the text is selected, the current cell's
// matches or all of them are replaced, each replace one step; the status note tells what came of
// it.
class FindCommands final : private CommandGroup {
public:
    FindCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                 const OutputSettings& output);

    void OpenFind();
    void OpenReplace();

private:
    void ShowFindDialog(bool replacing);
    std::optional<GridRect> CurrentCell() const;
    GridRect SearchArea();
    void FindInTable(SearchDirection direction);
    void ReplaceInCell();
    void ReplaceAll();

    const OutputSettings& output_;
    FindDialog* findDialog_ = nullptr; // made when first opened
    // The selection that 選択範囲のみ searches, kept while the found cell is selected.
    std::optional<GridRect> searchArea_;
};

} // namespace cq
