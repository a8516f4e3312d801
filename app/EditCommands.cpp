#include "app/MainWindow.h"
#include "app/Messages.h"
#include "clipboard/RangeClipboard.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/CellRange.h"
#include "qt/QtText.h"

#include <QLabel>

namespace cq {

std::string_view MainWindow::CurrentMarkup() {
    if (const std::string* shown = markup_->CurrentMarkup()) {
        return *shown;
    }
    return BuildOutputMarkup(Document(), output_, markupBuffer_);
}

// A language other than HTML goes to the clipboard as plain text only, and the status bar says
// what it could not hold.
void MainWindow::CopyMarkup() {
    if (output_.language == TableLanguage::html) {
        services_.SetClipboardTable(CurrentMarkup());
        ShowHtml5Cut();
        return;
    }
    FormNotes notes;
    services_.SetClipboardText(BuildOutputMarkup(Document(), output_, markupBuffer_, &notes));
    status_.ShowNote(FormNotesText(output_.language, notes));
}

void MainWindow::ShowHtml5Cut() {
    if (output_.language != TableLanguage::html || output_.form != HtmlForm::html5) {
        return;
    }
    if (const std::vector<GridRect> cut = BlocksAcrossRowGroups(Document()); !cut.empty()) {
        status_.ShowNote(Html5CutText(cut));
    }
}

// A selection that cuts a block is refused, naming the block, before anything is copied.
bool MainWindow::CopySelection(std::string_view command) {
    const GridRect range = Selection();
    if (const std::optional<GridRect> block = BlockCutByRange(Document().grid, range)) {
        status_.ShowNote(RangeCutsBlockText(command, *block));
        return false;
    }
    services_.SetClipboardRange(RangeForClipboard(Document(), range, output_));
    status_.ClearNote();
    return true;
}

void MainWindow::CopyRange() {
    CopySelection(QT_TRANSLATE_NOOP("EditUnit", "ｺﾋﾟｰ"));
}

void MainWindow::CutRange() {
    const char* const name = QT_TRANSLATE_NOOP("EditUnit", "切り取り");
    if (CopySelection(name)) {
        const EditUnit unit(editor_, name);
        editor_.ClearCells(Selection());
    }
}

void MainWindow::FillDown() {
    FillSelection(FillDirection::down, QT_TRANSLATE_NOOP("EditUnit", "下方向にｺﾋﾟｰ"));
}

void MainWindow::FillRight() {
    FillSelection(FillDirection::right, QT_TRANSLATE_NOOP("EditUnit", "右方向にｺﾋﾟｰ"));
}

void MainWindow::FillSelection(FillDirection direction, const char* unitName) {
    const EditUnit unit(editor_, unitName);
    const auto filled = editor_.FillCells(Selection(), direction);
    if (const auto* refusal = std::get_if<FillRefusal>(&filled)) {
        const auto* block = std::get_if<BlockCut>(refusal);
        status_.ShowNote(block ? RangeCutsBlockText(unitName, block->block) : NothingToFillText());
        return;
    }
    status_.ClearNote();
}

void MainWindow::Paste() {
    PasteClipboard(false, QT_TRANSLATE_NOOP("EditUnit", "貼り付け"));
}

void MainWindow::PasteAsText() {
    PasteClipboard(true, QT_TRANSLATE_NOOP("EditUnit", "ﾃｷｽﾄとして貼り付け"));
}

// The clipboard's table, or its tab-separated text, goes into the grid from the selection's
// top-left cell and becomes the selection; cells in the program's own type come first, except
// for a paste as text. A paste that cannot be made changes nothing and says why in status
// note.
void MainWindow::PasteClipboard(bool asPlainText, std::string_view unitName) {
    if (!asPlainText) {
        const QByteArray own = services_.ClipboardCells();
        if (std::optional<PastedCells> cells =
                CellsOfClipboard(std::string_view(own.constData(), own.size()))) {
            PasteCells(*cells, unitName);
            return;
        }
    }
    ReaderOutcome outcome = reader_.ReadClipboard(asPlainText);
    if (outcome.failure == ReaderFailure::cancelled) {
        return;
    }
    if (outcome.failure != ReaderFailure::none) {
        status_.ShowNote(ReaderFailedText(outcome, reader_.Limits()));
        return;
    }
    const auto cells = CellsToPaste(std::move(outcome.imported));
    if (const auto* refusal = std::get_if<PasteRefusal>(&cells)) {
        status_.ShowNote(PasteRefusedText(*refusal));
        return;
    }
    PasteCells(std::get<PastedCells>(cells), unitName);
}

void MainWindow::PasteCells(const PastedCells& cells, std::string_view unitName) {
    const EditUnit unit(editor_, unitName);
    const auto pasted = editor_.PasteCells(cells, Selection().left, Selection().top);
    if (const auto* refusal = std::get_if<PasteRefusal>(&pasted)) {
        status_.ShowNote(PasteRefusedText(*refusal));
        return;
    }
    SetSelection(std::get<PastePlan>(pasted).target);
    status_.ClearNote();
}

void MainWindow::Undo() {
    grid_->CloseEditor();
    ShowStep(editor_.Undo());
}

void MainWindow::Redo() {
    grid_->CloseEditor();
    ShowStep(editor_.Redo());
}

// The table attributes may have come back with the step, and with them the title and summary.
void MainWindow::ShowStep(std::optional<GridRect> selection) {
    if (selection) {
        SetSelection(*selection);
        ShowCaptionAndSummary();
    }
}

} // namespace cq
