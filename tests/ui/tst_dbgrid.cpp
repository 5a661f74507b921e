// The data-bound grid: its drawing on a rendered image, and the current row
// following the mouse and the keyboard.
#include "common/testdb.h"
#include "ui/dbgrid.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool isOrange(QRgb c)
{
    return QColor(c) == QColor(255, 150, 50);
}
bool isGreen(QRgb c)
{
    return QColor(c) == QColor(50, 255, 50);
}
bool isRed(QRgb c)
{
    return QColor(c) == QColor(255, 50, 50);
}

} // namespace

class TestDBGrid : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    db::Connection m_conn;
    db::Dataset *m_ds = nullptr;

    void makeGrid(ui::DBGrid &grid)
    {
        QFont f = grid.font();
        f.setStyleStrategy(QFont::NoAntialias);
        f.setPixelSize(12);
        grid.setFont(f);
        grid.resize(320, 200);
        grid.setDataset(m_ds);
        grid.setColumnWidth(0, 60);
        grid.setColumnWidth(1, 120);
        grid.setColumnWidth(2, 60);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("grid.wkd"));
        testdb::create(path, QString::fromUtf8(
                                 "CREATE TABLE t ([编号] INTEGER PRIMARY KEY, [名称] TEXT, [选中] BOOLEAN);"
                                 "INSERT INTO t VALUES (1, 'HH', 1);"
                                 "INSERT INTO t VALUES (2, 'HH', 0);"
                                 "INSERT INTO t VALUES (3, 'HH', 1);"
                                 "INSERT INTO t VALUES (4, 'HH', 0);"));
        m_conn.open(path, QString::fromLatin1(testdb::kKey));
        m_ds = new db::Dataset(&m_conn, QStringLiteral("ADODS_t"), this);
        m_ds->setCommandText(QStringLiteral("select * from t order by [编号]"));
    }

    void init() { m_ds->reopen(); }

    // An unselected cell has orange bottom and right edges; the selected row
    // is green with red text 2 pixels in from the cell's top-left corner.
    void drawing()
    {
        ui::DBGrid grid;
        makeGrid(grid);
        QCOMPARE(m_ds->recNo(), 1);
        const QImage img = grid.viewport()->grab().toImage();

        const QRect cell = grid.visualRect(grid.model()->index(1, 1));
        QVERIFY(isOrange(img.pixel(cell.right(), cell.center().y())));
        QVERIFY(isOrange(img.pixel(cell.center().x(), cell.bottom())));
        QVERIFY(!isOrange(img.pixel(cell.left() + 3, cell.center().y())));
        QVERIFY(!isGreen(img.pixel(cell.right() - 3, cell.bottom() - 3)));

        // Every cell of the selected row: green fill, red text at +2,+2.
        for (int col = 0; col < 3; ++col) {
            const QRect sel = grid.visualRect(grid.model()->index(0, col));
            QVERIFY(isGreen(img.pixel(sel.right() - 2, sel.bottom() - 2)));
            QVERIFY(!isOrange(img.pixel(sel.right(), sel.center().y())));
            if (col != 1)
                continue;
            int minX = INT_MAX, minY = INT_MAX, reds = 0;
            for (int y = sel.top(); y <= sel.bottom(); ++y)
                for (int x = sel.left(); x <= sel.right(); ++x)
                    if (isRed(img.pixel(x, y))) {
                        ++reds;
                        minX = qMin(minX, x);
                        minY = qMin(minY, y);
                    }
            QVERIFY(reds > 10);
            QVERIFY2(minX >= sel.left() + 2 && minX <= sel.left() + 4,
                     qPrintable(QStringLiteral("text starts at x+%1").arg(minX - sel.left())));
            QVERIFY2(minY >= sel.top() + 2 && minY <= sel.top() + 6,
                     qPrintable(QStringLiteral("text starts at y+%1").arg(minY - sel.top())));
        }
    }

    // The check-box variant draws a tick for a true value only.
    void booleanColumn()
    {
        ui::DBGrid grid;
        grid.setBooleanColumn(2);
        makeGrid(grid);
        const QImage img = grid.viewport()->grab().toImage();
        auto cellImage = [&](int row) {
            return img.copy(grid.visualRect(grid.model()->index(row, 2)).adjusted(0, 0, -1, -1));
        };
        QCOMPARE(cellImage(1), cellImage(3));  // both false
        QVERIFY(cellImage(1) != cellImage(2)); // false and true
    }

    // A mouse click moves the dataset and emits CellClick; keyboard moves
    // follow the dataset without CellClick; the dataset's moves show in the
    // grid.
    void currentRowFollowsMouseAndKeyboard()
    {
        ui::DBGrid grid;
        makeGrid(grid);
        int clicks = 0, doubles = 0;
        connect(&grid, &ui::DBGrid::CellClick, [&] { ++clicks; });
        connect(&grid, &ui::DBGrid::DblClick, [&] { ++doubles; });
        grid.setFocus();

        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(m_ds->recNo(), 2);
        QCOMPARE(clicks, 0);

        const QPoint third = grid.visualRect(grid.model()->index(2, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(m_ds->recNo(), 3);
        QCOMPARE(clicks, 1);

        // The right button does not move the row.
        const QPoint first = grid.visualRect(grid.model()->index(0, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, first);
        QCOMPARE(m_ds->recNo(), 3);

        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(doubles, 1);
        QCOMPARE(m_ds->recNo(), 1);

        m_ds->setRecNo(4);
        QCOMPARE(grid.currentIndex().row(), 3);
        QVERIFY(grid.selectionModel()->isRowSelected(3, {}));

        // A reopen keeps grid and cursor together.
        m_ds->reopen();
        QCOMPARE(grid.currentIndex().row(), m_ds->recNo() - 1);
    }

    // The grid keeps its layout: widths, titles and hidden columns by name
    // come back after a reopen, a filter and a close and open, and a
    // column's condition is asked again each time.
    void layoutSurvivesReopenAndFilter()
    {
        ui::DBGrid grid;
        bool showTicks = true;
        ui::GridLayout layout;
        layout.columns = {{QStringLiteral("名称"), 130, false, QStringLiteral("设施")},
                          {QStringLiteral("编号"), 0, true},
                          {QStringLiteral("选中"), 45, false, QString(), [&] { return showTicks; }},
                          {QStringLiteral("没有这列"), 99}};
        grid.setDataset(m_ds);
        grid.setColumnLayout(layout);
        auto check = [&](bool ticksShown) {
            QVERIFY(grid.isColumnHidden(0));
            QCOMPARE(grid.columnWidth(1), 130);
            QCOMPARE(grid.columnTitle(1), QStringLiteral("设施"));
            QCOMPARE(grid.columnTitle(2), QStringLiteral("选中"));
            QCOMPARE(grid.isColumnHidden(2), !ticksShown);
            if (ticksShown)
                QCOMPARE(grid.columnWidth(2), 45);
            QCOMPARE(grid.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        };
        check(true);
        m_ds->reopen();
        check(true);
        showTicks = false;
        m_ds->setFilter(QStringLiteral("[选中]<>0"));
        m_ds->setFiltered(true);
        QCOMPARE(grid.model()->rowCount(), 2);
        check(false);
        showTicks = true;
        m_ds->setFiltered(false);
        check(true);
        m_ds->close();
        m_ds->open();
        check(true);
        // A second grid over the same dataset keeps its own layout.
        ui::DBGrid other;
        other.setDataset(m_ds);
        QVERIFY(!other.isColumnHidden(0));
        QCOMPARE(other.columnTitle(1), QStringLiteral("名称"));
        m_ds->reopen();
        check(true);
        QVERIFY(!other.isColumnHidden(0));
    }

    // The title row is as high as its font needs, before and after a
    // filter and after a font change; the indicator column stays narrow.
    void headersFollowTheirFont()
    {
        ui::DBGrid grid;
        QFont f = grid.font();
        f.setPixelSize(12);
        grid.setFont(f);
        grid.setDataset(m_ds);
        grid.resize(320, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView *titles = grid.horizontalHeader();
        const int small = titles->sizeHint().height();
        QVERIFY(small >= QFontMetrics(f).height());
        m_ds->setFilter(QStringLiteral("[选中]<>0"));
        m_ds->setFiltered(true);
        QCOMPARE(titles->sizeHint().height(), small);
        f.setPixelSize(30);
        grid.setFont(f);
        QVERIFY(titles->sizeHint().height() >= QFontMetrics(f).height());
        m_ds->setFiltered(false);
        QVERIFY(titles->sizeHint().height() >= QFontMetrics(f).height());
        const int large = titles->sizeHint().height();
        m_ds->close();
        m_ds->open();
        QCOMPARE(titles->sizeHint().height(), large);
        QCOMPARE(grid.verticalHeader()->sizeHint().width(), 12);
        QApplication::processEvents();
        QCOMPARE(grid.viewport()->geometry().top(), grid.frameWidth() + titles->height());
        QVERIFY(titles->height() >= QFontMetrics(f).height());
    }

    void cellSelection()
    {
        ui::DBGrid grid;
        grid.setCellSelection(true);
        makeGrid(grid);
        const QImage img = grid.viewport()->grab().toImage();
        const QRect sel = grid.visualRect(grid.currentIndex());
        QVERIFY(isGreen(img.pixel(sel.right() - 2, sel.bottom() - 2)));
        const int other = grid.currentIndex().column() == 0 ? 1 : 0;
        const QRect same = grid.visualRect(grid.model()->index(grid.currentIndex().row(), other));
        QVERIFY(!isGreen(img.pixel(same.right() - 2, same.bottom() - 2)));
        QVERIFY(isOrange(img.pixel(same.right(), same.center().y())));
    }
};

QTEST_MAIN(TestDBGrid)
#include "tst_dbgrid.moc"
