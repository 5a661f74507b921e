#pragma once
// The data-bound grid of every list window.
//
// Bound to a dataset (setDataset); the grid's current row and the dataset's
// cursor follow each other. Titles, an indicator column, resizable columns,
// row and column lines, whole-row selection (setCellSelection for the rights
// grids), no in-place editing, fixed row height. Drawing: an unselected cell
// gets an orange (255,150,50) bottom and right line; the selected row is
// filled green (50,255,50) with red (255,50,50) text 2 pixels in from the
// cell's top-left corner.
//
// After every reopen a window lays its grid out again (the columns are
// rebuilt by the reopen): centreTitles(), setColumnWidth(i, px),
// hideColumn(i) / setColumnVisible(i, on). The display variants
// (setBooleanColumn, setCentredColumn) are kept across reopens.
//
// In a designer file: promote a QTableView to ui::DBGrid, header "ui/dbgrid.h".
#include <QPointer>
#include <QSet>
#include <QTableView>

#include "db/dataset.h"

namespace ui {

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // Binds the grid to a dataset through its shared grid model; nullptr
    // unbinds.
    void setDataset(db::Dataset *ds);
    db::Dataset *dataset() const { return m_ds; }

    // Column titles centred.
    void centreTitles();
    void setColumnVisible(int column, bool visible) { setColumnHidden(column, !visible); }

    // Display variants by column position.
    enum class ColumnKind { Text, Boolean, Centred };
    // A Boolean column drawn as a check box (ticked when the value is true).
    void setBooleanColumn(int column, bool on = true);
    // Cell text centred (also the selected cell's).
    void setCentredColumn(int column, bool on = true);
    ColumnKind columnKind(int column) const;

    // Single-cell selection instead of whole rows.
    void setCellSelection(bool cells);
    bool cellSelection() const { return m_cellSelection; }

    // Row height in pixels (fixed).
    void setRowHeight(int px);

    // Colours of the drawing.
    static QColor frameColour() { return QColor(255, 150, 50); }
    static QColor selectedFill() { return QColor(50, 255, 50); }
    static QColor selectedText() { return QColor(255, 50, 50); }

signals:
    // A mouse click on a data cell (keyboard moves emit nothing).
    void CellClick();
    // A double click anywhere on the grid's cells area.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void syncFromDataset();
    int firstVisibleColumn() const;

    QPointer<db::Dataset> m_ds;
    QList<QMetaObject::Connection> m_links;
    QSet<int> m_booleanColumns;
    QSet<int> m_centredColumns;
    bool m_cellSelection = false;
    bool m_syncing = false;
    bool m_leftPressed = false;
};

} // namespace ui
