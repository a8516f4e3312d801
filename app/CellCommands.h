#pragma once

#include "app/CommandGroup.h"
#include "model/TableEditor.h"

#include <QString>

namespace cq {

class CellMarkupFaults;
class MainWindow;
class StatusTexts;

// The commands on cells that the cell menu, the grid's clicks and keys give: blocks joined and
// unjoined, the selected texts cleared, and what the status note says of the cell reached (the
// origin a covered cell is joined to, the first text that is not well-formed markup).
class CellCommands final : private CommandGroup {
public:
    CellCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                 const CellMarkupFaults& faults);

    void JoinCells();
    void UnjoinCells();
    void UnjoinAll();
    // The Delete key on the grid, no cell being edited: the selected texts are cleared.
    void ClearSelectedTexts();
    // A grid click, taken as the blocks are drawn while they are shown: a click on a covered cell
    // goes to its block (with editing on, to its origin alone, which the status note names).
    void CellClicked(bool blocksShown, bool editing);
    // A key made the covered cell (c, r) current: the status note names its origin as a click
    // would.
    void CellReachedByKey(int c, int r);
    // The status note names the first cell of the selection whose text is not well-formed
    // markup, and its fault; the text it showed so goes once the selection holds none.
    void ShowMarkupFault();
    // Typing, F2 or a double click while editing is off: the status note says how to switch it
    // on.
    void ShowCellEditingOff();

private:
    const CellMarkupFaults& faults_;
    QString markupFaultText_; // what ShowMarkupFault last showed
};

} // namespace cq
