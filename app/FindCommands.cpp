#include "app/FindCommands.h"

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/StatusTexts.h"
#include "dialogs/FindDialog.h"
#include "model/CellMerge.h"
#include "qt/QtText.h"
#include "search/CellSearch.h"

#include <algorithm>

namespace cq {

FindCommands::FindCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                           const OutputSettings& output)
    : CommandGroup(window, editor, status), output_(output) {}

void FindCommands::OpenFind() {
    ShowFindDialog(false);
}

void FindCommands::OpenReplace() {
    ShowFindDialog(true);
}

void FindCommands::ShowFindDialog(bool replacing) {
    if (!findDialog_) {
        findDialog_ = new FindDialog(&window_);
        QObject::connect(findDialog_, &FindDialog::FindAsked, findDialog_,
                         [this](SearchDirection direction) { FindInTable(direction); });
        QObject::connect(findDialog_, &FindDialog::ReplaceAsked, findDialog_,
                         [this] { ReplaceInCell(); });
        QObject::connect(findDialog_, &FindDialog::ReplaceAllAsked, findDialog_,
                         [this] { ReplaceAll(); });
    }
    window_.Grid()->CommitEditor();
    findDialog_->Present(replacing);
    // Shown again, it takes the new mode and its place in the middle of the window.
    findDialog_->hide();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
}

// The cell a search goes on from and a replace works in: the selected cell, or the origin of
// the block that makes the whole selection (as 結合を表示 selects it); nothing for a range.
std::optional<GridRect> FindCommands::CurrentCell() const {
    const GridRect selection = window_.Selection();
    if (selection.IsSingleCell() ||
        BlockRect(Document().grid, selection.left, selection.top) == selection) {
        return GridRect{selection.left, selection.top, selection.left, selection.top};
    }
    return std::nullopt;
}

// The whole table, or the selection while only it is searched. The selection becomes a found
// cell, so the area it gave is kept while a single cell is selected.
GridRect FindCommands::SearchArea() {
    const GridRect whole{1, 1, Document().DataColCount(), Document().DataRowCount()};
    if (!findDialog_->InSelection()) {
        return whole;
    }
    if (!CurrentCell() || !searchArea_) {
        searchArea_ = window_.Selection();
    }
    GridRect area = *searchArea_;
    area.right = std::min(area.right, whole.right);
    area.bottom = std::min(area.bottom, whole.bottom);
    if (area.left > area.right || area.top > area.bottom) {
        area = whole;
        searchArea_ = area;
    }
    return area;
}

void FindCommands::FindInTable(SearchDirection direction) {
    window_.Grid()->CommitEditor();
    const SearchQuery query = findDialog_->Query();
    const std::optional<GridRect> current = CurrentCell();
    const GridRect from = current.value_or(window_.Selection());
    const GridRect area = SearchArea();
    // A range selected to search in is searched from its first cell.
    const bool fromArea = findDialog_->InSelection() && !current;
    const auto found = cq::FindCell(Document(), query, area, fromArea ? 0 : from.left,
                                    fromArea ? 0 : from.top, direction);
    if (!found) {
        status_.ShowNote(NotFoundText(FromUtf8(query.text)));
        return;
    }
    window_.SetSelection(GridRect{found->c, found->r, found->c, found->r});
    status_.ShowNote(found->wrapped ? SearchWrappedText(direction == SearchDirection::previous)
                                    : QString());
}

// The current cell's matches replaced, when it holds any, as one step; then the next cell is
// found.
void FindCommands::ReplaceInCell() {
    window_.Grid()->CommitEditor();
    const std::optional<GridRect> current = CurrentCell();
    const GridRect area = SearchArea();
    if (current && area.Contains(current->left, current->top)) {
        Replacement replacement =
            ReplaceInCells(Document(), findDialog_->Query(), findDialog_->ReplacementText(),
                           output_.lowerCaseTags, *current);
        if (replacement.kept > 0) {
            status_.ShowNote(ReplacedText(0, replacement.kept));
            return;
        }
        if (replacement.count > 0) {
            const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "置換"));
            editor_.SetCellTexts(std::move(replacement.texts));
        }
    }
    FindInTable(SearchDirection::next);
}

void FindCommands::ReplaceAll() {
    window_.Grid()->CommitEditor();
    const SearchQuery query = findDialog_->Query();
    Replacement replacement = ReplaceInCells(Document(), query, findDialog_->ReplacementText(),
                                             output_.lowerCaseTags, SearchArea());
    if (replacement.count == 0 && replacement.kept == 0) {
        status_.ShowNote(NotFoundText(FromUtf8(query.text)));
        return;
    }
    if (replacement.count > 0) {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "すべて置換"));
        editor_.SetCellTexts(std::move(replacement.texts));
    }
    status_.ShowNote(ReplacedText(replacement.count, replacement.kept));
}

} // namespace cq
