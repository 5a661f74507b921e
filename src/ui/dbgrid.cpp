/*
 * Shows a dataset as a read-only table and keeps the table's current row and the dataset's current
 * record in step. Changes of the dataset or its model arrive by signals in syncFromDataset, and
 * the user's moves go back through currentChanged; the shared flag m_syncing keeps the two from
 * answering each other. The column layout is stored in the grid and put on the header again after
 * each model reset. Two header classes and a delegate do the drawing and ask the grid for titles,
 * column kinds and colours.
 */
#include "dbgrid.h"

#include "form.h"
#include "db/dataset.h"
#include "db/gridmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolTip>

namespace ui {

namespace {

// The headers of a grid: their sections drawn without the pressed look.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation o, DBGrid *grid) : QHeaderView(o, grid), m_grid(grid) {}

protected:
    QStyleOptionHeader sectionOption(const QRect &rect, int logicalIndex) const
    {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        // Takes off the pressed and checked states, so a section is drawn the same whatever state
        // the header has given the option.
        opt.state &= ~(QStyle::State_Sunken | QStyle::State_On);
        return opt;
    }
    DBGrid *m_grid;
};

// The narrow indicator column: a marker at the current row.
class IndicatorHeader : public GridHeader {
public:
    explicit IndicatorHeader(DBGrid *grid) : GridHeader(Qt::Vertical, grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(4);
    }

    // Sections without text: the width is the indicator's, the height a
    // row's. Measuring every section's contents (as the base class does
    // after each reset) would only find that again.
    QSize sizeHint() const override { return QSize(12, defaultSectionSize()); }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader opt = sectionOption(rect, logicalIndex);
        opt.text.clear();
        // Draws only the section's background and border; the marker below takes the place of a
        // label.
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
        if (m_grid->currentIndex().isValid() && m_grid->currentIndex().row() == logicalIndex) {
            // The marker is half as wide as it is high. In a section 12 wide and 20 high, h is 8,
            // x is 4 and y is 6, giving the corners (4,6), (8,10) and (4,14).
            const int h = qMin(8, rect.height() - 4);
            const int x = rect.left() + (rect.width() - h / 2) / 2;
            const int y = rect.top() + (rect.height() - h) / 2;
            QPainterPath tri;
            tri.moveTo(x, y);
            tri.lineTo(x + h / 2, y + h / 2);
            tri.lineTo(x, y + h);
            tri.closeSubpath();
            p->save();
            p->setRenderHint(QPainter::Antialiasing, false);
            p->fillPath(tri, opt.palette.color(QPalette::WindowText));
            p->restore();
        }
    }
};

// The column titles: the layout's titles where it gives one.
class TitleHeader : public GridHeader {
public:
    explicit TitleHeader(DBGrid *grid) : GridHeader(Qt::Horizontal, grid) {}

    // The base class measures every section's title again after each reset
    // of the model (a filter, a reopen) and each change of a section; the
    // measure is kept while the titles, the font and the style stay the
    // same (the titles are compared again after a reset).
    QSize sizeHint() const override
    {
        // No columns (a closed list): nothing to measure, and the measure
        // of the titles stays for the reopen.
        if (count() == 0)
            return QHeaderView::sizeHint();
        // The count is compared as well, so columns added or removed without a reset also lead to
        // a fresh reading of the titles.
        if (!m_titlesChecked || count() != int(m_titles.size())) {
            QStringList titles;
            if (QAbstractItemModel *m = model()) {
                titles.reserve(count());
                for (int i = 0; i < count(); ++i)
                    titles << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            }
            // An invalid size stands for "not measured". Equal titles keep the old measure, which
            // spares the base class its pass over the sections after a mere refilter.
            if (titles != m_titles)
                m_hint = QSize();
            m_titles = titles;
            m_titlesChecked = true;
        }
        if (!m_hint.isValid())
            m_hint = QHeaderView::sizeHint();
        return m_hint;
    }

    void reset() override
    {
        // Only the comparison is made due again, not the measure; sizeHint drops the measure
        // itself if the titles turn out different.
        m_titlesChecked = false;
        QHeaderView::reset();
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader opt = sectionOption(rect, logicalIndex);
        opt.text = m_grid->columnTitle(logicalIndex);
        opt.textAlignment = defaultAlignment();
        if (isEnabled())
            opt.state |= QStyle::State_Enabled;
        // The position follows the order on screen, not the column number, as the style may draw
        // the first and last sections differently.
        const int visual = visualIndex(logicalIndex);
        const int last = count() - 1;
        if (count() == 1)
            opt.position = QStyleOptionHeader::OnlyOneSection;
        else if (visual == 0)
            opt.position = QStyleOptionHeader::Beginning;
        else if (visual == last)
            opt.position = QStyleOptionHeader::End;
        else
            opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
    }

    void changeEvent(QEvent *e) override
    {
        // The titles may be unchanged while their size is not, so here the measure itself is
        // dropped and the next sizeHint takes it again.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            m_hint = QSize();
        GridHeader::changeEvent(e);
    }

private:
    // The cache fields are mutable because sizeHint is const and yet fills them.
    mutable QStringList m_titles;
    mutable bool m_titlesChecked = false;
    mutable QSize m_hint;
};

// The cell drawing of every grid (selected cell, then the frame of an
// unselected one).
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // With x = 10 and a width of 50, the cell proper covers pixels 10 to 58 and the vertical
        // line is drawn at 59. Each cell draws just its right and bottom line, so neighbours never
        // draw a double line.
        const QRect full = option.rect;
        // The cell proper; its last pixel row and column carry the lines.
        const QRect cell(full.x(), full.y(), full.width() - 1, full.height() - 1);
        const bool selected = option.state & QStyle::State_Selected;
        const DBGrid::ColumnKind kind = m_grid->columnKind(index.column());

        p->save();
        p->setClipRect(full);
        p->setFont(option.font);
        if (selected)
            drawSelected(p, option, cell, index, kind);
        else
            drawDefault(p, option, cell, index, kind);

        const int right = full.left() + full.width() - 1;
        const int bottom = full.top() + full.height() - 1;
        if (selected) {
            // The style hint returns the colour as a plain integer, which has to be read as a QRgb
            // to become a QColor.
            const QColor line = static_cast<QRgb>(
                m_grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_grid));
            p->setPen(line);
        } else {
            p->setPen(DBGrid::frameColour());
        }
        p->drawLine(full.left(), bottom, right, bottom);
        p->drawLine(right, full.top(), right, bottom);
        p->restore();
    }

private:
    static QString text(const QModelIndex &index)
    {
        return index.data(Qt::DisplayRole).toString();
    }

    // A check state from the model wins; without one the edit value decides. A value that throws
    // on conversion to a boolean counts as not ticked, so that no exception leaves the painting
    // code. A missing value also gives not ticked.
    static bool ticked(const QModelIndex &index)
    {
        const QVariant cs = index.data(Qt::CheckStateRole);
        if (cs.isValid())
            return cs.toInt() == Qt::Checked;
        const QVariant v = index.data(Qt::EditRole);
        try {
            if (v.canConvert<db::Value>())
                return v.value<db::Value>().toBool();
        } catch (...) {
            return false;
        }
        return v.toBool();
    }

    void drawCheck(QPainter *p, const QRect &cell, const QModelIndex &index) const
    {
        QStyleOptionButton b;
        b.initFrom(m_grid);
        // Replaces the state initFrom took from the grid, so the box looks the same whether or not
        // the grid is enabled or has the focus.
        b.state = QStyle::State_Enabled | (ticked(index) ? QStyle::State_On : QStyle::State_Off);
        const int w = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, &b, m_grid);
        const int h = m_grid->style()->pixelMetric(QStyle::PM_IndicatorHeight, &b, m_grid);
        b.rect = QRect(cell.x() + (cell.width() - w) / 2, cell.y() + (cell.height() - h) / 2, w, h);
        m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, m_grid);
    }

    static void drawText(QPainter *p, const QRect &cell, const QString &t, bool centred)
    {
        // clippedText counts on this left inset of 2 pixels and on centred text having none;
        // change them together.
        const QRect r = cell.adjusted(2, 2, 0, 0);
        if (centred)
            p->drawText(cell.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, t);
        else
            p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
    }

    void drawDefault(QPainter *p, const QStyleOptionViewItem &option, const QRect &cell,
                     const QModelIndex &index, DBGrid::ColumnKind kind) const
    {
        p->fillRect(cell, option.palette.brush(QPalette::Base));
        if (kind == DBGrid::ColumnKind::Boolean) {
            drawCheck(p, cell, index);
            return;
        }
        p->setPen(option.palette.color(QPalette::Text));
        drawText(p, cell, text(index), kind == DBGrid::ColumnKind::Centred);
    }

    void drawSelected(QPainter *p, const QStyleOptionViewItem &, const QRect &cell,
                      const QModelIndex &index, DBGrid::ColumnKind kind) const
    {
        p->fillRect(cell, DBGrid::selectedFill());
        if (kind == DBGrid::ColumnKind::Boolean) {
            drawCheck(p, cell, index);
            return;
        }
        p->setPen(DBGrid::selectedText());
        drawText(p, cell, text(index), kind == DBGrid::ColumnKind::Centred);
    }

    DBGrid *m_grid;
};

} // namespace

// The headers are replaced first because the settings further down, and setRowHeight, act on
// whichever header object is installed at that moment.
DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setVerticalHeader(new IndicatorHeader(this));
    setHorizontalHeader(new TitleHeader(this));
    setItemDelegate(new GridDelegate(this));
    setShowGrid(false);  // the delegate draws the lines
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    setRowHeight(fontMetrics().height() + 5);
}

void DBGrid::setRowHeight(int px)
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is never above the height asked for: a height of 18 gets a minimum of 4, a
    // height of 3 gets 3.
    verticalHeader()->setMinimumSectionSize(qMin(px, 4));
    verticalHeader()->setDefaultSectionSize(px);
}

// Takes null to detach the grid. The order matters: the old links are cut and the old model is
// told that this grid withholds nothing before the new model goes in, since afterwards model() no
// longer leads to the old one.
void DBGrid::setDataset(db::Dataset *ds)
{
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    if (auto *old = qobject_cast<db::GridModel *>(model()))
        old->withholdColumns(this, {});
    m_ds = ds;
    // setModel makes a new selection model and leaves the old one to the caller, which would
    // otherwise pile up with each change of dataset. Setting the model already in place keeps the
    // selection model, hence the comparison before deleting.
    QItemSelectionModel *oldSelection = selectionModel();
    setModel(ds ? db::GridModel::forDataset(ds) : nullptr);
    if (oldSelection && oldSelection != selectionModel())
        oldSelection->deleteLater();
    if (!ds)
        return;
    QAbstractItemModel *m = model();
    m_links << connect(ds, &db::Dataset::currentChanged, this, [this] { syncFromDataset(); });
    // Connected after setModel, so on a reset Qt first runs the view's and headers' own handlers,
    // and the layout is then applied to the rebuilt sections. The current row is synced last, when
    // the visible columns are known.
    m_links << connect(m, &QAbstractItemModel::modelReset, this, [this] {
        if (m_hasLayout)
            applyColumnLayout();
        syncFromDataset();
    });
    m_links << connect(m, &QAbstractItemModel::rowsInserted, this, [this] { syncFromDataset(); });
    m_links << connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { syncFromDataset(); });
    m_links << connect(m, &QAbstractItemModel::layoutChanged, this, [this] { syncFromDataset(); });
    // A layout given before any dataset takes effect here, so setColumnLayout and setDataset may
    // be called in either order.
    if (m_hasLayout)
        applyColumnLayout();
    syncFromDataset();
}

void DBGrid::setColumnLayout(const GridLayout &layout)
{
    m_layout = layout;
    m_hasLayout = true;
    applyColumnLayout();
}

// Can be run any number of times: titles are rebuilt from nothing and each listed column is shown
// or hidden afresh. Columns the layout does not name keep their visibility, width and model title.
// Without a dataset or model only the titles and the alignment are reset.
void DBGrid::applyColumnLayout()
{
    m_titles.clear();
    horizontalHeader()->setDefaultAlignment(m_layout.centreTitles ? Qt::AlignCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    if (!m_ds || !model())
        return;
    // A column its rule hides serves no text at all, hidden by the layout
    // or not; the dataset keeps it for searches.
    QStringList withheld;
    for (const GridColumn &c : m_layout.columns) {
        // A column without a rule is allowed. The rule is asked on each run, so its answer may
        // change between two runs.
        const bool allowed = !c.shownWhen || c.shownWhen();
        if (!allowed)
            withheld << c.name;
        // Layout columns are matched by field name, and the field's index serves as the column
        // number; a name the dataset lacks is passed over.
        const int i = m_ds->fieldIndex(c.name);
        if (i < 0 || i >= model()->columnCount())
            continue;
        const bool shown = !c.hidden && allowed;
        setColumnHidden(i, !shown);
        // A width of 0 leaves the column as wide as it is.
        if (c.width > 0)
            setColumnWidth(i, c.width);
        if (!c.title.isEmpty())
            m_titles.insert(i, c.title);
    }
    if (auto *m = qobject_cast<db::GridModel *>(model()))
        m->withholdColumns(this, withheld);
    // The titles live in the grid and not in the model, so no model signal tells the header to
    // repaint.
    horizontalHeader()->viewport()->update();
}

// Rules are asked only when a layout is applied, so this is how a change in their answers reaches
// grids already open without waiting for a model reset. Grids without a layout are left alone.
void DBGrid::applyAllColumnLayouts()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *grid = qobject_cast<DBGrid *>(w); grid && grid->m_hasLayout)
            grid->applyColumnLayout();
}

QString DBGrid::columnTitle(int column) const
{
    const auto it = m_titles.constFind(column);
    if (it != m_titles.constEnd())
        return *it;
    return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

// Lasts until a layout is next applied, because applyColumnLayout sets the alignment from the
// layout's own flag.
void DBGrid::centreTitles()
{
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// A column is in at most one of the two sets, so turning one kind on takes it out of the other.
// Turning it off does not bring the other back: a centred column made boolean and then not boolean
// ends as plain text. The sets hold column numbers and setDataset does not clear them.
void DBGrid::setBooleanColumn(int column, bool on)
{
    if (on) {
        m_booleanColumns.insert(column);
        m_centredColumns.remove(column);
    } else {
        m_booleanColumns.remove(column);
    }
    viewport()->update();
}

void DBGrid::setCentredColumn(int column, bool on)
{
    if (on) {
        m_centredColumns.insert(column);
        m_booleanColumns.remove(column);
    } else {
        m_centredColumns.remove(column);
    }
    viewport()->update();
}

DBGrid::ColumnKind DBGrid::columnKind(int column) const
{
    if (m_booleanColumns.contains(column))
        return ColumnKind::Boolean;
    if (m_centredColumns.contains(column))
        return ColumnKind::Centred;
    return ColumnKind::Text;
}

void DBGrid::setCellSelection(bool cells)
{
    m_cellSelection = cells;
    setSelectionBehavior(cells ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    syncFromDataset();
}

// Falls back to column 0 when all columns are hidden, so the current row can still be followed; -1
// means there is no model or no column.
int DBGrid::firstVisibleColumn() const
{
    if (!model())
        return -1;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return model()->columnCount() > 0 ? 0 : -1;
}

// Carries the dataset's position to the table. Record numbers count from 1 and rows from 0, so
// record 5 is row 4. A closed dataset, or a record number outside the model's rows, clears the
// current cell and the selection. Otherwise the current column is kept and only the row moves.
void DBGrid::syncFromDataset()
{
    if (m_syncing || !model() || !selectionModel())
        return;
    int row = -1;
    if (m_ds && m_ds->active())
        row = m_ds->recNo() - 1;
    if (row < 0 || row >= model()->rowCount()) {
        if (currentIndex().isValid() || selectionModel()->hasSelection()) {
            m_syncing = true;
            selectionModel()->clear();
            m_syncing = false;
        }
        verticalHeader()->viewport()->update();
        return;
    }
    int col = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (col < 0)
        return;
    const QModelIndex idx = model()->index(row, col);
    // NoUpdate is zero and adds nothing to the flags below, leaving a single cell selected; Rows
    // widens the selection to the whole row.
    const auto rows = m_cellSelection ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows;
    if (currentIndex() == idx && selectionModel()->isSelected(idx))
        return;
    // Moving the current index calls currentChanged at once; the flag stops it from writing the
    // position back to the dataset.
    m_syncing = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | rows);
    m_syncing = false;
}

// Runs for moves by the user and by syncFromDataset alike. The indicator is repainted for both, as
// its marker follows the current row, but only a user's move goes on to the dataset.
void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    verticalHeader()->viewport()->update();
    if (m_syncing || !m_ds || !current.isValid() || !m_ds->active())
        return;
    if (m_ds->recNo() != current.row() + 1) {
        // setRecNo can make the dataset signal its new record, which would call syncFromDataset in
        // the middle of this move; the flag makes that call return at once.
        m_syncing = true;
        guarded([&] { m_ds->setRecNo(current.row() + 1); });
        m_syncing = false;
    }
}

// Gives the text only when it is wider than its cell, else an empty string. A column 60 wide has
// room for 57 pixels of plain text or 59 of centred text, so a plain text of 58 is returned. Tick
// columns have no text to show.
QString DBGrid::clippedText(const QModelIndex &index) const
{
    if (!index.isValid() || columnKind(index.column()) == ColumnKind::Boolean)
        return QString();
    const QString t = index.data(Qt::DisplayRole).toString();
    // The last column of pixels carries the line; a text not centred starts
    // 2 pixels in.
    const int room = columnWidth(index.column()) - 1 - (columnKind(index.column()) == ColumnKind::Centred ? 0 : 2);
    return fontMetrics().horizontalAdvance(t) > room ? t : QString();
}

bool DBGrid::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const QString t = clippedText(indexAt(he->pos()));
        if (t.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), t, viewport(), visualRect(indexAt(he->pos())));
        // Ends the event here even without a text, so the base class's own tool tip handling is
        // not reached.
        return true;
    }
    return QTableView::viewportEvent(e);
}

void DBGrid::mousePressEvent(QMouseEvent *e)
{
    // Only the left button moves the current row.
    if (e->button() != Qt::LeftButton) {
        // Accepting keeps the press from passing on to the parent widget, and skipping the base
        // class leaves the current cell and selection untouched.
        e->accept();
        return;
    }
    m_leftPressed = true;
    QTableView::mousePressEvent(e);
}

void DBGrid::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class finishes its own handling before receivers of CellClick run. The click counts
    // only if the left press was seen by this grid and the release lies on a cell.
    QTableView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    if (indexAt(e->position().toPoint()).isValid())
        emit CellClick();
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    // Qt sends the second press of a double click here instead of to mousePressEvent, so the flag
    // is set again. DblClick therefore comes first and the release that follows may still give a
    // CellClick.
    m_leftPressed = true;
    QTableView::mouseDoubleClickEvent(e);
    emit DblClick();
}

} // namespace ui
