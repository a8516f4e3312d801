#pragma once

#include "app/MainWindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace cq::testing {

inline QModelIndex CellIndex(MainWindow& w, int c, int r) {
    return w.Grid()->model()->index(r - 1, c - 1);
}

// A mouse click on grid cell (c, r), as the user makes it on the screen.
inline void ClickCell(MainWindow& w, int c, int r, Qt::KeyboardModifiers modifiers = {}) {
    QTableView* grid = w.Grid();
    grid->scrollTo(CellIndex(w, c, r));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(CellIndex(w, c, r)).center());
}

// A press on cell (c1, r1), the mouse dragged with the button down, and the release on (c2, r2).
inline void DragCells(MainWindow& w, int c1, int r1, int c2, int r2) {
    QWidget* viewport = w.Grid()->viewport();
    const QPoint from = w.Grid()->visualRect(CellIndex(w, c1, r1)).center();
    const QPoint to = w.Grid()->visualRect(CellIndex(w, c2, r2)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// A double click as the system delivers it: press and release, then the double click and its
// release.
inline void DoubleClickCell(MainWindow& w, int c, int r) {
    QWidget* viewport = w.Grid()->viewport();
    const QPoint at = w.Grid()->visualRect(CellIndex(w, c, r)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Opens the menu's drop-down as far as its handlers go: they set the items' states.
inline void OpenMenu(MainWindow& w, const char* name) {
    QMenu* menu = w.findChild<QMenu*>(QLatin1String(name));
    ASSERT_TRUE(menu) << name;
    emit menu->aboutToShow();
}

// The open in-place editor; closed ones linger hidden until they are deleted.
inline QLineEdit* OpenCellEditor(MainWindow& w) {
    for (QLineEdit* edit : w.Grid()->findChildren<QLineEdit*>()) {
        if (edit->isVisible()) {
            return edit;
        }
    }
    return nullptr;
}

// Typing into the current cell with editing on: the first character opens the editor, the
// others go into it.
inline void TypeInCell(MainWindow& w, const QString& text) {
    QTest::keyClicks(w.Grid(), text.left(1));
    ASSERT_TRUE(OpenCellEditor(w));
    QTest::keyClicks(OpenCellEditor(w), text.mid(1));
}

inline QString ShownText(MainWindow& w, int c, int r) {
    return CellIndex(w, c, r).data().toString();
}

// Counts the grid model's notifications; a whole reset would hide which cells changed.
struct ModelSignals {
    explicit ModelSignals(QAbstractItemModel* model)
        : reset(model, &QAbstractItemModel::modelReset),
          layout(model, &QAbstractItemModel::layoutChanged),
          changed(model, &QAbstractItemModel::dataChanged),
          rowsInserted(model, &QAbstractItemModel::rowsInserted),
          rowsRemoved(model, &QAbstractItemModel::rowsRemoved),
          columnsInserted(model, &QAbstractItemModel::columnsInserted),
          columnsRemoved(model, &QAbstractItemModel::columnsRemoved),
          rowsMoved(model, &QAbstractItemModel::rowsMoved),
          columnsMoved(model, &QAbstractItemModel::columnsMoved) {}

    // The grid cells of the last data change.
    GridRect LastChanged() const {
        const QModelIndex topLeft = changed.last().at(0).toModelIndex();
        const QModelIndex bottomRight = changed.last().at(1).toModelIndex();
        return GridRect{topLeft.column() + 1, topLeft.row() + 1, bottomRight.column() + 1,
                        bottomRight.row() + 1};
    }

    QSignalSpy reset, layout, changed, rowsInserted, rowsRemoved, columnsInserted, columnsRemoved,
        rowsMoved, columnsMoved;
};

} // namespace cq::testing
