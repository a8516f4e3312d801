#pragma once

#include "app/CommandGroup.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cq {

class CellAttributeDialog;
class LineAttributeDialog;
class PlatformServices;
class TableAttributeDialog;
struct OutputSettings;

// The attribute commands: the table's attributes, the selected cells' and the alignments of the
// selected rows and columns, each through its dialog and, on OK, as one step.
class AttributeCommands final : private CommandGroup {
public:
    AttributeCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                      PlatformServices& services, const OutputSettings& output);
    // The dialogs, made hidden with the window's other dialogs.
    void CreateDialogs();

    void EditTableAttributes();
    void EditCellAttributes();
    void EditRowAlignment();
    void EditColumnAlignment();

private:
    // Shows the row and column dialog, with `range` naming entries first to last of
    // rowAlignments or columnAlignments, and stores the chosen pair into all of them on OK, as the
    // unit named by the caption.
    void EditLineAlignment(const std::vector<std::int32_t>& list,
                           void (TableEditor::*store)(int, int, AlignPair), int first, int last,
                           const char* unitName, const QString& range);

    PlatformServices& services_;
    const OutputSettings& output_;
    TableAttributeDialog* tableAttributeDialog_ = nullptr;
    CellAttributeDialog* cellAttributeDialog_ = nullptr;
    LineAttributeDialog* lineAttributeDialog_ = nullptr;
};

} // namespace cq
