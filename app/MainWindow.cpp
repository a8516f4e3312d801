#include "app/MainWindow.h"

#include "app/QtText.h"
#include "dialogs/OpenDialog.h"
#include "files/FileLookup.h"
#include "setup/Settings.h"
#include "setup/VersionDetection.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>

namespace cq {

TFMain::TFMain(PlatformServices& services, std::filesystem::path executable)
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

TFMain::~TFMain() {
    FormDestroy();
}

int TFMain::FormCreate(const QString& firstArgument) {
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
    output_.FHtml4 = version.html4;
    output_.FPreviewFile = (folder_ / "quiltview.html").string();

    TableStart start = ApplySettings();
    {
        // Closed without OK, it leaves the table of one cell with no caption and no summary.
        TFOpenDIalog FOpenDIalog(this);
        start = Ask(FOpenDIalog, start, output_.FHtml4).value_or(start);
    }

    editor_.NewTable(start);
    RefreshTitleAndSummary();
    SetSelection(GridRect{1, 1, 1, 1});
    return 0;
}

TableStart TFMain::ApplySettings() {
    const std::string ownName = OwnSettingsPath(executable_).filename().string();
    const auto ownFile = FindInFolder(folder_, ownName);
    const OwnSettings own = ownFile ? ReadOwnSettings(*ownFile) : OwnSettings{};
    TableStart start;
    start.attributes.FShortOutput = own.ShortOutput;
    start.connectionText = own.ConnectionString;
    grid_->SetCellSizes(own.ColWidth, own.RowHeight, own.BorderColWidth, own.BorderRowHeight);
    output_.FCharset = own.ShiftJIS;
    MVShowBlocks->setChecked(own.ShowBlocks);
    MVShowFormat->setChecked(own.ShowFormat);
    MVShowMarkup->setChecked(own.ShowMarkup);
    start.attributes.FBorder = own.Border;
    start.attributes.FTableWidth = own.Width;
    start.attributes.FFrame = own.Frame;
    start.attributes.FRules = own.Rules;

    const auto companionFile = FindInFolder(folder_, "WEFTPAD.INI");
    const CompanionSettings companion =
        companionFile ? ReadCompanionSettings(*companionFile) : CompanionSettings{};
    output_.FBrowserPath = companion.Browser;
    output_.FTagLower = companion.TagLower;
    return start;
}

void TFMain::RefreshTitleAndSummary() {
    const TableDocument& doc = Document();
    // Qt takes "[*]" in a title for the place of its modified mark; doubled, it stands as typed.
    QString title = FromUtf8(doc.FTableCaption) + QStringLiteral(" - Cellquilt");
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    const QString summary = QStringLiteral("ｻﾏﾘｰ : ") + FromUtf8(doc.FTableSummary);
    const int width = QFontMetrics(statusBar()->font()).horizontalAdvance(summary);
    panel0_->setFixedWidth(width + 10);
    panel0_->setText(summary);
}

// The preview page goes only when this run wrote it and it is still that file: a page of the
// same name that the user or another running copy of the program put there stays.
void TFMain::FormDestroy() {
    if (previewWritten_) {
        RemoveIfStill(output_.FPreviewFile, *previewWritten_);
    }
}

void TFMain::BuildGrid() {
    grid_ = new GridView(model_, this);
    connect(grid_, &GridView::GridClicked, this, &TFMain::SGTableClick);
    connect(grid_, &GridView::RowDragged, this, &TFMain::SGTableRowMoved);
    connect(grid_, &GridView::ColumnDragged, this, &TFMain::SGTableColumnMoved);
    connect(grid_, &GridView::DeletePressed, this, &TFMain::SGTableDeleteKey);
    setCentralWidget(grid_);
    // After the model, so that the view has followed each change before its spans do.
    spans_ = std::make_unique<BlockSpans>(editor_, *grid_);
}

void TFMain::BuildMarkupPane() {
    markup_ = std::make_unique<MarkupPane>(editor_, output_, markupBuffer_, services_, this);
    addDockWidget(Qt::RightDockWidgetArea, markup_.get());
    markup_->hide();
}

void TFMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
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

QMenu* TFMain::AddMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    if (!parent) {
        // Every command is chosen from a menu; it finds the text being typed in its cell.
        connect(menu, &QMenu::aboutToShow, this, [this] { grid_->CommitEditor(); });
    }
    return menu;
}

QAction* TFMain::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void TFMain::AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void TFMain::BuildMenus() {
    QMenu* file = AddMenu(nullptr, "MFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    connect(AddItem(file, "MFExit", QStringLiteral("終了(&X)")), &QAction::triggered, this,
            &TFMain::MFExitClick);
    AddSeparator(file, "NF1");
    connect(AddItem(file, "MFOpen", QStringLiteral("開く(&O)...")), &QAction::triggered, this,
            &TFMain::MFOpenClick);
    connect(AddItem(file, "MFSaveAs", QStringLiteral("名前を付けて保存(&A)...")),
            &QAction::triggered, this, &TFMain::MFSaveAsClick);

    QMenu* edit = AddMenu(nullptr, "MEdit", QStringLiteral("編集(&E)"));
    connect(AddItem(edit, "MEHtmlCopy", QStringLiteral("HTML版ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&H)")),
            &QAction::triggered, this, &TFMain::MEHtmlCopyClick);
    AddSeparator(edit, "N7");
    MECellEditing = AddItem(edit, "MECellEditing", QStringLiteral("ｾﾙ編集可能(&E)"));
    MECellEditing->setCheckable(true);
    connect(MECellEditing, &QAction::triggered, this, &TFMain::MECellEditingClick);
    AddSeparator(edit, "NE1");
    QAction* paste = AddItem(edit, "MEPaste", QStringLiteral("貼り付け(&P)"));
    paste->setShortcuts(QKeySequence::Paste);
    // The keys paste into the table only while the grid has the focus (an open cell editor
    // takes them for its own text); chosen from the menu, the item pastes wherever the focus is.
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid_->addAction(paste);
    connect(paste, &QAction::triggered, this, &TFMain::MEPasteClick);
    AddSeparator(edit, "NE2");
    QAction* undo = AddItem(edit, "MEUndo", QString());
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, &TFMain::MEUndoClick);
    QAction* redo = AddItem(edit, "MERedo", QString());
    redo->setShortcuts(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, &TFMain::MERedoClick);
    undoItems_ = std::make_unique<UndoMenuItems>(editor_, *undo, *redo);

    QMenu* cell = AddMenu(nullptr, "MCell", QStringLiteral("ｾﾙ(&C)"));
    connect(cell, &QMenu::aboutToShow, this, &TFMain::MCellClick);
    MCSpan = AddItem(cell, "MCSpan", QStringLiteral("ｾﾙ連結(&S)"));
    connect(MCSpan, &QAction::triggered, this, &TFMain::MCSpanClick);
    MCClearSpan = AddItem(cell, "MCClearSpan", QStringLiteral("ｾﾙ連結解除(&C)"));
    connect(MCClearSpan, &QAction::triggered, this, &TFMain::MCClearSpanClick);
    AddSeparator(cell, "N2");
    connect(AddItem(cell, "MCAttribute", QStringLiteral("ｾﾙ属性設定(&A)...")), &QAction::triggered,
            this, &TFMain::MCAttributeClick);

    QMenu* table = AddMenu(nullptr, "MTable", QStringLiteral("ﾃｰﾌﾞﾙ(&T)"));
    QMenu* row = AddMenu(table, "MTRow", QStringLiteral("行操作(&R)"));
    connect(AddItem(row, "MTRowAdd", QStringLiteral("追加(&A)")), &QAction::triggered, this,
            &TFMain::MTRowAddClick);
    connect(AddItem(row, "MTRowDelete", QStringLiteral("削除(&D)")), &QAction::triggered, this,
            &TFMain::MTRowDeleteClick);
    connect(AddItem(row, "MTRowInsertAbove", QStringLiteral("上に挿入(&I)")), &QAction::triggered,
            this, &TFMain::MTRowInsertAboveClick);
    connect(AddItem(row, "MTRowInsertBelow", QStringLiteral("下に挿入(&B)")), &QAction::triggered,
            this, &TFMain::MTRowInsertBelowClick);
    MTRowDeleteSelected = AddItem(row, "MTRowDeleteSelected", QStringLiteral("選択行を削除(&L)"));
    connect(MTRowDeleteSelected, &QAction::triggered, this, &TFMain::MTRowDeleteSelectedClick);
    connect(row, &QMenu::aboutToShow, this, &TFMain::MTRowClick);
    AddSeparator(row, "N1");
    connect(AddItem(row, "MTRowAttr", QStringLiteral("属性(&A)...")), &QAction::triggered, this,
            &TFMain::MTRowAttrClick);
    QMenu* col = AddMenu(table, "MTCol", QStringLiteral("列操作(&C)"));
    connect(AddItem(col, "MTColAdd", QStringLiteral("追加(&A)")), &QAction::triggered, this,
            &TFMain::MTColAddClick);
    connect(AddItem(col, "MTColDelete", QStringLiteral("削除(&D)")), &QAction::triggered, this,
            &TFMain::MTColDeleteClick);
    connect(AddItem(col, "MTColInsertLeft", QStringLiteral("左に挿入(&I)")), &QAction::triggered,
            this, &TFMain::MTColInsertLeftClick);
    connect(AddItem(col, "MTColInsertRight", QStringLiteral("右に挿入(&B)")), &QAction::triggered,
            this, &TFMain::MTColInsertRightClick);
    MTColDeleteSelected = AddItem(col, "MTColDeleteSelected", QStringLiteral("選択列を削除(&L)"));
    connect(MTColDeleteSelected, &QAction::triggered, this, &TFMain::MTColDeleteSelectedClick);
    connect(col, &QMenu::aboutToShow, this, &TFMain::MTColClick);
    AddSeparator(col, "N3");
    connect(AddItem(col, "MTColAttr", QStringLiteral("属性(&A)...")), &QAction::triggered, this,
            &TFMain::MTColAttrClick);
    AddSeparator(table, "N5");
    connect(AddItem(table, "MTTAttribute", QStringLiteral("ﾃｰﾌﾞﾙ属性(&A)...")), &QAction::triggered,
            this, &TFMain::MTTAttributeClick);
    AddSeparator(table, "N6");
    connect(AddItem(table, "MTAllSpanClear", QStringLiteral("全ｾﾙ連結解除(N)")),
            &QAction::triggered, this, &TFMain::MTAllSpanClearClick);

    QMenu* view = AddMenu(nullptr, "MView", QStringLiteral("表示(&V)"));
    MVShowBlocks = AddItem(view, "MVShowBlocks", QStringLiteral("結合を表示(&J)"));
    MVShowFormat = AddItem(view, "MVShowFormat", QStringLiteral("書式を表示(&F)"));
    MVShowMarkup = AddItem(view, "MVShowMarkup", QStringLiteral("ﾏｰｸｱｯﾌﾟ(&M)"));
    for (auto [item, click] : {std::pair{MVShowBlocks, &TFMain::MVShowBlocksClick},
                               {MVShowFormat, &TFMain::MVShowFormatClick},
                               {MVShowMarkup, &TFMain::MVShowMarkupClick}}) {
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, click);
    }
    // The pane's own close box unchecks its item.
    connect(markup_.get(), &MarkupPane::closed, MVShowMarkup,
            [this] { MVShowMarkup->setChecked(false); });

    QMenu* window = AddMenu(nullptr, "MWindow", QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    connect(AddItem(window, "MWBrowser", QStringLiteral("ﾌﾞﾗｳｻﾞ起動(&B)")), &QAction::triggered,
            this, &TFMain::MWBrowserClick);
    AddSeparator(window, "N8");
    connect(AddItem(window, "MWMax", QStringLiteral("最大化(&X)")), &QAction::triggered, this,
            &TFMain::MWMaxClick);
    connect(AddItem(window, "MWMin", QStringLiteral("最小化(&N)")), &QAction::triggered, this,
            &TFMain::MWMinClick);
    connect(AddItem(window, "MWNormal", QStringLiteral("元へ戻す(&R)")), &QAction::triggered, this,
            &TFMain::MWNormalClick);

    QMenu* help = AddMenu(nullptr, "MHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    connect(AddItem(help, "MHHelpText", QStringLiteral("ﾍﾙﾌﾟﾃｷｽﾄ(&T)")), &QAction::triggered, this,
            &TFMain::MHHelpTextClick);
    AddSeparator(help, "N4");
    connect(AddItem(help, "MHAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)")), &QAction::triggered, this,
            &TFMain::MHAboutClick);
}

} // namespace cq
