/*
 * Carries out the commands on cells and keeps the status note in step with the cell reached. The
 * joining, unjoining and clearing commands each wrap one editor call in an EditUnit. Clicks and
 * keys instead end in a note: the joined cell's text comes first, and ShowMarkupFault has its turn
 * only where there is none.
 */
#include "app/CellCommands.h"

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/StatusTexts.h"
#include "import/CellMarkupCheck.h"
#include "model/CellMerge.h"
#include "qt/QtText.h"

namespace cq {

CellCommands::CellCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                           const CellMarkupFaults& faults)
    : CommandGroup(window, editor, status), faults_(faults) {}

void CellCommands::JoinCells() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "連結"));
    editor_.JoinCells(window_.Selection());
}

void CellCommands::UnjoinCells() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "連結解除"));
    // The selection moves only if the editor returns a result; otherwise it stays as it was.
    if (const auto unjoined = editor_.UnjoinCells(window_.Selection())) {
        window_.SetSelection(unjoined->selection);
    }
}

void CellCommands::UnjoinAll() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "全連結解除"));
    editor_.UnjoinAllCells();
}

void CellCommands::ClearSelectedTexts() {
    const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "消去"));
    editor_.ClearCellTexts(window_.Selection());
}

void CellCommands::CellClicked(bool blocksShown, bool editing) {
    const auto clickOn = blocksShown ? ClickOnDrawnBlocks : ClickOnGrid;
    const GridClick click = clickOn(Document(), window_.Selection(), editing);
    // Set on each click, with an empty text when no joined cell is reported, so this must come
    // before ShowMarkupFault, whose note it would otherwise replace.
    status_.ShowNote(click.joined ? JoinedCellText(*click.joined) : QString());
    if (click.selection) {
        window_.SetSelection(*click.selection);
    }
    // Checked after the selection is set, because ShowMarkupFault searches the window's current
    // selection.
    if (!click.joined) {
        ShowMarkupFault();
    }
}

// Arriving by key leaves the selection where the key put it; only the message of a click is
// shown.
void CellCommands::CellReachedByKey(int c, int r) {
    if (const auto joined = JoinedCellAt(Document(), c, r)) {
        status_.ShowNote(JoinedCellText(*joined));
    } else {
        ShowMarkupFault();
    }
}

void CellCommands::ShowMarkupFault() {
    if (const std::optional<CellMarkupFault> fault = faults_.FirstIn(window_.Selection())) {
        markupFaultText_ = MarkupFaultText(*fault);
        status_.ShowNote(markupFaultText_);
        return;
    }
    // The note is cleared only while it still shows the fault text put there earlier; a message
    // shown since then by something else stays.
    if (!markupFaultText_.isEmpty() && status_.Note() == markupFaultText_) {
        status_.ClearNote();
    }
    markupFaultText_.clear();
}

void CellCommands::ShowCellEditingOff() {
    status_.ShowNote(CellEditingOffText());
}

} // namespace cq
