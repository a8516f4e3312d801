#include "app/MainWindow.h"

#include "dialogs/StartDialog.h"
#include "files/FileLookup.h"
#include "qt/QtText.h"
#include "setup/Settings.h"
#include "setup/VersionDetection.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>

namespace cq {

MainWindow::MainWindow(PlatformServices& services, std::filesystem::path executable)
    : services_(services), executable_(std::filesystem::absolute(std::move(executable))),
      folder_(executable_.parent_path()), model_(editor_) {
    setWindowTitle(QStringLiteral("Cellquilt"));
    resize(592, 308);
    BuildGrid();
    BuildMarkupPane();
    BuildMenus();
    BuildStatusBar();
    // Each step gives back the selection its command started from or left.
    editor_.SetSelectionReader([this] { return Selection(); });
}

MainWindow::~MainWindow() {
    RemovePreviewPage();
}

int MainWindow::Start(const QString& firstArgument) {
    std::optional<std::string> tagListLine;
    if (const auto tagList = FindInFolder(folder_, "TAGLIST.TXT")) {
        tagListLine = ReadTagListFirstLine(*tagList).value_or(std::string());
    }
    const VersionDecision version = DetectHtmlVersion(tagListLine, firstArgument.toStdString());
    if (version.exitCode != 0) {
        const std::string_view message =
            version.exitCode == kExitVersionUnknown ? kMsgVersionUnknown : kMsgVersionTooOld;
        services_.ShowMessage(nullptr, FromUtf8(message));
        return version.exitCode;
    }
    output_.html4 = version.html4;
    output_.previewFile = (folder_ / "quiltview.html").string();

    TableStart start = ApplySettings();
    {
        // Closed without OK, it leaves the table of one cell with no caption and no summary.
        StartDialog startDialog(this);
        start = Ask(startDialog, start, output_.html4).value_or(start);
    }

    editor_.NewTable(start);
    ShowCaptionAndSummary();
    SetSelection(GridRect{1, 1, 1, 1});
    return 0;
}

TableStart MainWindow::ApplySettings() {
    const std::string ownName = OwnSettingsPath(executable_).filename().string();
    const auto ownFile = FindInFolder(folder_, ownName);
    const OwnSettings own = ownFile ? ReadOwnSettings(*ownFile) : OwnSettings{};
    TableStart start;
    start.attributes.oneLineRows = own.oneLineRows;
    start.coveredCellText = own.coveredCellText;
    grid_->SetCellSizes(own.columnWidth, own.rowHeight, own.fixedColumnWidth, own.fixedRowHeight);
    output_.previewCharset = own.previewCharset;
    showBlocksAction_->setChecked(own.showBlocks);
    showFormatAction_->setChecked(own.showFormat);
    showMarkupAction_->setChecked(own.showMarkup);
    start.attributes.border = own.border;
    start.attributes.width = own.width;
    start.attributes.frame = own.frame;
    start.attributes.rules = own.rules;

    const auto companionFile = FindInFolder(folder_, "WEFTPAD.INI");
    const CompanionSettings companion =
        companionFile ? ReadCompanionSettings(*companionFile) : CompanionSettings{};
    output_.browserPath = companion.browser;
    output_.lowerCaseTags = companion.lowerCaseTags;
    return start;
}

void MainWindow::ShowCaptionAndSummary() {
    const TableDocument& doc = Document();
    // Qt takes "[*]" in a title for the place of its modified mark; doubled, it stands as typed.
    QString title = FromUtf8(doc.caption) + QStringLiteral(" - Cellquilt");
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    const QString summary = QStringLiteral("ｻﾏﾘｰ : ") + FromUtf8(doc.summary);
    const int width = QFontMetrics(statusBar()->font()).horizontalAdvance(summary);
    panel0_->setFixedWidth(width + 10);
    panel0_->setText(summary);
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
    connect(grid_, &GridView::GridClicked, this, &MainWindow::CellClicked);
    connect(grid_, &GridView::RowDragged, this, &MainWindow::MoveRowDragged);
    connect(grid_, &GridView::ColumnDragged, this, &MainWindow::MoveColumnDragged);
    connect(grid_, &GridView::DeletePressed, this, &MainWindow::ClearSelectedTexts);
    setCentralWidget(grid_);
    // After the model, so that the view has followed each change before its spans do.
    spans_ = std::make_unique<BlockSpans>(editor_, *grid_);
}

void MainWindow::BuildMarkupPane() {
    markup_ = std::make_unique<MarkupPane>(editor_, output_, markupBuffer_, services_, this);
    addDockWidget(Qt::RightDockWidgetArea, markup_.get());
    markup_->hide();
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(19);
    panel0_ = new QLabel(bar);
    panel1_ = new QLabel(bar);
    for (QLabel* panel : {panel0_, panel1_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
    }
    panel0_->setFixedWidth(200);
    // The last panel reaches the bar's right end, so that the join message is seen whole.
    panel1_->setMinimumWidth(50);
    bar->addWidget(panel0_);
    bar->addWidget(panel1_, 1);
}

QMenu* MainWindow::AddMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    if (!parent) {
        // Every command is chosen from a menu; it finds the text being typed in its cell.
        connect(menu, &QMenu::aboutToShow, this, [this] { grid_->CommitEditor(); });
    }
    return menu;
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void MainWindow::AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void MainWindow::BuildMenus() {
    QMenu* file = AddMenu(nullptr, "fileMenu", QStringLiteral("ﾌｧｲﾙ(&F)"));
    connect(AddItem(file, "exit", QStringLiteral("終了(&X)")), &QAction::triggered, this,
            &MainWindow::Exit);
    AddSeparator(file, "fileSeparator");
    connect(AddItem(file, "openFile", QStringLiteral("開く(&O)...")), &QAction::triggered, this,
            &MainWindow::OpenFile);
    connect(AddItem(file, "saveAs", QStringLiteral("名前を付けて保存(&A)...")), &QAction::triggered,
            this, &MainWindow::SaveAs);

    QMenu* edit = AddMenu(nullptr, "editMenu", QStringLiteral("編集(&E)"));
    connect(AddItem(edit, "copyMarkup", QStringLiteral("HTML版ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&H)")),
            &QAction::triggered, this, &MainWindow::CopyMarkup);
    AddSeparator(edit, "editSeparator1");
    cellEditingAction_ = AddItem(edit, "cellEditing", QStringLiteral("ｾﾙ編集可能(&E)"));
    cellEditingAction_->setCheckable(true);
    connect(cellEditingAction_, &QAction::triggered, this, &MainWindow::SwitchCellEditing);
    AddSeparator(edit, "editSeparator2");
    QAction* paste = AddItem(edit, "paste", QStringLiteral("貼り付け(&P)"));
    paste->setShortcuts(QKeySequence::Paste);
    // The keys paste into the table only while the grid has the focus (an open cell editor
    // takes them for its own text); chosen from the menu, the item pastes wherever the focus is.
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid_->addAction(paste);
    connect(paste, &QAction::triggered, this, &MainWindow::Paste);
    AddSeparator(edit, "editSeparator3");
    QAction* undo = AddItem(edit, "undo", QString());
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, &MainWindow::Undo);
    QAction* redo = AddItem(edit, "redo", QString());
    redo->setShortcuts(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, &MainWindow::Redo);
    undoItems_ = std::make_unique<UndoMenuItems>(editor_, *undo, *redo);

    QMenu* cell = AddMenu(nullptr, "cellMenu", QStringLiteral("ｾﾙ(&C)"));
    connect(cell, &QMenu::aboutToShow, this, &MainWindow::UpdateCellMenu);
    joinAction_ = AddItem(cell, "joinCells", QStringLiteral("ｾﾙ連結(&S)"));
    connect(joinAction_, &QAction::triggered, this, &MainWindow::JoinCells);
    unjoinAction_ = AddItem(cell, "unjoinCells", QStringLiteral("ｾﾙ連結解除(&C)"));
    connect(unjoinAction_, &QAction::triggered, this, &MainWindow::UnjoinCells);
    AddSeparator(cell, "cellSeparator");
    connect(AddItem(cell, "cellAttributes", QStringLiteral("ｾﾙ属性設定(&A)...")),
            &QAction::triggered, this, &MainWindow::EditCellAttributes);

    QMenu* table = AddMenu(nullptr, "tableMenu", QStringLiteral("ﾃｰﾌﾞﾙ(&T)"));
    QMenu* row = AddMenu(table, "rowMenu", QStringLiteral("行操作(&R)"));
    connect(AddItem(row, "appendRow", QStringLiteral("追加(&A)")), &QAction::triggered, this,
            &MainWindow::AppendRow);
    connect(AddItem(row, "deleteLastRow", QStringLiteral("削除(&D)")), &QAction::triggered, this,
            &MainWindow::DeleteLastRow);
    connect(AddItem(row, "insertRowAbove", QStringLiteral("上に挿入(&I)")), &QAction::triggered,
            this, &MainWindow::InsertRowAbove);
    connect(AddItem(row, "insertRowBelow", QStringLiteral("下に挿入(&B)")), &QAction::triggered,
            this, &MainWindow::InsertRowBelow);
    deleteRowsAction_ = AddItem(row, "deleteSelectedRows", QStringLiteral("選択行を削除(&L)"));
    connect(deleteRowsAction_, &QAction::triggered, this, &MainWindow::DeleteSelectedRows);
    connect(row, &QMenu::aboutToShow, this, &MainWindow::UpdateRowMenu);
    AddSeparator(row, "rowSeparator");
    connect(AddItem(row, "rowAlignment", QStringLiteral("属性(&A)...")), &QAction::triggered, this,
            &MainWindow::EditRowAlignment);
    QMenu* col = AddMenu(table, "columnMenu", QStringLiteral("列操作(&C)"));
    connect(AddItem(col, "appendColumn", QStringLiteral("追加(&A)")), &QAction::triggered, this,
            &MainWindow::AppendColumn);
    connect(AddItem(col, "deleteLastColumn", QStringLiteral("削除(&D)")), &QAction::triggered, this,
            &MainWindow::DeleteLastColumn);
    connect(AddItem(col, "insertColumnLeft", QStringLiteral("左に挿入(&I)")), &QAction::triggered,
            this, &MainWindow::InsertColumnLeft);
    connect(AddItem(col, "insertColumnRight", QStringLiteral("右に挿入(&B)")), &QAction::triggered,
            this, &MainWindow::InsertColumnRight);
    deleteColumnsAction_ =
        AddItem(col, "deleteSelectedColumns", QStringLiteral("選択列を削除(&L)"));
    connect(deleteColumnsAction_, &QAction::triggered, this, &MainWindow::DeleteSelectedColumns);
    connect(col, &QMenu::aboutToShow, this, &MainWindow::UpdateColumnMenu);
    AddSeparator(col, "columnSeparator");
    connect(AddItem(col, "columnAlignment", QStringLiteral("属性(&A)...")), &QAction::triggered,
            this, &MainWindow::EditColumnAlignment);
    AddSeparator(table, "tableSeparator1");
    connect(AddItem(table, "tableAttributes", QStringLiteral("ﾃｰﾌﾞﾙ属性(&A)...")),
            &QAction::triggered, this, &MainWindow::EditTableAttributes);
    AddSeparator(table, "tableSeparator2");
    connect(AddItem(table, "unjoinAll", QStringLiteral("全ｾﾙ連結解除(N)")), &QAction::triggered,
            this, &MainWindow::UnjoinAll);

    QMenu* view = AddMenu(nullptr, "viewMenu", QStringLiteral("表示(&V)"));
    showBlocksAction_ = AddItem(view, "showBlocks", QStringLiteral("結合を表示(&J)"));
    showFormatAction_ = AddItem(view, "showFormat", QStringLiteral("書式を表示(&F)"));
    showMarkupAction_ = AddItem(view, "showMarkup", QStringLiteral("ﾏｰｸｱｯﾌﾟ(&M)"));
    for (auto [item, click] : {std::pair{showBlocksAction_, &MainWindow::ShowBlocks},
                               {showFormatAction_, &MainWindow::ShowFormat},
                               {showMarkupAction_, &MainWindow::ShowMarkup}}) {
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, click);
    }
    // The pane's own close box unchecks its item.
    connect(markup_.get(), &MarkupPane::Closed, showMarkupAction_,
            [this] { showMarkupAction_->setChecked(false); });

    QMenu* window = AddMenu(nullptr, "windowMenu", QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    connect(AddItem(window, "openPreview", QStringLiteral("ﾌﾞﾗｳｻﾞ起動(&B)")), &QAction::triggered,
            this, &MainWindow::OpenPreview);
    AddSeparator(window, "windowSeparator");
    connect(AddItem(window, "maximize", QStringLiteral("最大化(&X)")), &QAction::triggered, this,
            &MainWindow::MaximizeWindow);
    connect(AddItem(window, "minimize", QStringLiteral("最小化(&N)")), &QAction::triggered, this,
            &MainWindow::MinimizeWindow);
    connect(AddItem(window, "restore", QStringLiteral("元へ戻す(&R)")), &QAction::triggered, this,
            &MainWindow::RestoreWindow);

    QMenu* help = AddMenu(nullptr, "helpMenu", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    connect(AddItem(help, "helpText", QStringLiteral("ﾍﾙﾌﾟﾃｷｽﾄ(&T)")), &QAction::triggered, this,
            &MainWindow::ShowHelpText);
    AddSeparator(help, "helpSeparator");
    connect(AddItem(help, "about", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)")), &QAction::triggered, this,
            &MainWindow::ShowAbout);
}

} // namespace cq
