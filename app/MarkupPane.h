#pragma once

#include "app/PlatformServices.h"
#include "html/MarkupBuffer.h"
#include "import/CellMarkupCheck.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"
#include "setup/OutputSettings.h"

#include <QDockWidget>
#include <QTimer>

#include <string>

class QLabel;

namespace cq {

class MarkupView;

// The markup pane: the table markup exactly as the copy command puts it on the clipboard,
// read-only, with its size in bytes and, in the HTML5 form, the block it had to cut, and above
// it, while there are any, how many cells hold text that is not well-formed markup and which is
// the first. A finished unit of change or a new table has the markup built again once the event
// loop is free, so that the changes of one turn cost one build and none holds up the command;
// while the pane is hidden nothing is built, and showing it builds what it missed.
class MarkupPane final : public QDockWidget, public TableListener {
    Q_OBJECT
public:
    // The markup is built in `buffer`, which the pane shares with other builds.
    MarkupPane(TableEditor& editor, const OutputSettings& output, MarkupBuffer& buffer,
               const CellMarkupFaults& faults, PlatformServices& services, QWidget* parent);
    ~MarkupPane() override;

    // The markup shown; it is the document's as long as no build waits.
    const std::string& Markup() const;
    // The markup shown when it is the document's as it stands, else null.
    const std::string* CurrentMarkup() const;
    bool BuildWaiting() const { return timer_.isActive(); }
    MarkupView* View() const { return view_; }
    QLabel* SizeLabel() const { return size_; }
    // The block the HTML5 form cuts at its row group's end, shown above the size while it has one.
    QLabel* CutLabel() const { return cut_; }
    QLabel* FaultLabel() const { return faultLabel_; }

    // A unit under way leaves the markup shown behind the document until the build after it.
    void UnitBegun(std::string_view name) override;
    void UnitEnded() override;
    void Reset() override;

    // The markup shown is the document's no longer (the output settings changed, say): it is
    // built again once the event loop is free, or when the pane is next shown.
    void Outdate();

    // The next showing gives the pane this width (a remembered one), as far as the window allows.
    void SetWidthWhenShown(int width) { widthWhenShown_ = width; }

signals:
    // The user closed the pane by its close box.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void CopySelection();

    TableEditor& editor_;
    const OutputSettings& output_;
    MarkupBuffer& buffer_;
    const CellMarkupFaults& faults_;
    PlatformServices& services_;
    MarkupView* view_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* cut_ = nullptr;
    QLabel* faultLabel_ = nullptr;
    QTimer timer_;
    bool outdated_ = true;
    int widthWhenShown_ = 0; // 0 for the width the window gives it
};

} // namespace cq
