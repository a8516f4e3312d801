#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

namespace cq {

// The grid's in-place editor: the item view's own line edit, holding a text of any length (a
// line edit keeps at most 32,767 characters unless told otherwise, and would cut a longer text
// pasted into it or loaded from its cell). The undo and redo keys are the window's there too:
// the text typed so far is stored and taken back as the newest step, rather than undone inside
// the line edit, which the table's undo would then leave showing a text its cell no longer has.
// The desktop's key for pasting as plain text pastes the clipboard's text there, as the paste
// key does, rather than pasting a table into the grid.
//
// With the format shown, a cell text holding markup is drawn as a browser shows it
// (import/ReadableText.h): its lines one under the other, bold and italic as the markup says,
// aligned as the cell's format says; the editor still edits the markup as stored. Other texts
// are drawn as the view draws them. A cell whose text is not well-formed markup gets a small
// mark in its corner.
//
// While typed text is text (文字として入力), the characters "&", "<" and ">" typed or pasted into
// the editor go in as the references "&amp;", "&lt;" and "&gt;", by the keys, by the editor's own
// menu, by the middle button's paste of the selection and by a drop from outside it; what the
// cell held stays.
class CellEditorDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    void SetTypedTextIsText(bool on) { typedTextIsText_ = on; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Piece {
        QString text;
        bool bold = false;
        bool italic = false;
    };
    using Lines = QList<QList<Piece>>;

    // The lines of a cell text, worked out once for each text while it is drawn.
    const Lines& ReadableLines(const QString& text) const;
    void PaintReadable(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;
    static void PaintFaultMark(QPainter* painter, const QRect& cell);

    mutable QHash<QString, Lines> lines_;
    bool typedTextIsText_ = false;
};

} // namespace cq
