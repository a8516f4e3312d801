#pragma once

#include "app/AttributeCommands.h"
#include "app/BlockSpans.h"
#include "app/CellCommands.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/FindCommands.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/MarkupPane.h"
#include "app/PlatformServices.h"
#include "app/RecoveryWriter.h"
#include "app/RowColumnCommands.h"
#include "app/StatusTexts.h"
#include "app/TableReaderClient.h"
#include "app/UndoMenuItems.h"
#include "files/FileReplace.h"
#include "html/MarkupBuffer.h"
#include "model/GridRect.h"
#include "model/TableEditor.h"
#include "page/TableFile.h"
#include "setup/OutputSettings.h"
#include "setup/Preferences.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMenu;

namespace cq {

class AboutDialog;
struct MenuEntry;
class TitleMark;

// The main window: the grid over the table document, the markup pane beside it, the menu tree
// and the status bar.
// Command handlers read the selection, make their change through the editor as one unit of
// change, and apply its result to the view; the grid follows the document through its model.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `executable` is the program's file as the system names it, in bytes.
    MainWindow(PlatformServices& services, std::filesystem::path executable);
    ~MainWindow() override;

    // The whole start-up: version detection, settings, start dialog, model. Returns 0 when the
    // window is ready to be shown, otherwise the exit code of a fatal start-up condition (the
    // message has been shown). A file given after the version text, or as the first argument
    // when the tag list decides the version, is opened in place of the start dialog; one that
    // cannot be opened says why, and the start dialog follows.
    int Start(const std::string& firstArgument, const std::string& secondArgument = {});
    // Opens and pastes start this reader instead (a test's own).
    void SetReaderProgram(ReaderProgram program) { reader_.SetProgram(std::move(program)); }

    // The dialogs the commands show, created hidden once the start-up has succeeded.
    void CreateDialogs();

    void ShowCaptionAndSummary();

    const TableDocument& Document() const { return editor_.Document(); }
    TableEditor& Editor() { return editor_; }
    const OutputSettings& Output() const { return output_; }
    OutputSettings& Output() { return output_; }
    GridView* Grid() const { return grid_; }
    MarkupPane* Markup() const { return markup_.get(); }
    StatusTexts& Status() { return status_; }
    PlatformServices& Services() { return services_; }
    // The folder that holds the executable; every file the program reads or writes lies there.
    const std::filesystem::path& ExecutableFolder() const { return folder_; }

    // The file the table was opened from or last saved to; nothing for a new table and one read
    // from a separated text file, which a save asks a name for.
    const std::optional<std::filesystem::path>& File() const { return FileState().Path(); }
    // Everything known of that file (see TableFile).
    const TableFile& FileState() const { return fileCommands_.Files().Current(); }
    RecoveryWriter& Recovery() { return *recovery_; }
    // A signal ends the program: no question is asked, and a modified table is kept as this
    // run's recovery copy for the next start.
    void EndBySignal();
    bool EndingBySignal() const { return endingBySignal_; }

    // The table markup as the document stands: the markup pane's when it shows that, else built
    // into markupBuffer_. Valid until the next build or change.
    std::string_view CurrentMarkup();
    // The grid's selection as grid coordinates; always one non-empty rectangle of data cells.
    GridRect Selection() const { return grid_->Selection(); }
    void SetSelection(const GridRect& rect) { grid_->SetSelection(rect); }

protected:
    // Closing the window with a modified table asks first (ConfirmDiscard).
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window is opened as 開く opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildGrid();
    void BuildMarkupPane();
    // Reads both settings files and the remembered choices into the grid, the view and
    // `output_`; returns the table that the start dialog starts from. A setting given in the
    // settings file wins over a remembered choice, and so does a form that the tag list fixes.
    TableStart ApplySettings(bool formFixed);
    // Writes the choices to remember for the next run into the preferences file.
    void RememberChoices();
    void RemovePreviewPage();

    // Edit commands.
    void CopyMarkup();

    // Offers the copies that runs no longer alive left, newest first; true when one was
    // restored and takes the place of the start dialog.
    bool OfferRecoveryCopies();

    // Browser preview.
    void OpenPreview();

    // The cell menu as it opens, and cell editing and typed text switched.
    void UpdateCellMenu();
    void SwitchCellEditing();
    void SwitchTypedTextIsText();

    // The row and column menus as they open.
    void UpdateRowMenu();
    void UpdateColumnMenu();

    // What the grid and the pane show.
    void ShowBlocks();
    void ShowFormat();
    void ShowMarkup();
    // F6 and Shift+F6: the focus from the grid to the markup pane while it is shown, and from
    // anywhere else back to the grid.
    void SwitchPane();

    // The form of the markup (ﾃｰﾌﾞﾙ > 出力形式), an output setting and no change of the table:
    // the form of the checked item goes to copy, preview, save, the markup pane, the grid's
    // alignments and the dialogs' fields. A language other than HTML has the HTML5 form for the
    // preview, 上書き保存 and the rest.
    void SwitchHtmlForm();
    // Checks the item of the output's form and makes the view follow it.
    void ShowHtmlForm();
    std::vector<std::pair<QAction*, std::string_view>> FormItems() const;

    // Window, help and about commands.
    void Exit();
    void MaximizeWindow();
    void MinimizeWindow();
    void RestoreWindow();
    void ShowHelpText();
    void ShowAbout();

    // Names `menu` and fills it with the entries of `entry`, submenus in turn.
    void FillMenu(QMenu& menu, const MenuEntry& entry);
    void AddItem(QMenu& menu, const MenuEntry& item);
    // In the HTML5 form, the status note names the block the form cuts at its row group's end,
    // if any; else the panel is left as it is.
    void ShowHtml5Cut();
    // Writes the preview page to `file`; says why and gives false when it cannot.
    bool WritePreviewPage(const std::filesystem::path& file);

    PlatformServices& services_;
    std::filesystem::path executable_;
    std::filesystem::path folder_;
    std::optional<FileIdentity> previewWritten_; // the preview page this run last wrote
    std::optional<std::filesystem::path> stateFolder_;
    std::optional<std::filesystem::path> preferencesFolder_;
    Preferences remembered_; // as read at start, and the choices made since
    bool endingBySignal_ = false;
    TableStart startValues_; // what the settings give a new table
    OutputSettings output_;
    TableEditor editor_;
    TableReaderClient reader_;
    GridModel model_;
    StatusTexts status_;
    RowColumnCommands rows_;
    FindCommands find_;
    EditCommands edits_;
    CellCommands cells_;
    FileCommands fileCommands_;
    AttributeCommands attributes_;
    GridView* grid_ = nullptr;
    // Where the commands build the table markup, kept from one build to the next.
    MarkupBuffer markupBuffer_;
    // These listen to the editor, so they go before it.
    std::unique_ptr<BlockSpans> spans_;
    std::unique_ptr<MarkupPane> markup_;
    std::unique_ptr<UndoMenuItems> undoItems_;
    std::unique_ptr<TitleMark> titleMark_;
    std::unique_ptr<RecoveryWriter> recovery_;
    QAction* cellEditingAction_ = nullptr;
    QAction* typedTextIsTextAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* joinAction_ = nullptr;
    QAction* unjoinAction_ = nullptr;
    QAction* deleteRowsAction_ = nullptr;
    QAction* deleteColumnsAction_ = nullptr;
    QAction* showBlocksAction_ = nullptr;
    QAction* showFormatAction_ = nullptr;
    QAction* showMarkupAction_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
};

} // namespace cq
