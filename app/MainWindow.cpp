/*
 * Builds the main window, starts a run with a table in it and remembers the window's choices for
 * the next run. The constructor makes the grid, the markup pane and the menus in that order; Start
 * then settles the output form, applies the settings and finds the first table. Most menu work is
 * handed on to command objects that share the editor and the status bar. Menus are described as
 * tables of MenuEntry, which FillMenu and AddItem turn into actions. Settings take effect by
 * checking those actions, so the menus must exist before Start runs.
 */
#include "app/MainWindow.h"

#include "app/Application.h"
#include "app/AskDialog.h"

#include "app/Messages.h"
#include "dialogs/StartDialog.h"
#include "files/FileLookup.h"
#include "import/ReadableText.h"
#include "model/RowColumnOperations.h"
#include "qt/QtText.h"
#include "session/StateFolder.h"
#include "setup/Settings.h"
#include "setup/VersionDetection.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <span>

namespace cq {

// The title follows the modified state.
class TitleMark final : public TableListener {
public:
    // Listens from construction to destruction, so the editor and the window must both outlive it.
    TitleMark(TableEditor& editor, MainWindow& window) : editor_(editor), window_(window) {
        editor_.AddListener(*this);
    }
    ~TitleMark() override { editor_.RemoveListener(*this); }
    // A copy would not have been added as a listener, yet its destructor would still remove
    // itself.
    TitleMark(const TitleMark&) = delete;
    TitleMark& operator=(const TitleMark&) = delete;

    // The flag is not passed on, because the window reads the modified state from the editor as it
    // composes the title.
    void ModifiedChanged(bool) override { window_.ShowCaptionAndSummary(); }

private:
    TableEditor& editor_;
    MainWindow& window_;
};

// Members are initialised in the order the class declares them, whatever the order here. Several
// use earlier ones, such as folder_, which comes from executable_, so that order must be kept when
// members are added or moved. The path is made absolute at once, so that a later change of the
// working directory does not affect it.
MainWindow::MainWindow(PlatformServices& services, std::filesystem::path executable)
    : services_(services), executable_(std::filesystem::absolute(std::move(executable))),
      folder_(executable_.parent_path()), stateFolder_(StateFolderFromEnvironment()),
      preferencesFolder_(PreferencesFolderFromEnvironment()),
      reader_(*this, services_, editor_, output_,
              ReaderProgram{TableReaderFile(ExecutableFile()).string(), {}}),
      model_(editor_), status_(*statusBar()), rows_(*this, editor_, status_, services_),
      find_(*this, editor_, status_, output_),
      edits_(*this, editor_, status_, services_, output_, reader_),
      cells_(*this, editor_, status_, model_.MarkupFaults()),
      fileCommands_(*this, editor_, status_,
                    FileCommands::Parts{services_, output_, reader_, markupBuffer_, stateFolder_,
                                        remembered_, startValues_}),
      attributes_(*this, editor_, status_, services_, output_) {
    setWindowTitle(QStringLiteral("Cellquilt"));
    resize(592, 308);
    // The menus come last because they put keys on the grid and listen to the pane.
    BuildGrid();
    BuildMarkupPane();
    BuildMenus();
    // Each step gives back the selection its command started from or left.
    editor_.SetSelectionReader([this] { return Selection(); });
    titleMark_ = std::make_unique<TitleMark>(editor_, *this);
    // The header is asked for through a function, so it carries the file, the tag case and the
    // file's record as they are when it is called, not as they are now.
    recovery_ = std::make_unique<RecoveryWriter>(
        editor_, stateFolder_,
        [this] {
            return RecoveryHeader{File(), output_.lowerCaseTags, FileState().Record()};
        },
        [this](const QString& why) { status_.ShowNote(why); });
    setAcceptDrops(true);
}

MainWindow::~MainWindow() {
    // The destructor's body runs before the members go, so output_ and previewWritten_ can still
    // be read.
    RemovePreviewPage();
}

// Returns 0 once a table is shown. Otherwise it returns the exit code, after a message that says
// why, and no settings have been applied by then.
int MainWindow::Start(const std::string& firstArgument, const std::string& secondArgument) {
    std::optional<std::string> tagListLine;
    // A folder without the tag list is no error: tagListLine stays empty, and a remembered output
    // form may then be used. A list that is found but cannot be read ends the start.
    if (const auto tagList = FindInFolder(folder_, "TAGLIST.TXT")) {
        int error = 0;
        tagListLine = ReadTagListFirstLine(*tagList, &error);
        if (!tagListLine) {
            services_.ShowMessage(
                nullptr, TagListUnreadableText(QFile::decodeName(tagList->c_str()), error));
            return kExitTagListUnreadable;
        }
    }
    const VersionDecision version = DetectHtmlVersion(tagListLine, firstArgument);
    if (version.exitCode != 0) {
        services_.ShowMessage(nullptr, VersionRefusedText(version.exitCode));
        return version.exitCode;
    }
    // Set before ApplySettings, which may replace the form with the remembered one when there is
    // no tag list.
    output_.form = version.form;
    output_.previewFile = (folder_ / "quiltview.html").string();

    startValues_ = ApplySettings(tagListLine.has_value());
    const std::optional<std::filesystem::path> fileArgument =
        FileArgument(tagListLine.has_value(), firstArgument, secondArgument);
    // The conditions are tried in order. When OfferRecoveryCopies returns true, the file argument
    // is not opened and no dialog appears. Otherwise the start dialog appears if there is no file
    // argument or if opening it fails.
    if (!OfferRecoveryCopies() && (!fileArgument || !fileCommands_.OpenAtStart(*fileArgument))) {
        // Closed without OK, it leaves the table of one cell with no caption and no summary.
        StartDialog startDialog(this);
        editor_.NewTable(
            AskDialog(services_, startDialog, startValues_, HoldsHtml4Attributes(output_.form))
                .value_or(startValues_));
    }
    // These three read or select in the table, so they wait until one of the branches above has
    // settled which table it is. Grid coordinates count from 1, so {1, 1, 1, 1} is the top-left
    // cell.
    ShowHtmlForm();
    ShowCaptionAndSummary();
    SetSelection(GridRect{1, 1, 1, 1});
    return 0;
}

// Applies what concerns the window, the grid and the output, and returns the values a new table
// starts with. `formFixed` says that the tag list has settled the output form.
TableStart MainWindow::ApplySettings(bool formFixed) {
    const std::string ownName = OwnSettingsPath(executable_).filename().string();
    const auto ownFile = FindInFolder(folder_, ownName);
    const OwnSettings own = ownFile ? ReadOwnSettings(*ownFile) : OwnSettings{};
    // Without a preferences folder remembered_ stays as it was, and the choices below fall back to
    // the settings file or to off.
    if (preferencesFolder_) {
        remembered_ = ReadPreferences(*preferencesFolder_ / kPreferencesFileName);
    }
    TableStart start;
    start.attributes.oneLineRows = own.oneLineRows;
    start.coveredCellText = own.coveredCellText;
    grid_->SetCellSizes(own.columnWidth, own.rowHeight, own.fixedColumnWidth, own.fixedRowHeight);
    output_.previewCharset = own.previewCharset;
    output_.html5Style = own.html5Style;
    output_.html5Headers = own.html5Headers;
    output_.markdownHtmlTables = own.markdownHtmlTables;
    output_.latexBooktabs = own.latexBooktabs;
    // The form chosen in Start stays when none is remembered, when FindOutputForm does not give
    // one for the name, or when the tag list has fixed it.
    if (const auto form = remembered_.form ? FindOutputForm(*remembered_.form) : std::nullopt;
        form && !formFixed) {
        output_.language = form->language;
        output_.form = form->form;
    }
    // Undoes the Base64 step of RememberChoices; restoreGeometry wants the bytes that saveGeometry
    // gave.
    if (remembered_.windowGeometry) {
        restoreGeometry(
            QByteArray::fromBase64(QByteArray::fromStdString(*remembered_.windowGeometry)));
    }
    // Comes before the pane's menu item is checked below, so that the width is known when
    // ShowMarkup runs.
    if (remembered_.markupPaneWidth) {
        markup_->SetWidthWhenShown(*remembered_.markupPaneWidth);
    }
    // The settings file wins, then the remembered choice, then off. A file that says false beats a
    // remembered true; a file that says nothing lets the true through.
    const auto chosen = [](const std::optional<bool>& set, const std::optional<bool>& remembered) {
        return set.value_or(remembered.value_or(false));
    };
    // setChecked emits toggled only when the mark changes, and a new action is unchecked. A true
    // therefore runs the item's handler, while a false runs nothing and leaves the part as it was
    // built.
    showBlocksAction_->setChecked(chosen(own.showBlocks, remembered_.showBlocks));
    showFormatAction_->setChecked(chosen(own.showFormat, remembered_.showFormat));
    showMarkupAction_->setChecked(chosen(own.showMarkup, remembered_.showMarkup));
    cellEditingAction_->setChecked(chosen(own.cellEditing, remembered_.cellEditing));
    // Comes from the settings file alone; RememberChoices does not store this mark.
    typedTextIsTextAction_->setChecked(own.typedTextIsText);
    reader_.SetPasteKeepsFormatting(own.pasteKeepsFormatting);
    start.attributes.border = own.border;
    start.attributes.width = own.width;
    start.attributes.frame = own.frame;
    start.attributes.rules = own.rules;

    // Without the companion file its settings keep their defaults, and these still go into output_
    // below.
    const auto companionFile = FindInFolder(folder_, "WEFTPAD.INI");
    const CompanionSettings companion =
        companionFile ? ReadCompanionSettings(*companionFile) : CompanionSettings{};
    output_.browserPath = companion.browser;
    output_.lowerCaseTags = companion.lowerCaseTags;
    return start;
}

// What is remembered is what the window shows as it closes; a choice the settings file made is
// remembered too, and the file wins again at the next start. A write that fails loses only these
// choices, and the window closes as it would.
void MainWindow::RememberChoices() {
    // With no folder to write to, the choices last for this run only.
    if (!preferencesFolder_) {
        return;
    }
    // remembered_ is changed in place, not built anew, so a field that is not set here is written
    // back with the value it already had.
    remembered_.cellEditing = cellEditingAction_->isChecked();
    remembered_.showBlocks = showBlocksAction_->isChecked();
    remembered_.showFormat = showFormatAction_->isChecked();
    remembered_.showMarkup = showMarkupAction_->isChecked();
    remembered_.form = std::string(OutputFormNameOf(output_.language, output_.form));
    // saveGeometry gives binary data; Base64 makes it text that can be stored as a string and
    // turned back in ApplySettings.
    remembered_.windowGeometry = saveGeometry().toBase64().toStdString();
    // A hidden pane keeps the width remembered earlier. isVisible is also false once the window
    // itself is hidden, so the choices must be gathered while the window is still shown.
    if (markup_->isVisible()) {
        remembered_.markupPaneWidth = markup_->width();
    }
    WritePreferences(*preferencesFolder_, remembered_);
}

// Run at the start and on each change of the modified state. It reads everything afresh from the
// document and the editor, so it may be called at any time after the grid is built.
void MainWindow::ShowCaptionAndSummary() {
    const TableDocument& doc = Document();
    // The title is given the caption as it is stored, markup included, while the accessible name
    // below is made from its readable text.
    setWindowTitle(WindowTitle(doc.caption, File(), editor_.Modified()));
    // Assistive technology names the grid by the caption as a reader sees it, else as a table.
    const std::string caption = JoinedText(ReadableRunsOfCell(doc.caption));
    grid_->setAccessibleName(caption.empty() ? tr("表") : FromUtf8(caption));
    status_.ShowSummary(tr("ｻﾏﾘｰ : ") + FromUtf8(doc.summary));
}

// The preview page goes only when this run wrote it and it is still that file: a page of the
// same name that the user or another running copy of the program put there stays.
void MainWindow::RemovePreviewPage() {
    if (previewWritten_) {
        RemoveIfStill(output_.previewFile, *previewWritten_);
    }
}

void MainWindow::BuildGrid() {
    grid_ = new GridView(model_, this);
    // spans_ and cellEditingAction_ do not exist yet when this is connected. The function reads
    // them at the click, by which time the constructor has set both.
    connect(grid_, &GridView::GridClicked, this,
            [this] { cells_.CellClicked(spans_->Shown(), cellEditingAction_->isChecked()); });
    connect(grid_, &GridView::RowDragged, this,
            [this](int from, int to) { rows_.MoveRowDragged(from, to); });
    connect(grid_, &GridView::ColumnDragged, this,
            [this](int from, int to) { rows_.MoveColumnDragged(from, to); });
    connect(grid_, &GridView::DeletePressed, this, [this] { cells_.ClearSelectedTexts(); });
    connect(grid_, &GridView::CellReachedByKey, this,
            [this](int c, int r) { cells_.CellReachedByKey(c, r); });
    connect(grid_, &GridView::EditingOffAsked, this, [this] { cells_.ShowCellEditingOff(); });
    // A text changed under the selection may have become markup that is not well formed, or
    // mended.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { cells_.ShowMarkupFault(); });
    setCentralWidget(grid_);
    // After the model, so that the view has followed each change before its spans do.
    spans_ = std::make_unique<BlockSpans>(editor_, *grid_);
}

void MainWindow::BuildMarkupPane() {
    // The pane has two owners, this pointer and its Qt parent. The pointer is a member, so it goes
    // before the window's base class deletes its children, and a deleted child leaves its parent's
    // list; it is thus deleted once.
    markup_ = std::make_unique<MarkupPane>(editor_, output_, markupBuffer_, model_.MarkupFaults(),
                                           services_, this);
    addDockWidget(Qt::RightDockWidgetArea, markup_.get());
    // Hidden to match its unchecked menu item, which shows it later.
    markup_->hide();
    // This action is in no menu, so it must be added to the window for its keys to work. Both keys
    // run the same handler.
    auto* switchPane = new QAction(this);
    switchPane->setObjectName(QStringLiteral("switchPane"));
    switchPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    addAction(switchPane);
    connect(switchPane, &QAction::triggered, this, &MainWindow::SwitchPane);
}

// One entry of the menu tree: a menu with its entries, an item, or a separator, which has a
// name only. An item's handler runs as it is chosen, or, for a checkable item, as its mark
// changes, which the settings also do at start-up; a menu's handler runs as it opens.
struct MenuEntry {
    using Handler = std::function<void()>;

    // Becomes the object name of the menu or action, by which other code can find it.
    const char* name;
    const char* caption = nullptr; // nothing for an item that is named as it goes
    // An entry that has no handler and is not marked as a submenu is made into a separator.
    Handler handler = nullptr;
    // A view of an array that lives elsewhere, so the array must last until FillMenu has read it.
    std::span<const MenuEntry> entries = {}; // a menu's
    bool submenu = false;                    // a menu, though it may have no fixed entries
    // A pointer to a member rather than to an action, since the action does not exist when the
    // entry is written. AddItem stores it there.
    QAction* MainWindow::*kept = nullptr;    // where the window keeps the item
    bool checkable = false;
    // One of the checkable items of its menu of which one only is checked; its handler runs as
    // it is chosen.
    bool radio = false;
    // If both kinds of keys are given, ownKeys takes their place, because AddItem sets it last.
    QKeySequence::StandardKey keys = QKeySequence::UnknownKey;
    QKeySequence ownKeys = {}; // keys that no standard key names
    // The keys act only while the grid has the focus, so that an open cell editor takes them for
    // its own text; chosen from the menu, the item acts wherever the focus is.
    bool keysInGridOnly = false;

    // Like the methods below, it returns a changed copy, so calls can be chained on a temporary,
    // as in Item(...).Keys(...).InGridOnly().
    MenuEntry Kept(QAction* MainWindow::*member) const {
        MenuEntry entry = *this;
        entry.kept = member;
        return entry;
    }
    // A checkable item is kept, for its handler to read its mark.
    MenuEntry Checkable(QAction* MainWindow::*member) const {
        MenuEntry entry = Kept(member);
        entry.checkable = true;
        return entry;
    }
    MenuEntry Keys(const QKeySequence& sequence) const {
        MenuEntry entry = *this;
        entry.ownKeys = sequence;
        return entry;
    }
    // Found by its name (MainWindow::FormItems), as its menu's group holds it.
    MenuEntry Radio() const {
        MenuEntry entry = *this;
        entry.checkable = true;
        entry.radio = true;
        return entry;
    }
    MenuEntry InGridOnly() const {
        MenuEntry entry = *this;
        entry.keysInGridOnly = true;
        return entry;
    }
};

namespace {

MenuEntry Item(const char* name, const char* caption, MenuEntry::Handler chosen,
               QKeySequence::StandardKey keys = QKeySequence::UnknownKey) {
    // Named initialisers must follow the order in which the fields are declared, so reordering
    // MenuEntry means reordering these as well.
    return MenuEntry{.name = name, .caption = caption, .handler = std::move(chosen), .keys = keys};
}

// The handler of `commands` that an entry runs.
template <class Commands> MenuEntry::Handler On(Commands* commands, void (Commands::*handler)()) {
    // Wraps a method without arguments of one of the command classes, or of the window itself, so
    // that they all fit one handler type. It holds a plain pointer, so the object must live as
    // long as the menus can call it.
    return [commands, handler] { (commands->*handler)(); };
}

// The entry's caption in the interface's language; the table holds the source texts.
QString MenuCaption(const MenuEntry& entry) {
    // The context "Menu" must be the one that the QT_TRANSLATE_NOOP marks use, or no translation
    // is found. The undo and redo entries have a null caption and start with no text.
    return QCoreApplication::translate("Menu", entry.caption);
}

MenuEntry Separator(const char* name) {
    return MenuEntry{.name = name};
}

MenuEntry Menu(const char* name, const char* caption, std::span<const MenuEntry> entries,
               MenuEntry::Handler opening = nullptr) {
    // The submenu mark is set even when there are no entries. Without it the recent files menu,
    // which has a handler and an empty list, would become a plain item.
    return MenuEntry{.name = name,
                     .caption = caption,
                     .handler = std::move(opening),
                     .entries = entries,
                     .submenu = true};
}

} // namespace

// Describes all menus first and creates them at the end. Each array is declared before the one
// that refers to it: row, column and forms before table, and all menus before bar. They are
// locals, which is enough because FillMenu reads them before the method returns and the
// connections hold copies of the handlers.
void MainWindow::BuildMenus() {
    // Items with a standard key take whatever keys the platform gives that command; those with
    // Keys() have theirs spelled out here.
    const MenuEntry file[] = {
        Item("newTable", QT_TRANSLATE_NOOP("Menu", "新規作成(&N)"),
             On(&fileCommands_, &FileCommands::NewTable), QKeySequence::New),
        Item("openFile", QT_TRANSLATE_NOOP("Menu", "開く(&O)..."),
             On(&fileCommands_, &FileCommands::OpenFile), QKeySequence::Open),
        // Filled from the recent files list as it opens.
        Menu("recentFiles", QT_TRANSLATE_NOOP("Menu", "最近使ったﾌｧｲﾙ(&R)"), {},
             On(&fileCommands_, &FileCommands::UpdateRecentMenu)),
        Separator("fileSeparator"),
        Item("save", QT_TRANSLATE_NOOP("Menu", "上書き保存(&S)"),
             On(&fileCommands_, &FileCommands::Save), QKeySequence::Save),
        Item("saveAs", QT_TRANSLATE_NOOP("Menu", "名前を付けて保存(&A)..."),
             On(&fileCommands_, &FileCommands::SaveAs))
            .Keys(QKeySequence(QStringLiteral("Ctrl+Shift+S"))),
        Separator("fileSeparator2"),
        Item("exit", QT_TRANSLATE_NOOP("Menu", "終了(&X)"), On(this, &MainWindow::Exit))
            .Keys(QKeySequence(QStringLiteral("Ctrl+Q"))),
    };
    // The keys for cutting, copying, pasting and filling act in the grid only. Those for undo,
    // redo, find and replace keep the default context and act in the whole window.
    const MenuEntry edit[] = {
        Item("copyMarkup", QT_TRANSLATE_NOOP("Menu", "HTML版ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&H)"),
             On(this, &MainWindow::CopyMarkup)),
        Separator("editSeparator1"),
        Item("cellEditing", QT_TRANSLATE_NOOP("Menu", "ｾﾙ編集可能(&E)"),
             On(this, &MainWindow::SwitchCellEditing))
            .Checkable(&MainWindow::cellEditingAction_),
        Item("typedTextIsText", QT_TRANSLATE_NOOP("Menu", "文字として入力(&L)"),
             On(this, &MainWindow::SwitchTypedTextIsText))
            .Checkable(&MainWindow::typedTextIsTextAction_),
        Separator("editSeparator2"),
        Item("cutRange", QT_TRANSLATE_NOOP("Menu", "切り取り(&X)"),
             On(&edits_, &EditCommands::CutRange), QKeySequence::Cut)
            .InGridOnly(),
        Item("copyRange", QT_TRANSLATE_NOOP("Menu", "ｺﾋﾟｰ(&C)"),
             On(&edits_, &EditCommands::CopyRange), QKeySequence::Copy)
            .InGridOnly(),
        Item("paste", QT_TRANSLATE_NOOP("Menu", "貼り付け(&P)"), On(&edits_, &EditCommands::Paste),
             QKeySequence::Paste)
            .InGridOnly(),
        // The desktop's key for pasting as plain text.
        Item("pasteAsText", QT_TRANSLATE_NOOP("Menu", "ﾃｷｽﾄとして貼り付け(&T)"),
             On(&edits_, &EditCommands::PasteAsText))
            .Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V))
            .InGridOnly(),
        Separator("editSeparator4"),
        // The spreadsheets' keys; the cell editor claims them for itself (CellEditorDelegate).
        Item("fillDown", QT_TRANSLATE_NOOP("Menu", "下方向にｺﾋﾟｰ(&D)"),
             On(&edits_, &EditCommands::FillDown))
            .Keys(QKeySequence(Qt::CTRL | Qt::Key_D))
            .InGridOnly(),
        Item("fillRight", QT_TRANSLATE_NOOP("Menu", "右方向にｺﾋﾟｰ(&I)"),
             On(&edits_, &EditCommands::FillRight))
            .Keys(QKeySequence(Qt::CTRL | Qt::Key_R))
            .InGridOnly(),
        Separator("editSeparator3"),
        // undoItems_ names them after the steps they would take.
        Item("undo", nullptr, On(&edits_, &EditCommands::Undo), QKeySequence::Undo)
            .Kept(&MainWindow::undoAction_),
        Item("redo", nullptr, On(&edits_, &EditCommands::Redo), QKeySequence::Redo)
            .Kept(&MainWindow::redoAction_),
        Separator("findSeparator"),
        Item("find", QT_TRANSLATE_NOOP("Menu", "検索(&F)..."), On(&find_, &FindCommands::OpenFind))
            .Keys(QKeySequence(Qt::CTRL | Qt::Key_F)),
        Item("replace", QT_TRANSLATE_NOOP("Menu", "置換(&G)..."),
             On(&find_, &FindCommands::OpenReplace))
            .Keys(QKeySequence(Qt::CTRL | Qt::Key_H)),
    };
    // The two kept items are those that UpdateCellMenu enables or disables as the menu opens.
    const MenuEntry cell[] = {
        Item("joinCells", QT_TRANSLATE_NOOP("Menu", "ｾﾙ連結(&S)"),
             On(&cells_, &CellCommands::JoinCells))
            .Kept(&MainWindow::joinAction_),
        Item("unjoinCells", QT_TRANSLATE_NOOP("Menu", "ｾﾙ連結解除(&C)"),
             On(&cells_, &CellCommands::UnjoinCells))
            .Kept(&MainWindow::unjoinAction_),
        Separator("cellSeparator"),
        Item("cellAttributes", QT_TRANSLATE_NOOP("Menu", "ｾﾙ属性設定(&A)..."),
             On(&attributes_, &AttributeCommands::EditCellAttributes)),
    };
    // The kept item is the one that UpdateRowMenu enables or disables; the column menu does the
    // same with UpdateColumnMenu.
    const MenuEntry row[] = {
        Item("appendRow", QT_TRANSLATE_NOOP("Menu", "追加(&A)"),
             On(&rows_, &RowColumnCommands::AppendRow)),
        Item("deleteLastRow", QT_TRANSLATE_NOOP("Menu", "削除(&D)"),
             On(&rows_, &RowColumnCommands::DeleteLastRow)),
        Item("insertRowAbove", QT_TRANSLATE_NOOP("Menu", "上に挿入(&I)"),
             On(&rows_, &RowColumnCommands::InsertRowAbove)),
        Item("insertRowBelow", QT_TRANSLATE_NOOP("Menu", "下に挿入(&B)"),
             On(&rows_, &RowColumnCommands::InsertRowBelow)),
        Item("deleteSelectedRows", QT_TRANSLATE_NOOP("Menu", "選択行を削除(&L)"),
             On(&rows_, &RowColumnCommands::DeleteSelectedRows))
            .Kept(&MainWindow::deleteRowsAction_),
        Separator("rowSeparator"),
        Item("rowAlignment", QT_TRANSLATE_NOOP("Menu", "属性(&A)..."),
             On(&attributes_, &AttributeCommands::EditRowAlignment)),
        Separator("rowSeparator2"),
        Item("moveRowsUp", QT_TRANSLATE_NOOP("Menu", "上へ移動(&U)"),
             On(&rows_, &RowColumnCommands::MoveRowsUp))
            .Keys(Qt::ALT | Qt::SHIFT | Qt::Key_Up)
            .InGridOnly(),
        Item("moveRowsDown", QT_TRANSLATE_NOOP("Menu", "下へ移動(&W)"),
             On(&rows_, &RowColumnCommands::MoveRowsDown))
            .Keys(Qt::ALT | Qt::SHIFT | Qt::Key_Down)
            .InGridOnly(),
        Separator("rowSeparator3"),
        Item("sortRows", QT_TRANSLATE_NOOP("Menu", "並べ替え(&O)..."),
             On(&rows_, &RowColumnCommands::SortRows)),
    };
    const MenuEntry column[] = {
        Item("appendColumn", QT_TRANSLATE_NOOP("Menu", "追加(&A)"),
             On(&rows_, &RowColumnCommands::AppendColumn)),
        Item("deleteLastColumn", QT_TRANSLATE_NOOP("Menu", "削除(&D)"),
             On(&rows_, &RowColumnCommands::DeleteLastColumn)),
        Item("insertColumnLeft", QT_TRANSLATE_NOOP("Menu", "左に挿入(&I)"),
             On(&rows_, &RowColumnCommands::InsertColumnLeft)),
        Item("insertColumnRight", QT_TRANSLATE_NOOP("Menu", "右に挿入(&B)"),
             On(&rows_, &RowColumnCommands::InsertColumnRight)),
        Item("deleteSelectedColumns", QT_TRANSLATE_NOOP("Menu", "選択列を削除(&L)"),
             On(&rows_, &RowColumnCommands::DeleteSelectedColumns))
            .Kept(&MainWindow::deleteColumnsAction_),
        Separator("columnSeparator"),
        Item("columnAlignment", QT_TRANSLATE_NOOP("Menu", "属性(&A)..."),
             On(&attributes_, &AttributeCommands::EditColumnAlignment)),
        Separator("columnSeparator2"),
        Item("moveColumnsLeft", QT_TRANSLATE_NOOP("Menu", "左へ移動(&F)"),
             On(&rows_, &RowColumnCommands::MoveColumnsLeft))
            .Keys(Qt::ALT | Qt::SHIFT | Qt::Key_Left)
            .InGridOnly(),
        Item("moveColumnsRight", QT_TRANSLATE_NOOP("Menu", "右へ移動(&R)"),
             On(&rows_, &RowColumnCommands::MoveColumnsRight))
            .Keys(Qt::ALT | Qt::SHIFT | Qt::Key_Right)
            .InGridOnly(),
    };
    // All the forms share one handler, so it has to find out for itself which item is checked. The
    // separator does not split the choice: the eight items are in one group, and checking one
    // unchecks the others.
    const MenuEntry forms[] = {
        Item("html5Form", QT_TRANSLATE_NOOP("Menu", "HTML5(&5)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("html4Form", QT_TRANSLATE_NOOP("Menu", "HTML 4.01(&4)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("html32Form", QT_TRANSLATE_NOOP("Menu", "HTML 3.2(&3)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Separator("formSeparator"),
        Item("markdownForm", QT_TRANSLATE_NOOP("Menu", "Markdown(&M)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("mediaWikiForm", QT_TRANSLATE_NOOP("Menu", "MediaWiki(&W)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("latexForm", QT_TRANSLATE_NOOP("Menu", "LaTeX(&L)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("restructuredTextForm", QT_TRANSLATE_NOOP("Menu", "reStructuredText(&R)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
        Item("asciiDocForm", QT_TRANSLATE_NOOP("Menu", "AsciiDoc(&D)"),
             On(this, &MainWindow::SwitchHtmlForm))
            .Radio(),
    };
    const MenuEntry table[] = {
        Menu("rowMenu", QT_TRANSLATE_NOOP("Menu", "行操作(&R)"), row,
             On(this, &MainWindow::UpdateRowMenu)),
        Menu("columnMenu", QT_TRANSLATE_NOOP("Menu", "列操作(&C)"), column,
             On(this, &MainWindow::UpdateColumnMenu)),
        Separator("tableSeparator1"),
        Item("tableAttributes", QT_TRANSLATE_NOOP("Menu", "ﾃｰﾌﾞﾙ属性(&A)..."),
             On(&attributes_, &AttributeCommands::EditTableAttributes)),
        Separator("tableSeparator2"),
        Item("unjoinAll", QT_TRANSLATE_NOOP("Menu", "全ｾﾙ連結解除(N)"),
             On(&cells_, &CellCommands::UnjoinAll)),
        Menu("htmlFormMenu", QT_TRANSLATE_NOOP("Menu", "出力形式(&O)"), forms),
    };
    // These handlers run on each change of the mark, whether by the user, by ApplySettings or, for
    // the markup item, by closing the pane.
    const MenuEntry view[] = {
        Item("showBlocks", QT_TRANSLATE_NOOP("Menu", "結合を表示(&J)"),
             On(this, &MainWindow::ShowBlocks))
            .Checkable(&MainWindow::showBlocksAction_),
        Item("showFormat", QT_TRANSLATE_NOOP("Menu", "書式を表示(&F)"),
             On(this, &MainWindow::ShowFormat))
            .Checkable(&MainWindow::showFormatAction_),
        Item("showMarkup", QT_TRANSLATE_NOOP("Menu", "ﾏｰｸｱｯﾌﾟ(&M)"),
             On(this, &MainWindow::ShowMarkup))
            .Checkable(&MainWindow::showMarkupAction_),
    };
    const MenuEntry window[] = {
        Item("openPreview", QT_TRANSLATE_NOOP("Menu", "ﾌﾞﾗｳｻﾞ起動(&B)"),
             On(this, &MainWindow::OpenPreview)),
        Separator("windowSeparator"),
        Item("maximize", QT_TRANSLATE_NOOP("Menu", "最大化(&X)"),
             On(this, &MainWindow::MaximizeWindow)),
        Item("minimize", QT_TRANSLATE_NOOP("Menu", "最小化(&N)"),
             On(this, &MainWindow::MinimizeWindow)),
        Item("restore", QT_TRANSLATE_NOOP("Menu", "元へ戻す(&R)"),
             On(this, &MainWindow::RestoreWindow)),
    };
    const MenuEntry help[] = {
        Item("helpText", QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟﾃｷｽﾄ(&T)"),
             On(this, &MainWindow::ShowHelpText)),
        Separator("helpSeparator"),
        Item("about", QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報(&A)"),
             On(this, &MainWindow::ShowAbout)),
    };
    const MenuEntry bar[] = {
        Menu("fileMenu", QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"), file),
        Menu("editMenu", QT_TRANSLATE_NOOP("Menu", "編集(&E)"), edit),
        Menu("cellMenu", QT_TRANSLATE_NOOP("Menu", "ｾﾙ(&C)"), cell,
             On(this, &MainWindow::UpdateCellMenu)),
        Menu("tableMenu", QT_TRANSLATE_NOOP("Menu", "ﾃｰﾌﾞﾙ(&T)"), table),
        Menu("viewMenu", QT_TRANSLATE_NOOP("Menu", "表示(&V)"), view),
        Menu("windowMenu", QT_TRANSLATE_NOOP("Menu", "ｳｨﾝﾄﾞｳ(&W)"), window),
        Menu("helpMenu", QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"), help),
    };
    // Filling the menus also sets undoAction_, redoAction_ and showMarkupAction_, which the code
    // after this loop uses.
    for (const MenuEntry& entry : bar) {
        QMenu* menu = menuBar()->addMenu(MenuCaption(entry));
        // Every command is chosen from a menu; it finds the text being typed in its cell.
        connect(menu, &QMenu::aboutToShow, this, [this] { grid_->CommitEditor(); });
        // Slots run in the order they were connected. As the commit above is connected first, the
        // text being typed is in its cell before the menu's own opening handler, such as
        // UpdateCellMenu, looks at the table.
        FillMenu(*menu, entry);
    }
    // Said after the command that dropped the step, whose own status text comes first.
    undoItems_ = std::make_unique<UndoMenuItems>(editor_, *undoAction_, *redoAction_, [this] {
        // A timer of zero runs when control is back in the event loop, so after the present
        // command has finished. The note panel is the timer's context: if it is destroyed first,
        // the call is dropped.
        QTimer::singleShot(0, status_.NotePanel(), [this] {
            status_.ShowNote(UndoDroppedText(editor_.History().BudgetBytes()));
        });
    });
    // The pane's own close box unchecks its item.
    connect(markup_.get(), &MarkupPane::Closed, showMarkupAction_,
            [this] { showMarkupAction_->setChecked(false); });
}

// Runs each time the cell menu opens. Neither item has keys of its own, so their state matters
// only while the menu is open and need not follow every change of the selection.
void MainWindow::UpdateCellMenu() {
    const GridRect selection = Selection();
    joinAction_->setEnabled(CanJoin(Document(), selection));
    unjoinAction_->setEnabled(CanUnjoin(Document(), selection));
}

void MainWindow::SwitchCellEditing() {
    // The mark has already changed when this runs. Switching off closes an open editor and keeps
    // its text, so no typing is lost.
    grid_->SetInPlaceEditing(cellEditingAction_->isChecked());
}

void MainWindow::SwitchTypedTextIsText() {
    grid_->SetTypedTextIsText(typedTextIsTextAction_->isChecked());
}

void MainWindow::UpdateRowMenu() {
    // Judged as the menu opens, as for the cell menu; this item has no keys either.
    deleteRowsAction_->setEnabled(CanDeleteRows(Document(), Selection()));
}

void MainWindow::UpdateColumnMenu() {
    deleteColumnsAction_->setEnabled(CanDeleteColumns(Document(), Selection()));
}

// Fills one menu and calls itself for each submenu, so the depth of the entry tables sets the
// depth of the menus. The menu and the action that opens it both get the entry's name.
void MainWindow::FillMenu(QMenu& menu, const MenuEntry& entry) {
    menu.setObjectName(QLatin1String(entry.name));
    menu.menuAction()->setObjectName(QLatin1String(entry.name));
    if (entry.handler) {
        // The connection keeps its own copy of the handler, so the entry need not outlive this
        // call.
        connect(&menu, &QMenu::aboutToShow, this, entry.handler);
    }
    for (const MenuEntry& inner : entry.entries) {
        // The order of the tests matters. A submenu may have a handler too, for its opening, so it
        // must be recognised before the handler is taken as the sign of an item. What has neither
        // is a separator.
        if (inner.submenu) {
            FillMenu(*menu.addMenu(MenuCaption(inner)), inner);
        } else if (inner.handler) {
            AddItem(menu, inner);
        } else {
            menu.addSeparator()->setObjectName(QLatin1String(inner.name));
        }
    }
}

void MainWindow::AddItem(QMenu& menu, const MenuEntry& item) {
    QAction* action = menu.addAction(MenuCaption(item));
    action->setObjectName(QLatin1String(item.name));
    if (item.keys != QKeySequence::UnknownKey) {
        // A standard key may stand for several key sequences on a platform, and this sets them
        // all.
        action->setShortcuts(item.keys);
    }
    if (!item.ownKeys.isEmpty()) {
        action->setShortcut(item.ownKeys);
    }
    if (item.keysInGridOnly) {
        // This context looks for the focus in the widgets that hold the action, or in their
        // children. The action is therefore added to the grid as well; in the menu alone its keys
        // would not work from the grid.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid_->addAction(action);
    }
    action->setCheckable(item.checkable);
    // The first radio item of a menu finds no group and makes one as the menu's child; later items
    // find it and join. For the output forms, html5Form makes the group and seven others join it.
    // The search stays with direct children, so that a submenu's group is not taken. A new group
    // allows one checked item at a time.
    if (item.radio) {
        auto* group = menu.findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        (group ? group : new QActionGroup(&menu))->addAction(action);
    }
    // toggled also fires when code changes the mark, which lets ApplySettings switch features on
    // through their items. Radio items use triggered, so setting the mark from code does not run
    // the handler, and choosing a form does not run it a second time for the item that loses its
    // mark.
    connect(action, item.checkable && !item.radio ? &QAction::toggled : &QAction::triggered, this,
            item.handler);
    if (item.kept) {
        // Stores the action in the window's member that the entry names; until then the methods
        // that use the member must not run.
        this->*item.kept = action;
    }
}

} // namespace cq
