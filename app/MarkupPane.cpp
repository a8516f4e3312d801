/*
 * Shows the table's output markup in a dock pane and keeps it in step with the document through
 * the editor's listener calls. Those calls set outdated_, and the ones that end a change also
 * start a zero-interval timer if the pane is visible. Build then runs from the timer or from
 * showEvent, fills the view and the three labels, and clears the flag. The constructor and
 * destructor register and unregister the pane, so the editor and the other referenced objects must
 * outlive it.
 */
#include "app/MarkupPane.h"

#include "app/Messages.h"

#include "app/MarkupView.h"
#include "app/Messages.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "qt/QtText.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace cq {

MarkupPane::MarkupPane(TableEditor& editor, const OutputSettings& output, MarkupBuffer& buffer,
                       const CellMarkupFaults& faults, PlatformServices& services, QWidget* parent)
    : QDockWidget(tr("ﾏｰｸｱｯﾌﾟ"), parent), editor_(editor), output_(output), buffer_(buffer),
      faults_(faults), services_(services) {
    setObjectName(QStringLiteral("markupPane"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    view_ = new MarkupView(body);
    view_->setObjectName(QStringLiteral("markupView"));
    size_ = new QLabel(body);
    size_->setObjectName(QStringLiteral("markupSize"));
    size_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A blank's room at the right, so that the last glyph is drawn clear of the pane's edge
    // rather than cut by it.
    size_->setIndent(size_->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    cut_ = new QLabel(body);
    cut_->setObjectName(QStringLiteral("markupCut"));
    cut_->setWordWrap(true);
    cut_->setIndent(size_->indent());
    cut_->hide();
    faultLabel_ = new QLabel(body);
    faultLabel_->setObjectName(QStringLiteral("markupFaults"));
    // The fault texts contain literal tags and "&lt;", which automatic format detection could
    // render as rich text.
    faultLabel_->setTextFormat(Qt::PlainText);
    faultLabel_->setStyleSheet(QStringLiteral("color: #D02020"));
    faultLabel_->hide();
    layout->addWidget(faultLabel_);
    layout->addWidget(view_, 1);
    layout->addWidget(cut_);
    layout->addWidget(size_);
    setWidget(body);

    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &MarkupPane::Build);
    connect(view_, &MarkupView::CopyRequested, this, &MarkupPane::CopySelection);
    // From here on listener calls can reach Outdate, so the timer and the view are set up first.
    editor_.AddListener(*this);
}

MarkupPane::~MarkupPane() {
    editor_.RemoveListener(*this);
}

const std::string& MarkupPane::Markup() const {
    return view_->Text();
}

// The pane is outdated by every finished unit of change and new table, shown or not.
const std::string* MarkupPane::CurrentMarkup() const {
    return outdated_ ? nullptr : &view_->Text();
}

void MarkupPane::UnitBegun(std::string_view) {
    // No build is started here, as the document is about to change; CurrentMarkup returns null
    // meanwhile.
    outdated_ = true;
}

void MarkupPane::UnitEnded() {
    Outdate();
}

void MarkupPane::Reset() {
    Outdate();
}

void MarkupPane::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // The width is cleared once applied, so later showings leave the user's own sizing alone.
    // Without a main window as parent it stays pending.
    if (auto* window = qobject_cast<QMainWindow*>(parentWidget()); window && widthWhenShown_ > 0) {
        window->resizeDocks({this}, {widthWhenShown_}, Qt::Horizontal);
        widthWhenShown_ = 0;
    }
    if (outdated_) {
        Build();
    }
}

void MarkupPane::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    emit Closed();
}

void MarkupPane::Outdate() {
    outdated_ = true;
    if (isVisible()) {
        timer_.start();
    }
}

void MarkupPane::Build() {
    // A build from showEvent also covers one still waiting in the timer, which would otherwise run
    // again for nothing.
    timer_.stop();
    // The buffer is shared, so the view must take its own copy in SetText before anything else
    // builds there.
    const std::string_view markup = BuildOutputMarkup(editor_.Document(), output_, buffer_);
    size_->setText(tr("%1 ﾊﾞｲﾄ").arg(markup.size()));
    const QString cut = output_.language == TableLanguage::html && output_.form == HtmlForm::html5
                            ? Html5CutText(BlocksAcrossRowGroups(editor_.Document()))
                            : QString();
    cut_->setText(cut);
    cut_->setVisible(!cut.isEmpty());
    view_->SetText(markup);
    const std::optional<CellMarkupFault> first = faults_.First();
    faultLabel_->setVisible(first.has_value());
    if (first) {
        faultLabel_->setText(tr("ﾏｰｸｱｯﾌﾟとして正しくないｾﾙ: %1 個\n最初は%2")
                                 .arg(faults_.Count())
                                 .arg(MarkupFaultText(*first)));
    }
    // Cleared last, so CurrentMarkup stays null until the view holds the new text.
    outdated_ = false;
}

void MarkupPane::CopySelection() {
    const std::string selected = view_->SelectedText();
    // An empty selection leaves the clipboard's contents alone.
    if (!selected.empty()) {
        services_.SetClipboardText(selected);
    }
}

} // namespace cq
