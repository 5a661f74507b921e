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
// A grid holds its column layout (setColumnLayout: titles, widths, hidden
// columns by column name) and applies it again after every reopen, filter
// or rollback of its dataset, which rebuild the columns. The display
// variants (setBooleanColumn, setCentredColumn) are kept as well.
//
// In a designer file: promote a QTableView to ui::DBGrid, header "ui/dbgrid.h".
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <vector>

#include "db/dataset.h"

namespace ui {

// One column of a grid layout, by the dataset's column name.
struct GridColumn {
    GridColumn(const QString &name, int width = 0, bool hidden = false, const QString &title = {},
               std::function<bool()> shownWhen = {})
        : name(name), width(width), hidden(hidden), title(title), shownWhen(std::move(shownWhen))
    {
    }
    QString name;
    int width = 0;          // pixels; 0 keeps the default width
    bool hidden = false;
    QString title;          // empty: the column's name
    // Asked at every application; false hides the column (a right, say)
    // and withholds its text from every reader of the grid.
    std::function<bool()> shownWhen;
};

// What a grid shows of its columns; columns not named keep the defaults.
struct GridLayout {
    bool centreTitles = true;
    std::vector<GridColumn> columns;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // Binds the grid to a dataset through its shared grid model; nullptr
    // unbinds.
    void setDataset(db::Dataset *ds);
    db::Dataset *dataset() const { return m_ds; }

    // The grid's column layout, applied now and after every rebuild of its
    // columns (reopen, filter, rollback).
    void setColumnLayout(const GridLayout &layout);
    const GridLayout &columnLayout() const { return m_layout; }
    // Applies the layout again (a shownWhen whose answer changed).
    void applyColumnLayout();
    // Every grid with a layout applies it again.
    static void applyAllColumnLayouts();
    // The title shown over a column (the layout's, else the column's name).
    QString columnTitle(int column) const;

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

    // The whole text of a cell too narrow to show it, else empty: the
    // cell's tooltip.
    QString clippedText(const QModelIndex &index) const;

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
    bool viewportEvent(QEvent *e) override;

private:
    void syncFromDataset();
    int firstVisibleColumn() const;

    GridLayout m_layout;
    bool m_hasLayout = false;
    QHash<int, QString> m_titles;  // by position, from the layout
    QPointer<db::Dataset> m_ds;
    QList<QMetaObject::Connection> m_links;
    QSet<int> m_booleanColumns;
    QSet<int> m_centredColumns;
    bool m_cellSelection = false;
    bool m_syncing = false;
    bool m_leftPressed = false;
};

} // namespace ui
