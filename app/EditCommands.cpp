/*
 * Carries out copy, cut, fill, paste, undo and redo on the grid's selection. Public commands are
 * thin: they pass a name to a shared private step, and that name labels both the EditUnit and, for
 * copy and fill, the refusal note. Pasting first gathers PastedCells from one of two sources, then
 * hands them to PasteCells, the one place where they enter the table. Refusals come back as values
 * and end as a status note, while success clears the note.
 */
#include "app/EditCommands.h"

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PlatformServices.h"
#include "app/StatusTexts.h"
#include "app/TableReaderClient.h"
#include "clipboard/RangeClipboard.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/CellRange.h"
#include "qt/QtText.h"

namespace cq {

EditCommands::EditCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                           PlatformServices& services, const OutputSettings& output,
                           TableReaderClient& reader)
    : CommandGroup(window, editor, status), services_(services), output_(output), reader_(reader) {}

// A selection that cuts a block is refused, naming the block, before anything is copied.
bool EditCommands::CopySelection(std::string_view command) {
    const GridRect range = Selection();
    if (const std::optional<GridRect> block = BlockCutByRange(Document().grid, range)) {
        status_.ShowNote(RangeCutsBlockText(command, *block));
        return false;
    }
    services_.SetClipboardRange(RangeForClipboard(Document(), range, output_));
    status_.ClearNote();
    return true;
}

void EditCommands::CopyRange() {
    // The macro only marks the literal for translation and yields it unchanged.
    CopySelection(QT_TRANSLATE_NOOP("EditUnit", "ｺﾋﾟｰ"));
}

void EditCommands::CutRange() {
    const char* const name = QT_TRANSLATE_NOOP("EditUnit", "切り取り");
    // Clearing waits for a successful copy, so a refused cut leaves the cells as they were and
    // opens no unit.
    if (CopySelection(name)) {
        const EditUnit unit(editor_, name);
        editor_.ClearCells(Selection());
    }
}

void EditCommands::FillDown() {
    FillSelection(FillDirection::down, QT_TRANSLATE_NOOP("EditUnit", "下方向にｺﾋﾟｰ"));
}

void EditCommands::FillRight() {
    FillSelection(FillDirection::right, QT_TRANSLATE_NOOP("EditUnit", "右方向にｺﾋﾟｰ"));
}

void EditCommands::FillSelection(FillDirection direction, const char* unitName) {
    const EditUnit unit(editor_, unitName);
    const auto filled = editor_.FillCells(Selection(), direction);
    if (const auto* refusal = std::get_if<FillRefusal>(&filled)) {
        // The refusal is itself a variant: a BlockCut carries the block to name, and any other
        // case is told as nothing to fill.
        const auto* block = std::get_if<BlockCut>(refusal);
        status_.ShowNote(block ? RangeCutsBlockText(unitName, block->block) : NothingToFillText());
        return;
    }
    status_.ClearNote();
}

void EditCommands::Paste() {
    PasteClipboard(false, QT_TRANSLATE_NOOP("EditUnit", "貼り付け"));
}

void EditCommands::PasteAsText() {
    PasteClipboard(true, QT_TRANSLATE_NOOP("EditUnit", "ﾃｷｽﾄとして貼り付け"));
}

// The clipboard's table, or its tab-separated text, goes into the grid from the selection's
// top-left cell and becomes the selection; cells in the program's own type come first, except
// for a paste as text. A paste that cannot be made changes nothing and says why in status
// note.
void EditCommands::PasteClipboard(bool asPlainText, std::string_view unitName) {
    if (!asPlainText) {
        const QByteArray own = services_.ClipboardCells();
        // The view points into the bytes of `own`, which must therefore outlive this call.
        if (std::optional<PastedCells> cells =
                CellsOfClipboard(std::string_view(own.constData(), own.size()))) {
            PasteCells(*cells, unitName);
            // Once own cells are found the reader is not asked, even if PasteCells refuses them.
            return;
        }
    }
    if (const std::optional<PastedCells> cells = ReadClipboardCells(asPlainText)) {
        PasteCells(*cells, unitName);
    }
}

std::optional<PastedCells> EditCommands::ReadClipboardCells(bool asPlainText) {
    ReaderOutcome outcome = reader_.ReadClipboard(asPlainText);
    // Cancelling returns before a note is set here, unlike the failures below.
    if (outcome.failure == ReaderFailure::cancelled) {
        return std::nullopt;
    }
    if (outcome.failure != ReaderFailure::none) {
        status_.ShowNote(ReaderFailedText(outcome, reader_.Limits()));
        return std::nullopt;
    }
    auto cells = CellsToPaste(std::move(outcome.imported));
    if (const auto* refusal = std::get_if<PasteRefusal>(&cells)) {
        status_.ShowNote(PasteRefusedText(*refusal));
        return std::nullopt;
    }
    // std::get gives an lvalue here, so the move spares a copy of the cells.
    return std::move(std::get<PastedCells>(cells));
}

void EditCommands::PasteCells(const PastedCells& cells, std::string_view unitName) {
    const EditUnit unit(editor_, unitName);
    // Only the top-left corner is passed: a selection of 3 by 2 cells pastes just as a single cell
    // there would.
    const auto pasted = editor_.PasteCells(cells, Selection().left, Selection().top);
    if (const auto* refusal = std::get_if<PasteRefusal>(&pasted)) {
        status_.ShowNote(PasteRefusedText(*refusal));
        return;
    }
    SetSelection(std::get<PastePlan>(pasted).target);
    status_.ClearNote();
}

void EditCommands::Undo() {
    // Closing comes first so that text still being typed is stored and becomes the step that Undo
    // takes back.
    window_.Grid()->CloseEditor();
    ShowStep(editor_.Undo());
}

void EditCommands::Redo() {
    window_.Grid()->CloseEditor();
    ShowStep(editor_.Redo());
}

// The table attributes may have come back with the step, and with them the title and summary.
void EditCommands::ShowStep(std::optional<GridRect> selection) {
    // Without a selection to bring back, the grid's selection and the caption stay untouched.
    if (selection) {
        SetSelection(*selection);
        window_.ShowCaptionAndSummary();
    }
}

} // namespace cq
