#pragma once

#include "app/GridModel.h"
#include "app/PlatformServices.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <QMainWindow>
#include <QPersistentModelIndex>

#include <cstdint>
#include <string_view>
#include <vector>

class QAction;
class QHeaderView;
class QLabel;
class QMenu;
class QModelIndex;
class QTableView;

namespace cq {

class TFAbout;
class TFTableAttribute;
class TFCellAtt;
class TFColRowAtt;

// The main window: the grid over the table document, the menu tree and the status bar.
// Command handlers read the selection, call one operation of the document and apply its result
// to the view.
class TFMain final : public QMainWindow {
    Q_OBJECT
public:
    TFMain(PlatformServices& services, QString executablePath);
    ~TFMain() override;

    // The whole start-up: version detection, settings, start dialog, model. Returns 0 when the
    // window is ready to be shown, otherwise the exit code of a fatal start-up condition (the
    // message has been shown).
    int FormCreate(const QString& firstArgument);

    // The dialogs the commands show, created hidden once the start-up has succeeded.
    void CreateDialogs();

    void RefreshTitleAndSummary();

    TableDocument& Document() { return doc_; }
    const TableDocument& Document() const { return doc_; }
    QTableView* SGTable() const { return grid_; }
    GridModel& GridAdapter() { return model_; }
    QLabel* StatusPanel(int index) const { return index == 0 ? panel0_ : panel1_; }
    PlatformServices& Services() { return services_; }
    // The folder that holds the executable, ending with a path separator.
    const QString& ExecutableFolder() const { return folder_; }

    // The grid's selection as grid coordinates; always one non-empty rectangle of data cells.
    GridRect Selection() const;
    void SetSelection(const GridRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildGrid();
    void BuildStatusBar();
    void ApplySettings();
    void KeepSelectionNonEmpty();
    void FormDestroy();

    // Edit commands.
    void MEHtmlCopyClick();

    // Browser preview.
    void MWBrowserClick();

    // Cell merging, grid clicks and cell editing.
    void MCellClick();
    void MCSpanClick();
    void MCClearSpanClick();
    void MTAllSpanClearClick();
    void SGTableClick();
    void SGTableDblClick(const QModelIndex& index);
    void CommitCellEdit();
    void MECellEditingClick();

    // Rows and columns: appended and deleted at the end, moved by dragging their headers.
    void MTRowAddClick();
    void MTRowDeleteClick();
    void MTColAddClick();
    void MTColDeleteClick();
    void SGTableRowMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void SGTableColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void ApplyHeaderMove(QHeaderView* header, bool (GridModel::*move)(int, int), int logicalIndex,
                         int oldVisualIndex, int newVisualIndex);

    // Window, help and about commands.
    void MFExitClick();
    void MWMaxClick();
    void MWMinClick();
    void MWNormalClick();
    void MHHelpTextClick();
    void MHAboutClick();

    // Attribute commands.
    void MTTAttributeClick();
    void MCAttributeClick();
    void MTRowAttrClick();
    void MTColAttrClick();
    // Shows the row and column dialog for entries first to last of FRowAttrs or FColAttrs and
    // stores the chosen pair into all of them on OK.
    void EditLineAlignment(std::vector<std::int32_t>& list, int first, int last,
                           const QString& caption, std::string_view unit);

    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    void AddSeparator(QMenu* menu, const char* name);

    PlatformServices& services_;
    QString executablePath_;
    QString folder_;
    TableDocument doc_;
    GridModel model_;
    QTableView* grid_ = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
    QAction* MECellEditing = nullptr;
    QAction* MCSpan = nullptr;
    QAction* MCClearSpan = nullptr;
    bool undoingHeaderMove_ = false;
    bool gridPressed_ = false;              // a left press that a release will make a click
    QPersistentModelIndex gridPressedCell_; // the cell of the last left press
    TFAbout* FAbout = nullptr;
    TFTableAttribute* FTableAttribute = nullptr;
    TFCellAtt* FCellAtt = nullptr;
    TFColRowAtt* FColRowAtt = nullptr;
};

} // namespace cq
