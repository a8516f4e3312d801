#include "app/CellEditor.h"

#include "app/GridModel.h"
#include "import/ReadableText.h"
#include "qt/QtText.h"
#include "text/MarkupReference.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

#include <limits>
#include <string_view>

namespace cq {

namespace {

// Texts drawn before are kept while there are fewer than this many; a screen shows far fewer.
constexpr qsizetype kKeptTexts = 4096;

const QKeySequence kPasteAsText(Qt::CTRL | Qt::SHIFT | Qt::Key_V);

// The whole combination must match, so Ctrl+V without Shift is left to the line edit.
bool IsPasteAsText(const QKeyEvent& key) {
    return QKeySequence(key.keyCombination()) == kPasteAsText;
}

// The keys of 編集 > 下方向にｺﾋﾟｰ and 右方向にｺﾋﾟｰ.
bool IsFillKey(const QKeyEvent& key) {
    const QKeySequence sequence(key.keyCombination());
    return sequence == QKeySequence(Qt::CTRL | Qt::Key_D) ||
           sequence == QKeySequence(Qt::CTRL | Qt::Key_R);
}

// Markup shows differently in a browser only where it has a tag or a character reference.
bool HoldsMarkup(const QString& text) {
    // A quick test that may say yes too often: "a < b" passes as well and merely takes the longer
    // way through ReadableLines.
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

// Text whose characters "&", "<" and ">" stand as the references that markup writes them as, so
// that markup shows it as it is.
QString TextAsMarkup(const QString& text) {
    QString markup;
    markup.reserve(text.size());
    for (const QChar ch : text) {
        const std::string_view reference = ch.unicode() < 0x80
                                               ? MarkupReference(static_cast<char>(ch.unicode()))
                                               : std::string_view();
        if (reference.empty()) {
            markup.append(ch);
        } else {
            markup.append(QLatin1StringView(reference.data(), reference.size()));
        }
    }
    return markup;
}

// Whether an item of the line edit's own menu is its paste item: named so by newer Qt versions,
// else captioned with the line edit's own translated caption, before any shortcut text.
bool IsPasteItem(const QAction& action) {
    if (action.objectName() == QLatin1String("edit-paste")) {
        return true;
    }
    // Qt's own translation of its own caption, which this program's translations do not hold.
    static constexpr char kContext[] = "QLineEdit";
    static constexpr char kPaste[] = "&Paste";
    const QString caption = QCoreApplication::translate(kContext, kPaste);
    return action.text().section(QLatin1Char('\t'), 0, 0) == caption;
}

// The line edit's own menu with its paste item pasting the clipboard's text as text.
void ShowMenuPastingAsText(QLineEdit& line, const QPoint& where) {
    const std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (IsPasteItem(*action)) {
            QObject::disconnect(action, &QAction::triggered, &line, nullptr);
            QObject::connect(action, &QAction::triggered, &line, [&line] {
                line.insert(TextAsMarkup(QGuiApplication::clipboard()->text()));
            });
        }
    }
    menu->exec(where);
}

// What a mouse puts into the line edit from outside it, as text: the selection pasted with the
// middle button, or a text dropped from another program or widget. A text dragged within the
// line edit is its own and is moved as it is.
bool PutInAsText(QLineEdit& line, QEvent& event) {
    if (line.isReadOnly()) {
        return false;
    }
    if (event.type() == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
            return false;
        }
        line.deselect();
        line.setCursorPosition(line.cursorPositionAt(mouse.position().toPoint()));
        line.insert(TextAsMarkup(clipboard->text(QClipboard::Selection)));
        return true;
    }
    if (event.type() == QEvent::Drop) {
        auto& drop = static_cast<QDropEvent&>(event);
        if (drop.source() == &line || !drop.mimeData()->hasText()) {
            return false;
        }
        line.deselect();
        line.setCursorPosition(line.cursorPositionAt(drop.position().toPoint()));
        line.insert(TextAsMarkup(drop.mimeData()->text()));
        drop.acceptProposedAction();
        line.setFocus();
        return true;
    }
    return false;
}

} // namespace

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Set before the view loads the cell's text into the editor, which would otherwise already
        // be cut.
        line->setMaxLength(std::numeric_limits<int>::max());
    }
    return editor;
}

// A line edit claims the undo and redo keys before any shortcut sees them; left unclaimed, they
// reach the window's undo and redo items. The key for pasting as plain text, which a line edit
// leaves to the shortcuts, is claimed and pastes; the fill keys, which it leaves too, are
// claimed and do nothing, so that no fill is made while a cell is edited.
bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
        if (IsPasteAsText(*key) || IsFillKey(*key)) {
            event->accept();
            return true;
        }
    }
    auto* line = qobject_cast<QLineEdit*>(object);
    if (event->type() == QEvent::KeyPress && line) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool paste = IsPasteAsText(*key) || key->matches(QKeySequence::Paste);
        if (paste && typedTextIsText_) {
            line->insert(TextAsMarkup(QGuiApplication::clipboard()->text()));
            return true;
        }
        if (IsPasteAsText(*key)) {
            line->paste();
            return true;
        }
        if (typedTextIsText_) {
            if (const QString typed = TextAsMarkup(key->text()); typed != key->text()) {
                line->insert(typed);
                return true;
            }
        }
    }
    if (line && typedTextIsText_) {
        if (event->type() == QEvent::ContextMenu) {
            ShowMenuPastingAsText(*line, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (PutInAsText(*line, *event)) {
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The reference points into lines_ and holds only until the next call, which may clear or grow the
// table; paint makes one call and is done with it before it returns.
const CellEditorDelegate::Lines& CellEditorDelegate::ReadableLines(const QString& text) const {
    if (const auto found = lines_.constFind(text); found != lines_.constEnd()) {
        return *found;
    }
    if (lines_.size() >= kKeptTexts) {
        lines_.clear();
    }
    // Starts with one empty line, so the result has at least one and lines.back() is valid from
    // the first run on.
    Lines lines(1);
    for (const TextRun& run : ReadableRunsOfCell(text.toStdString())) {
        // Only a line break starts a new line, not a new run: a bold "a\nb" followed by a plain
        // "c" gives the lines "a" and "bc", the second made of two pieces.
        const QStringList parts = FromUtf8(run.text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                lines.append(QList<Piece>());
            }
            // An empty part adds no piece, but its line stays: "a\n\nb" gives three lines, the
            // middle one blank and still taking its height.
            if (!parts[i].isEmpty()) {
                lines.back().append(Piece{parts[i], run.bold, run.italic});
            }
        }
    }
    return *lines_.insert(text, lines);
}

void CellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* model = qobject_cast<const GridModel*>(index.model());
    if (!model || !model->FormatShown() || !HoldsMarkup(index.data(Qt::DisplayRole).toString())) {
        QStyledItemDelegate::paint(painter, option, index);
    } else {
        PaintReadable(painter, option, index);
    }
    if (model && model->FormatShown() && index.data(GridModel::kMarkupFaultRole).toBool()) {
        PaintFaultMark(painter, option.rect);
    }
}

// A small triangle in the cell's top right corner, in the colour of a spelling mistake's line.
void CellEditorDelegate::PaintFaultMark(QPainter* painter, const QRect& cell) {
    constexpr int kSide = 6;
    const QPoint corner = cell.topRight();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xD0, 0x20, 0x20));
    const QPoint triangle[] = {corner, corner - QPoint(kSide, 0), corner + QPoint(0, kSide)};
    painter->drawPolygon(triangle, 3);
    painter->restore();
}

void CellEditorDelegate::PaintReadable(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const Lines& lines = ReadableLines(item.text);
    // The cell without its text: background, selection and focus as the view draws them.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                           .adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font);
    const int lineHeight = metrics.height();
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const Qt::Alignment align = item.displayAlignment;
    int y = area.top();
    if (align & Qt::AlignVCenter) {
        y += (area.height() - textHeight) / 2;
    } else if (align & Qt::AlignBottom) {
        y += area.height() - textHeight;
    }
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    painter->save();
    painter->setClipRect(area);
    painter->setPen(item.palette.color(group, role));
    for (const QList<Piece>& line : lines) {
        QList<QFont> fonts;
        int width = 0;
        for (const Piece& piece : line) {
            QFont font = item.font;
            font.setBold(font.bold() || piece.bold);
            font.setItalic(font.italic() || piece.italic);
            width += QFontMetrics(font).horizontalAdvance(piece.text);
            fonts.append(font);
        }
        int x = area.left();
        if (align & Qt::AlignHCenter) {
            x += (area.width() - width) / 2;
        } else if (align & Qt::AlignRight) {
            x += area.width() - width;
        }
        for (qsizetype i = 0; i < line.size(); ++i) {
            painter->setFont(fonts[i]);
            const QFontMetrics pieceMetrics(fonts[i]);
            painter->drawText(QPoint(x, y + pieceMetrics.ascent()), line[i].text);
            x += pieceMetrics.horizontalAdvance(line[i].text);
        }
        y += lineHeight;
    }
    painter->restore();
}

} // namespace cq
