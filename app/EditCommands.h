#pragma once

#include "app/CommandGroup.h"
#include "model/GridRect.h"
#include "model/TableEditor.h"

#include <optional>
#include <string_view>

namespace cq {

class MainWindow;
class PlatformServices;
class StatusTexts;
class TableReaderClient;
struct OutputSettings;

// The commands of the edit menu on the selected cells: copy and cut, fill down and right, paste
// and paste as text, undo and redo. Each change is one unit of change; a refusal says why in the
// status note.
class EditCommands final : private CommandGroup {
public:
    EditCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                 PlatformServices& services, const OutputSettings& output,
                 TableReaderClient& reader);

    // Copy puts the selected cells on the clipboard (RangeForClipboard), cut does and then makes
    // them fresh; a selection that cuts a block is refused by both.
    void CopyRange();
    void CutRange();
    // Fill down and fill right copy the selection's first row (column) into its others.
    void FillDown();
    void FillRight();
    // Paste takes the cells of an HTML table with their markup, paste as text their texts as a
    // reader sees them.
    void Paste();
    void PasteAsText();
    // Undo takes back the newest step and redo makes again the newest one taken back, each
    // bringing back the selection of that moment; text being typed in a cell is stored first.
    void Undo();
    void Redo();

private:
    // False when the selection cuts a block, which is named.
    bool CopySelection(std::string_view command);
    void FillSelection(FillDirection direction, const char* unitName);
    void PasteClipboard(bool asPlainText, std::string_view unitName);
    // The clipboard's cells as the table reader reads them; nothing when the reading was
    // cancelled or refused, which the status note says.
    std::optional<PastedCells> ReadClipboardCells(bool asPlainText);
    void PasteCells(const PastedCells& cells, std::string_view unitName);
    void ShowStep(std::optional<GridRect> selection);

    PlatformServices& services_;
    const OutputSettings& output_;
    TableReaderClient& reader_;
};

} // namespace cq
