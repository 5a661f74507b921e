// The period list: both ends of the period included in the date and the
// date-time forms, a date box that holds no date, the opening's reset, and
// the keyword and box rules.
#include "common/periodlistrules.h"
#include "common/testdb.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/value.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs ui::PeriodList against a table of four rows, a to d, with times placed on and one second
// outside the edges of a test period. Each test takes a new dataset whose query leaves :time1 and
// :time2 open, joins it to a Window of controls, drives the list through OpenPeriod, Search or
// clicks, and compares the keys that remain. The database is created and opened once in
// initTestCase and shared, and the tests only read from it.
QString s(const char *u) { return QString::fromUtf8(u); }

// w has to stay the first member: the initialisers below pass its address as parent, and as the
// last member destroyed it deletes its child widgets.
struct Window {
    QWidget w;
    ui::TDateEdit *from = new ui::TDateEdit(&w);
    ui::TDateEdit *to = new ui::TDateEdit(&w);
    QLineEdit *keyword = new QLineEdit(&w);
    QToolButton *search = new QToolButton(&w);
    QCheckBox *rent = new QCheckBox(&w);
    QCheckBox *sale = new QCheckBox(&w);
    ui::DBGrid *grid = new ui::DBGrid(&w);
    ui::PeriodList *list = nullptr;
    int changes = 0;

    Window(db::Dataset *ds, ui::PeriodBound bound)
    {
        ui::PeriodListOptions opt;
        opt.list = ds;
        opt.bound = bound;
        opt.keywordColumns = {s("编号"), s("内容")};
        // The clauses follow the order of the boxes, rent and then sale; ticking sale leaves b and
        // c, the rows with [出售] set.
        opt.firstClause = s("[出租]<>0");
        opt.secondClause = s("[出售]<>0");
        // The callback holds this, so a Window must stay at its address while the list can still
        // call it.
        opt.changed = [this] { ++changes; };
        list = new ui::PeriodList(&w, {from, to, keyword, search, rent, sale, grid}, opt);
    }
};

} // namespace

class TestPeriodList : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    db::Connection m_conn;

    // A column name cannot be bound as a parameter, so it is put into the SQL text; the single arg
    // call fills both places of %1.
    db::Dataset *dataset(const char *column)
    {
        auto *ds = new db::Dataset(&m_conn, QStringLiteral("ADOQ_p"), this);
        ds->setCommandText(QStringLiteral("select [编号],[内容],[出租],[出售] from p where [%1]>=:time1 and "
                                          "[%1]<=:time2 order by [编号]")
                               .arg(s(column)));
        return ds;
    }
    static QStringList keys(db::Dataset *ds)
    {
        QStringList out;
        // Rows are read in the query's order by [编号], which is also column 0, so the result can be
        // compared with a fixed list. An active filter narrows it.
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->value(r, 0).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("p.wkd"));
        testdb::create(path, s("CREATE TABLE p ([编号] TEXT, [内容] TEXT, [时间] DATETIME TEXT, [日期] DATE TEXT,"
                               " [出租] BOOLEAN, [出售] BOOLEAN);"
                               "INSERT INTO p VALUES ('a', 'O''Brien', '2026-03-01 23:59:59', '2026-03-01', 1, 0);"
                               "INSERT INTO p VALUES ('b', 'x', '2026-03-02 00:00:00', '2026-03-02', 1, 1);"
                               "INSERT INTO p VALUES ('c', 'y', '2026-03-05 23:59:59', '2026-03-05', 0, 1);"
                               "INSERT INTO p VALUES ('d', 'z', '2026-03-06 00:00:00', '2026-03-06', 0, 0);"));
        m_conn.open(path, QString::fromLatin1(testdb::kKey));
    }

    // 2026-03-02 .. 2026-03-05: the first moment of the first day and the
    // last of the last day are inside, a second either side outside; a date
    // typed without leading zeros reads the same.
    void bothEndsIncluded_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("bound");
        QTest::addColumn<QString>("fromText");
        QTest::newRow("date-time") << s("时间") << int(ui::PeriodBound::DateTime) << s("2026-03-02");
        QTest::newRow("date") << s("日期") << int(ui::PeriodBound::Date) << s("2026-03-02");
        QTest::newRow("date-time, short text") << s("时间") << int(ui::PeriodBound::DateTime) << s("2026-3-2");
        QTest::newRow("date, short text") << s("日期") << int(ui::PeriodBound::Date) << s("2026-3-2");
    }
    void bothEndsIncluded()
    {
        QFETCH(QString, column);
        QFETCH(int, bound);
        QFETCH(QString, fromText);
        // The temporary from toUtf8 lives until the end of this statement, long enough for dataset
        // to build its query from the pointer.
        db::Dataset *ds = dataset(column.toUtf8().constData());
        Window w(ds, ui::PeriodBound(bound));
        // b lies at 00:00:00 on the first day and c at 23:59:59 on the last. An upper bound of
        // midnight at the start of 5 March would lose c in the date-time form.
        w.list->OpenPeriod(QDate(2026, 3, 2), QDate(2026, 3, 5));
        QCOMPARE(keys(ds), (QStringList{s("b"), s("c")}));
        // One day earlier lets in a, which shows that Search reads the boxes afresh.
        w.from->setText(s("2026-03-01"));
        w.list->Search();
        QCOMPARE(keys(ds), (QStringList{s("a"), s("b"), s("c")}));
        // Compared as plain text, "2026-3-2" sorts after "2026-03-05", so a short date passed on
        // unconverted would find no rows.
        w.from->setText(fromText);
        w.search->click();
        QCOMPARE(keys(ds), (QStringList{s("b"), s("c")}));
        // OpenPeriod, Search and the click each load the list, yet only two calls of the callback
        // are expected.
        QCOMPARE(w.changes, 2);
    }

    // A date box that holds no date: the conversion error, the list closed.
    void noDateInBox()
    {
        db::Dataset *ds = dataset("时间");
        Window w(ds, ui::PeriodBound::DateTime);
        w.list->OpenPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // The text has the form of a date, but February has no 30th day, so the conversion fails.
        w.to->setText(s("2026-02-30"));
        QVERIFY_THROWS_EXCEPTION(db::Error, w.list->Search());
        // The list was open with the March rows, so being inactive now means that the failed
        // search closed it and no old result stays on view.
        QVERIFY(!ds->active());
    }

    // The opening unticks the boxes, empties the keyword and drops the filter.
    void openingResets()
    {
        db::Dataset *ds = dataset("时间");
        Window w(ds, ui::PeriodBound::DateTime);
        w.list->OpenPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // click() toggles the box as a user would, and the filter applies at once without a
        // Search.
        w.sale->click();
        QCOMPARE(keys(ds), (QStringList{s("b"), s("c")}));
        // The keyword is typed but not searched for, so the reopening must clear pending text as
        // well as the active filter.
        w.keyword->setText(s("x"));
        w.list->OpenPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(!w.rent->isChecked() && !w.sale->isChecked());
        QVERIFY(w.keyword->text().isEmpty());
        QVERIFY(!ds->filtered());
        // All four rows lie in March, so a count of 4 shows that nothing is filtered any more.
        QCOMPARE(ds->recordCount(), 4);
        QCOMPARE(w.from->Text(), s("2026-03-01"));
        w.list->Close();
        QVERIFY(!ds->active());
    }

    void rules()
    {
        db::Dataset *ds = dataset("时间");
        Window w(ds, ui::PeriodBound::DateTime);
        // The whole of March is opened so that the shared rule checks start with all four rows
        // loaded.
        w.list->OpenPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(checkPeriodListRules({w.keyword, w.search, w.rent, w.sale, ds, {s("编号"), s("内容")},
                                      s("[出租]<>0"), s("[出售]<>0")}));
        // The keyword finds a quote in the text.
        w.keyword->setText(s("O'B"));
        // Only row a holds O'Brien. The apostrophe has to be matched as text; taken as the end of
        // a quoted string, it would break the condition.
        w.search->click();
        QCOMPARE(keys(ds), QStringList{s("a")});
    }
};

QTEST_MAIN(TestPeriodList)
#include "tst_periodlist.moc"
