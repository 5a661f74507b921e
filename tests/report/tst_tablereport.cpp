// The list-report builder: heads centred in their cells, texts kept inside
// theirs, the count line of the rows the filter lets through, a closed
// dataset refused before any preview, 宋体's digits half a character wide.
#include "report/tablereport.h"
#include "common/testdb.h"
#include "db/connection.h"
#include "db/dataset.h"
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

// Prints one small table through the list-report builder and inspects the pages caught by its
// preview hook. The database and dataset are opened once for the class. Before each test a new
// report is built, the caught pages are dropped and the dataset is reopened without its filter, so
// a test may filter or close it freely.
class TableReportTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the directory holding its file still
    // exists.
    db::Connection m_conn;
    db::Dataset *m_ds = nullptr;
    std::unique_ptr<TableReport> m_report;
    // The pages last handed to the preview hook; null means no preview was asked for.
    PreparedReportPtr m_shown;

    static TableLayout layout()
    {
        TableLayout l;
        l.title = QStringLiteral("员工信息表");
        l.titleFont = layoutFont(QStringLiteral("宋体"), 15, true);
        // The widths of 100 and 120 put the cell edges at 0, 100 and 220, which cellsHeadsAndCount
        // uses.
        l.columns = {{QStringLiteral("编号"), QStringLiteral("编号"), 100},
                     {QStringLiteral("住址"), QStringLiteral("住址"), 120}};
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("t.wkd"));
        // The rows are picked for their widths: a number of 14 characters for the 100 px cell, an
        // address too long for 120 px, and a third row for the filter to remove.
        testdb::create(path, QString::fromUtf8("CREATE TABLE t ([编号] TEXT, [住址] TEXT);"
                                               "INSERT INTO t VALUES ('FC202503070001', '短');"
                                               "INSERT INTO t VALUES ('E2', '很长很长很长很长很长很长很长很长的住址');"
                                               "INSERT INTO t VALUES ('E3', '和平路');"));
        m_conn.open(path, QString::fromLatin1(testdb::kKey));
        m_ds = new db::Dataset(&m_conn, QStringLiteral("ADODS_t"), this);
        m_ds->setCommandText(QStringLiteral("select * from t"));
    }
    void init()
    {
        m_report = std::make_unique<TableReport>(layout());
        m_report->onPreview = [this](PreparedReportPtr p) { m_shown = std::move(p); };
        // Clears the pages of the test before, so a null m_shown really means that this test
        // opened nothing.
        m_shown.reset();
        m_ds->setFiltered(false);
        // Needed because closedDatasetOpensNoPreview leaves the dataset closed.
        m_ds->reopen();
    }
    void cleanup() { m_report.reset(); }

    void cellsHeadsAndCount()
    {
        // Leaves two of the three rows, so a count taken without the filter would read 3.
        m_ds->setFilter(QStringLiteral("[编号]<>'E3'"));
        m_ds->setFiltered(true);
        m_report->print(m_ds);
        QVERIFY(m_shown);
        QCOMPARE(m_report->countLabel()->caption, QStringLiteral("记录数：2"));
        const PreparedPage &page = m_shown->pages[0];
        QStringList texts = page.texts();
        // The title is the first text laid down and the count line the last.
        QCOMPARE(texts.first(), QStringLiteral("员工信息表"));
        QCOMPARE(texts.last(), QStringLiteral("记录数：2"));
        QVERIFY(!texts.contains(QStringLiteral("E3")));
        const double m = mmToPx(10);
        // Left and right edge of each cell, measured from the page margin.
        const double cells[2][2] = {{0, 100}, {100, 220}};
        int heads = 0, wrapped = 0;
        for (const PageItem &i : page.items) {
            // Skips rectangles and whatever lies in the title band, the top 40 px under the
            // margin.
            if (i.kind != PageItem::Text || i.rect.top() < m + 40)
                continue;
            const int c = i.rect.left() < m + 100 ? 0 : 1;
            // Measured from the font, because the item's box doesn't tell how far the text itself
            // reaches.
            const double right = i.rect.left() + QFontMetricsF(i.font).horizontalAdvance(i.text);
            // The heads fill the band from 40 to 65; anything lower is a row or the count line.
            if (i.rect.top() < m + 65) {
                // A head: centred across its cell.
                QVERIFY(i.alignment & Qt::AlignHCenter);
                QCOMPARE(i.rect.left(), m + cells[c][0]);
                QCOMPARE(i.rect.width(), cells[c][1] - cells[c][0]);
                ++heads;
            } else if (!i.text.startsWith(QStringLiteral("记录数"))) {
                // Cell texts keep at least 2 px from the left edge and more than 1 px from the
                // right one, clear of the frame lines.
                QVERIFY2(i.rect.left() >= m + cells[c][0] + 2, qPrintable(i.text));
                QVERIFY2(right < m + cells[c][1] - 1, qPrintable(i.text));
                wrapped += i.text.startsWith(QStringLiteral("很长")) ? 1 : 0;
            }
        }
        // Shows that the loop met both heads; otherwise its checks could pass by never running.
        QCOMPARE(heads, 2);
        QCOMPARE(wrapped, 1);  // the long address is cut at its cell
        QVERIFY(texts.contains(QStringLiteral("FC202503070001")));
    }

    void closedDatasetOpensNoPreview()
    {
        m_ds->close();
        // The exception has to come before the hook runs, which the null m_shown confirms.
        QVERIFY_THROWS_EXCEPTION(db::Error, m_report->print(m_ds));
        QVERIFY(!m_shown);
    }

    // 宋体 prints digits half a Chinese character wide.
    void narrowDigits()
    {
        const QFont f = resolveFont(layoutFont(QStringLiteral("宋体"), 9));
        const QFontMetricsF fm(f);
        // Ten digits of half a width make 5 full characters, and 5.2 leaves a little room for
        // rounding. A face with digits 0.55 wide would need 5.5 and fail.
        QVERIFY2(fm.horizontalAdvance(QStringLiteral("0123456789")) <= 5.2 * fm.horizontalAdvance(QChar(0x623F)),
                 qPrintable(f.family()));
    }
};

QTEST_MAIN(TableReportTest)
#include "tst_tablereport.moc"
