// Datasets: cursor, typed fields, parameters, writes by key and by rowid, a
// failed post, transactions and the grid model.
#include "common/testdb.h"
#include "db/clock.h"
#include "db/statement.h"
#include "db/dataset.h"
#include "db/gridmodel.h"
#include "db/transaction.h"
#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

using db::Value;

// Drives the database layer against a small keyed file that init() builds afresh before each test,
// so no test sees another's rows. Most tests open one or more datasets on the shared connection,
// move the cursor, edit and post, then read the table again through conn.scalar(), which goes past
// the dataset's own rows and shows what was really stored. The expected counts and names rest on
// the rows in schema(), so a change there reaches nearly every test. Tests that need another file
// close the connection first and then swap the file under the same path.
class DatasetTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Set in init() and the same for each test; replaceFile() puts its new file under this very
    // name, so a reopen meets other contents at an unchanged path.
    QString path;
    // Declared after the temporary directory, so it is destroyed before the directory is removed.
    // Datasets, statements and transactions in the tests take its address and are locals, so they
    // go before it.
    db::Connection conn;

    // Each table stands for one way of finding a row to write: [K] by an autonumber, [N] by rowid
    // since it has no key, [U] by a text key that can clash. The three [K] rows get the numbers 1,
    // 2 and 3, and the third holds NULL in all columns but its name, for the null cases.
    static QString schema()
    {
        // The declared type DATE TEXT contains TEXT, which gives the column text affinity in
        // SQLite: dates are kept as the strings written here, and their order is the order of the
        // strings. That is why the form in which a date is stored or bound matters in the
        // parameter test.
        return QStringLiteral(
            "create table [K] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT NOT NULL, [金额] REAL,"
            " [有效] BOOLEAN, [日期] DATE TEXT, [时间] DATETIME TEXT);"
            "create table [N] ([选中] BOOLEAN, [设施名称] TEXT);"
            "create table [U] ([号] TEXT PRIMARY KEY, [值] INTEGER);"
            "insert into [K] ([名称],[金额],[有效],[日期],[时间]) values ('甲',1.5,1,'2025-03-01','2025-03-01 08:00:00');"
            "insert into [K] ([名称],[金额],[有效],[日期],[时间]) values ('乙',2,0,'2025-03-02','2025-03-02 00:00:00');"
            "insert into [K] ([名称],[金额],[有效],[日期],[时间]) values ('丙',NULL,NULL,NULL,NULL);"
            "insert into [N] values (0,'燃气');insert into [N] values (1,'暖气');insert into [N] values (0,'宽带');"
            "insert into [U] values ('a',1);");
    }

    // The closed connection's file replaced by one holding [U] with rows,
    // then opened again.
    bool replaceFile(const QString &rows)
    {
        const QString other = dir.filePath(QStringLiteral("other.wkd"));
        // The new file is built complete under another name before the old one goes, so the
        // connection's path never holds a half-made database.
        testdb::create(other, QStringLiteral("create table [U] ([号] TEXT PRIMARY KEY, [值] INTEGER);") + rows);
        QFile::remove(path);
        // QFile::rename does not overwrite, hence the remove before it. If the old file could not
        // be removed, the rename fails too, and the caller gets false with the connection still
        // closed.
        if (!QFile::rename(other, path))
            return false;
        conn.open(path, QString::fromLatin1(testdb::kKey));
        return true;
    }

private slots:
    // Qt Test calls a slot of this name before each test function, and before each data row of a
    // data-driven one.
    void init()
    {
        path = dir.filePath(QStringLiteral("d.wkd"));
        // A test may leave the connection open or closed, and before the first test it was never
        // opened; the close has to come before the file at the same path is made again.
        conn.close();
        testdb::create(path, schema());
        conn.open(path, QString::fromLatin1(testdb::kKey));
    }

    // Walks the three rows forwards and backwards, one step past each end, and reads each kind of
    // column on the way.
    void cursorAndTypedFields()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select [编号],[名称],[金额],[有效],[日期],[时间] from [K] order by [编号]"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.fieldByName(QStringLiteral("名称")));  // closed
        ds.open();
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.fieldCount(), 6);
        QCOMPARE(ds.fieldName(1), QStringLiteral("名称"));
        // bof is already true on opening, while eof is not true on reaching the last row: it takes
        // one more next() beyond it, as the checks after row 3 show.
        QVERIFY(ds.bof());
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.fieldByName(QStringLiteral("金额")).asFloat(), 1.5);
        QCOMPARE(ds.fieldByName(QStringLiteral("有效")).value().kind(), Value::Bool);
        QCOMPARE(ds.fieldByName(QStringLiteral("日期")).asDate(), QDate(2025, 3, 1));
        QCOMPARE(ds.fieldByName(QStringLiteral("时间")).asDateTime(), QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
        // The dataset's own text for a flag is True; the grid model turns the same value into
        // Chinese, which its test checks apart from this one.
        QCOMPARE(ds.field(3).displayText(), QStringLiteral("True"));
        ds.next();
        QCOMPARE(ds.fieldByName(QStringLiteral("金额")).displayText(), QStringLiteral("2"));
        // A date-time at midnight shows its date alone: the stored '2025-03-02 00:00:00' reads as
        // 2025-03-02.
        QCOMPARE(ds.fieldByName(QStringLiteral("时间")).displayText(), QStringLiteral("2025-03-02"));
        ds.next();
        QVERIFY(ds.fieldByName(QStringLiteral("金额")).isNull());
        // NULL converts to 0.0 without an error, so only isNull() tells an empty amount from a
        // zero one.
        QCOMPARE(ds.fieldByName(QStringLiteral("金额")).asFloat(), 0.0);
        QCOMPARE(ds.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("丙"));
        QVERIFY(!ds.eof());
        ds.next();
        QVERIFY(ds.eof());
        // Passing the end leaves the cursor on the last row with eof set. The two prior() calls
        // that follow therefore go 3, 2, 1 and not 3, 3, 2.
        QCOMPARE(ds.recNo(), 3);
        ds.prior();
        ds.prior();
        QCOMPARE(ds.recNo(), 1);
        ds.prior();
        QVERIFY(ds.bof());
        QVERIFY(ds.locate(QStringLiteral("名称"), Value(QStringLiteral("乙"))));
        QCOMPARE(ds.recNo(), 2);
        // A search that finds nothing answers false and does not raise, unlike a column name that
        // does not exist.
        QVERIFY(!ds.locate(QStringLiteral("名称"), Value(QStringLiteral("无"))));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.fieldByName(QStringLiteral("无此列")));
    }

    // A dataset's failure reads as the sentence alone: its internal name and
    // the column it was asked for stay in the log.
    void failureSentencesLeaveTheNameOut_data()
    {
        // The step column picks the failing call in the switch of the test below, so the numbers
        // here and the case labels there must change together.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("closed") << 0 << QStringLiteral("数据集未打开。");
        QTest::newRow("unknown column") << 1 << QStringLiteral("找不到所需的字段。");
        QTest::newRow("column number") << 2 << QStringLiteral("字段序号超出范围。");
        QTest::newRow("not editing") << 3 << QStringLiteral("数据集不在编辑状态。");
        QTest::newRow("no current row") << 4 << QStringLiteral("没有当前记录。");
    }
    void failureSentencesLeaveTheNameOut()
    {
        QFETCH(int, step);
        QFETCH(QString, sentence);
        db::Dataset ds(&conn, QStringLiteral("ADOQ_fygl"));
        ds.setCommandText(QStringLiteral("select [编号],[名称] from [K] where [编号]>:n order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        // The keys run from 1 to 3, so 99 opens an empty result for the step that needs no current
        // row, and 0 lets all rows through for the others.
        ds.setParam(QStringLiteral("n"), Value(step == 4 ? 99 : 0));
        // Step 0 leaves the dataset closed, since that is the failure it provokes.
        if (step > 0)
            ds.open();
        try {
            switch (step) {
            case 0: ds.fieldByName(QStringLiteral("名称")); break;
            case 1: ds.fieldByName(QStringLiteral("Name")); break;
            // Only two columns are selected, so 7 is beyond the last.
            case 2: ds.field(7); break;
            // The dataset is open with a valid write target but edit() was not called, so the
            // state alone is what makes this fail.
            case 3: ds.setFieldValue(QStringLiteral("名称"), Value(QStringLiteral("丁"))); break;
            default: ds.edit(); break;
            }
            // Reached only when the chosen call did not throw; QFAIL then records the failure and
            // returns from the test.
            QFAIL("no failure");
        } catch (const db::Error &e) {
            QCOMPARE(e.message(), sentence);
        }
    }

    // Binds dates given as date values and as texts in several forms, and checks that each
    // compares by the type of the column it stands against.
    void parametersTakeTheValuesType()
    {
        db::Dataset ds(&conn, QStringLiteral("q"));
        ds.setCommandText(QStringLiteral("select [名称] from [K] where [日期]>=:time1 and [日期]<=:time2 order by [编号]"));
        // Names come back in the order of the text and without their colon.
        QCOMPARE(ds.paramNames(), QStringList({QStringLiteral("time1"), QStringLiteral("time2")}));
        ds.setParam(QStringLiteral("time1"), QDate(2025, 3, 1));
        ds.setParam(QStringLiteral("time2"), QStringLiteral("2025-03-01"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        // Lower bound later than the upper: no rows, no error.
        ds.close();
        // Parameters are changed while the dataset is closed, and the next open() runs the same
        // command with the new values.
        ds.setParam(QStringLiteral("time1"), QStringLiteral("2025-03-05"));
        ds.setParam(QStringLiteral("time2"), QStringLiteral("2025-03-01"));
        ds.open();
        QVERIFY(ds.isEmpty());
        // A date value against a date-time column binds as midnight.
        db::Dataset t(&conn, QStringLiteral("t"));
        t.setCommandText(QStringLiteral("select [名称] from [K] where [时间]>=:time1 and [时间]<=:time2"));
        t.setParam(QStringLiteral("time1"), QDate(2025, 3, 2));
        // The range covers the whole second of March from midnight on. The row of 乙 lies exactly
        // on the lower bound, so it is found only if the date binds in the full date-time form.
        t.setParam(QStringLiteral("time2"), QDateTime(QDate(2025, 3, 2), QTime(23, 59, 59)));
        t.open();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("乙"));
        // A date text compares as a date, whatever its form (a typed
        // '2025-3-2', a midnight time against a date column, a date alone
        // against a date-time column); a text date written is stored in the
        // column's form.
        const struct {
            const char *sql, *bound, *expected;
        } texts[] = {
            {"select [名称] from [K] where [日期]>=:d order by [编号]", "2025-3-2", "乙"},
            {"select [名称] from [K] where [日期]>=:d order by [编号]", "2025-03-02 00:00:00", "乙"},
            {"select [名称] from [K] where [日期]<=:d order by [编号]", "2025-03-01 23:59:59", "甲"},
            {"select [名称] from [K] where [时间]<=:d order by [编号]", "2025-03-02", "甲,乙"},
            {"select [名称] from [K] where [时间]>=:d order by [编号]", "2025-3-1 8:00", "甲,乙"},
        };
        for (const auto &c : texts) {
            db::Dataset q(&conn, QStringLiteral("q"));
            q.setCommandText(QString::fromUtf8(c.sql));
            q.setParam(QStringLiteral("d"), QString::fromUtf8(c.bound));
            q.open();
            QStringList names;
            for (; !q.eof(); q.next())
                names << q.fieldByName(QStringLiteral("名称")).asString();
            QCOMPARE(names.join(QLatin1Char(',')), QString::fromUtf8(c.expected));
        }
        conn.exec(QStringLiteral("update [K] set [日期]=:d where [编号]=3"), {{QStringLiteral("d"), Value("2025-4-1")}});
        QCOMPARE(conn.scalar(QStringLiteral("select [日期] from [K] where [编号]=3")).toString(),
                 QStringLiteral("2025-04-01"));
        // The no-row key opens an empty result that still has its columns.
        db::Dataset k(&conn, QStringLiteral("k"));
        k.setCommandText(QStringLiteral("select * from [U] where [号]=:fybh"));
        k.setParam(QStringLiteral("fybh"), QStringLiteral("XXXYYYZZZ"));
        k.open();
        QVERIFY(k.active());
        QVERIFY(k.isEmpty());
        QVERIFY(k.eof() && k.bof());
        QCOMPARE(k.fieldCount(), 2);
        // With no row to read, a field of an empty result is null and raises nothing; only an
        // unknown column or a closed dataset does.
        QVERIFY(k.fieldByName(QStringLiteral("值")).isNull());
    }

    // Follows an append, an edit and a delete through to the table, first on a table with a key
    // and then on one without.
    void writesByKeyAndByRowid()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        ds.open();
        ds.append();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("丁"));
        ds.setFieldValue(QStringLiteral("有效"), true);
        ds.setFieldValue(QStringLiteral("日期"), QDate(2025, 4, 1));
        ds.post();
        QCOMPARE(ds.recordCount(), 4);
        // The number is known only once the row is inserted. Post leaves the cursor on the new row
        // with the value the database gave it, here 4 after 1, 2 and 3.
        QCOMPARE(ds.fieldByName(QStringLiteral("编号")).asInteger(), 4);  // autonumber read back
        QCOMPARE(conn.scalar(QStringLiteral("select [日期] from [K] where [编号]=4")).toString(),
                 QStringLiteral("2025-04-01"));
        QCOMPARE(conn.scalar(QStringLiteral("select [有效] from [K] where [编号]=4")).toInt(), 1);
        ds.first();
        ds.edit();
        ds.setFieldValue(QStringLiteral("金额"), 9.25);
        ds.post();
        QCOMPARE(conn.scalar(QStringLiteral("select [金额] from [K] where [编号]=1")).toDouble(), 9.25);
        ds.deleteRecord();
        QCOMPARE(ds.recordCount(), 3);
        // Deleting the first row puts the cursor on the row that followed it.
        QCOMPARE(ds.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("乙"));
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [K]")).toInt(), 3);

        // A table without a key is edited by rowid.
        db::Dataset n(&conn, QStringLiteral("n"));
        n.setCommandText(QStringLiteral("select * from [N]"));
        // No key column is named, so the dataset has to find the row by rowid, although the select
        // does not ask for it.
        n.setWriteTarget(QStringLiteral("N"));
        n.open();
        QCOMPARE(n.fieldCount(), 2);  // the rowid is not a column
        n.next();
        n.next();
        // Two steps on from the first row the cursor is on 宽带. The two queries after the post show
        // that this row changed and that 燃气, which held the same flag, did not.
        n.edit();
        n.setFieldValue(QStringLiteral("选中"), true);
        n.post();
        QCOMPARE(conn.scalar(QStringLiteral("select [选中] from [N] where [设施名称]='宽带'")).toInt(), 1);
        QCOMPARE(conn.scalar(QStringLiteral("select [选中] from [N] where [设施名称]='燃气'")).toInt(), 0);
        n.first();
        n.deleteRecord();
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [N]")).toInt(), 2);
        // Stored order is insertion order.
        n.close();
        n.open();
        QCOMPARE(n.fieldByName(QStringLiteral("设施名称")).asString(), QStringLiteral("暖气"));
    }

    // A filter reads the rows as they are after a post, and after a row
    // added or a reopen on changed rows.
    void filterReadsRowsAfterTheirChanges()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        ds.open();
        const QString filter = QStringLiteral("[金额]>=5 or [名称] like '*戊*'");
        ds.setFilter(filter);
        ds.setFiltered(true);
        // At the start the amounts are 1.5, 2 and NULL and no name holds 戊. NULL does not satisfy
        // >=, so no row passes.
        QCOMPARE(ds.recordCount(), 0);
        ds.setFiltered(false);
        ds.first();
        ds.edit();
        ds.setFieldValue(QStringLiteral("金额"), 9.25);
        ds.post();
        ds.next();
        ds.edit();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("戊戌"));
        ds.post();
        ds.setFiltered(true);
        // One row passes by its amount of 9.25 and the other by its new name 戊戌, so each half of
        // the condition is seen to read posted values.
        QCOMPARE(ds.recordCount(), 2);
        ds.setFiltered(false);
        ds.append();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("己"));
        // Exactly the limit, so the new row makes the third match only because >= includes 5.
        ds.setFieldValue(QStringLiteral("金额"), 5);
        ds.post();
        ds.setFilter(filter);
        ds.setFiltered(true);
        QCOMPARE(ds.recordCount(), 3);
        // Written straight through the connection, so the open dataset knows nothing of it until
        // it is closed and opened again. Filter and filtered state live through that reopen.
        conn.exec(QStringLiteral("update [K] set [金额]=0, [名称]='庚'"));
        ds.close();
        ds.open();
        QCOMPARE(ds.recordCount(), 0);
        // The same text set again, on other columns in another order, reads
        // them by name.
        ds.setCommandText(QStringLiteral("select [名称],[金额] from [K] order by [编号]"));
        ds.open();
        conn.exec(QStringLiteral("update [K] set [金额]=6 where [编号]=2"));
        ds.setFilter(filter);
        // Setting the filter works on the rows already held and does not query again: the amount
        // of 6 was written after open(), so it is not seen until the reopen below.
        QCOMPARE(ds.recordCount(), 0);
        ds.close();
        ds.open();
        ds.setFilter(filter);
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.fieldByName(QStringLiteral("金额")).asFloat(), 6.0);
        ds.setFilter(QStringLiteral("[金额]>=5 and [名称] like '*戊*'"));
        // The row with amount 6 is named 庚 since the update of all rows, so it fails the second
        // half.
        QCOMPARE(ds.recordCount(), 0);
    }

    // Counts matches by wildcard, by number and by both on 5000 rows, and watches that filtering
    // does not make the dataset's storage grow.
    void filterOfManyRowsCopiesNoTexts()
    {
        // Rows over several chunks of the store; every 7th name holds 七.
        conn.exec(QStringLiteral("delete from [K]"));
        {
            // One transaction round all the inserts spares a commit for each of the 5000 rows.
            db::Transaction t(&conn);
            for (int i = 0; i < 5000; ++i)
                conn.exec(QStringLiteral("insert into [K] ([名称],[金额]) values (:n,:a)"),
                          {{QStringLiteral("n"), QStringLiteral("名称%1%2").arg(i).arg(i % 7 ? QString() : QStringLiteral("七"))},
                           {QStringLiteral("a"), double(i % 10)}});
            t.commit();
        }
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        ds.open();
        const size_t held = ds.storageBytes();
        // Leaves the filter switched on, so an edit that must reach the first rows of the table
        // has to turn it off before moving the cursor.
        const auto count = [&](const QString &filter) {
            ds.setFilter(filter);
            ds.setFiltered(true);
            return ds.recordCount();
        };
        // The multiples of 7 from 0 to 4998 are 715 numbers. Their last digits run through all ten
        // values in every ten multiples, which gives 71 full rounds and five more, ending in 0, 7,
        // 4, 1 and 8. With amounts of 5 and above that is 71 * 5 + 2 = 357.
        QCOMPARE(count(QStringLiteral("[名称] like '*七*'")), 715);
        QCOMPARE(count(QStringLiteral("[名称] like '*七*' and [金额]>=5")), 357);
        // Names beginning with 49 come from 49, 490 to 499 and 4900 to 4999, which is 111.
        // Multiples of 7 ending in 99 are 399, 1099, 1799, 2499, 3199, 3899 and 4599, seven more
        // with no overlap: 118.
        QCOMPARE(count(QStringLiteral("[名称] like '名称49*' or [名称] like '*99七'")), 118);
        // A text test over the few rows a number test left.
        QCOMPARE(count(QStringLiteral("[金额]=3 and [名称] like '*七*'")), 71);
        // No single name has 七 followed by 名称. Such a match could come only from reading the end
        // of one name together with the start of the next.
        QCOMPARE(count(QStringLiteral("[金额]=0 and [名称] like '*七名称*'")), 0);
        QCOMPARE(count(QStringLiteral("[金额]=3 and [名称]='名称63七'")), 1);
        // The filter tests the texts where the rows hold them.
        QVERIFY2(ds.storageBytes() <= held, qPrintable(QStringLiteral("%1 > %2").arg(ds.storageBytes()).arg(held)));
        // After a row is rewritten and another one deleted.
        ds.setFiltered(false);
        ds.first();
        ds.edit();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("改七"));
        ds.post();
        ds.next();
        ds.deleteRecord();
        // The first row was 名称0七 and still holds 七 under its new name, and the deleted row 名称1
        // never held it, so the count stays 715. The deletion shows in the last check: amounts 0
        // and 1 make 1000 rows, less this one.
        QCOMPARE(count(QStringLiteral("[名称] like '*七*'")), 715);
        QCOMPARE(count(QStringLiteral("[名称] like '*七' and [金额]<=4")), 358);
        QCOMPARE(count(QStringLiteral("[金额]=3 and [名称] like '*七*'")), 71);
        QCOMPARE(count(QStringLiteral("[金额]<=1")), 999);
    }

    // Fails posts by a NOT NULL column and a duplicate key, then tries datasets that must refuse
    // to be edited at all.
    void failedPostChangesNothing()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        ds.open();
        ds.edit();
        ds.setFieldValue(QStringLiteral("名称"), Value());  // NOT NULL
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
        // A failed post ends the edit: the typed value is dropped, the old one is back, and a
        // caller who wants to try again has to call edit() anew.
        QCOMPARE(ds.state(), db::Dataset::Browse);
        QCOMPARE(ds.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("甲"));
        QCOMPARE(conn.scalar(QStringLiteral("select [名称] from [K] where [编号]=1")).toString(), QStringLiteral("甲"));
        ds.append();
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [K]")).toInt(), 3);
        // The abandoned append has put the cursor back on 甲, the row it stood on before, so one
        // step leads to 乙.
        ds.next();  // still browsable
        QCOMPARE(ds.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("乙"));
        // Key clash on a text key.
        db::Dataset u(&conn, QStringLiteral("u"));
        u.setCommandText(QStringLiteral("select * from [U]"));
        u.setWriteTarget(QStringLiteral("U"), QStringLiteral("号"));
        u.open();
        u.append();
        u.setFieldValue(QStringLiteral("号"), QStringLiteral("a"));
        QVERIFY_THROWS_EXCEPTION(db::Error, u.post());
        QCOMPARE(u.recordCount(), 1);
        // A dataset without a declared target, or with a column that is not
        // the target's, is read-only.
        db::Dataset plain(&conn, QStringLiteral("plain"));
        plain.setCommandText(QStringLiteral("select * from [K]"));
        plain.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, plain.edit());
        QVERIFY_THROWS_EXCEPTION(db::Error, plain.deleteRecord());
        db::Dataset agg(&conn, QStringLiteral("agg"));
        // The key is among the columns, but the maximum is computed and belongs to no column of
        // [K]. That one column is enough to refuse the edit, while reading still works.
        agg.setCommandText(QStringLiteral("select [编号], max([编号]) from [K]"));
        agg.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        agg.open();
        QCOMPARE(agg.field(1).asInteger(), 3);
        QVERIFY_THROWS_EXCEPTION(db::Error, agg.edit());
        db::Dataset other(&conn, QStringLiteral("other"));
        other.setCommandText(QStringLiteral("select * from [K]"));
        other.setWriteTarget(QStringLiteral("U"), QStringLiteral("号"));
        other.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, other.append());
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [K]")).toInt(), 3);
    }

    // Makes the written row disappear before post() can fetch it again, once for an update and
    // once each for an insert by key and by rowid.
    void postWhoseRowCannotBeReadBack()
    {
        // The row vanishes on the write (a trigger here); the post raises,
        // the write is undone and the dataset keeps its rows.
        conn.exec(QStringLiteral("create trigger [gone1] after update on [K] when new.[名称]='消失'"
                                 " begin delete from [K] where [编号]=new.[编号]; end"));
        conn.exec(QStringLiteral("create trigger [gone2] after insert on [K] when new.[名称]='消失'"
                                 " begin delete from [K] where [编号]=new.[编号]; end"));
        conn.exec(QStringLiteral("create trigger [gone3] after insert on [N] when new.[设施名称]='消失'"
                                 " begin delete from [N] where rowid=new.rowid; end"));
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        ds.open();
        ds.edit();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("消失"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
        QCOMPARE(ds.state(), db::Dataset::Browse);
        QCOMPARE(ds.fieldByName(QStringLiteral("名称")).asString(), QStringLiteral("甲"));
        QCOMPARE(ds.fieldByName(QStringLiteral("金额")).asFloat(), 1.5);
        QCOMPARE(conn.scalar(QStringLiteral("select [名称] from [K] where [编号]=1")).toString(), QStringLiteral("甲"));
        ds.append();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("消失"));
        QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [K]")).toInt(), 3);
        // Zero shows that the failed posts closed whatever transaction they had opened; one left
        // open would turn later writes into part of it.
        QCOMPARE(conn.transactionDepth(), 0);
        db::Dataset n(&conn, QStringLiteral("n"));
        n.setCommandText(QStringLiteral("select * from [N]"));
        n.setWriteTarget(QStringLiteral("N"));
        n.open();
        n.append();
        n.setFieldValue(QStringLiteral("设施名称"), QStringLiteral("消失"));
        QVERIFY_THROWS_EXCEPTION(db::Error, n.post());
        QCOMPARE(n.recordCount(), 3);
        // An appended row left behind would show here as a row with no name.
        for (n.first(); !n.eof(); n.next())
            QVERIFY(!n.fieldByName(QStringLiteral("设施名称")).isNull());
        // Within a caller's transaction only the post's own part is undone.
        {
            db::Transaction outer(&conn);
            conn.exec(QStringLiteral("insert into [U] values ('b',2)"));
            ds.edit();
            ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("消失"));
            QVERIFY_THROWS_EXCEPTION(db::Error, ds.post());
            outer.commit();
        }
        // The insert made before the failed post is kept by the outer commit, so [U] has two rows,
        // and the row deleted by the trigger is back in [K].
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [U]")).toInt(), 2);
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [K]")).toInt(), 3);
    }

    // A transaction object that is destroyed without commit() undoes its work, whether its block
    // ends normally or an exception leaves it.
    void transactionsRollBackOnError()
    {
        {
            db::Transaction t(&conn);
            conn.exec(QStringLiteral("delete from [N]"));
            // no commit: rolled back
        }
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [N]")).toInt(), 3);
        try {
            db::Transaction t(&conn);
            conn.exec(QStringLiteral("delete from [N]"));
            // The clash throws before commit() is reached, and t is destroyed on the way to the
            // handler, so the delete that had already succeeded is undone as well.
            conn.exec(QStringLiteral("insert into [U] values ('a',2)"));  // key clash
            t.commit();
        } catch (const db::Error &) {
        }
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [N]")).toInt(), 3);
        {
            db::Transaction outer(&conn);
            conn.exec(QStringLiteral("insert into [U] values ('b',2)"));
            try {
                db::Transaction inner(&conn);
                conn.exec(QStringLiteral("delete from [N]"));
                // Only the inner level is undone: [N] keeps its three rows, while the insert made
                // by the outer level before it survives the commit and gives [U] its second row.
                throw db::Error(QStringLiteral("inner"));
            } catch (const db::Error &) {
            }
            outer.commit();
        }
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [N]")).toInt(), 3);
        QCOMPARE(conn.scalar(QStringLiteral("select count(*) from [U]")).toInt(), 2);
        QCOMPARE(conn.transactionDepth(), 0);
    }

    void reopenOnReplacedFile()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [U] where [值]>=:v"));
        ds.setParam(QStringLiteral("v"), 0);
        ds.setFilter(QStringLiteral("[号]<>'zz'"));
        ds.setFiltered(true);
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        conn.close();
        // Closing the connection closes its datasets too, but their text, parameters and filter
        // remain, ready for the next open().
        QVERIFY(!ds.active());
        QVERIFY(replaceFile(QStringLiteral("insert into [U] values ('x',1);insert into [U] values ('y',2);")));
        ds.open();  // same member, new file, same text, parameters and filter
        QCOMPARE(ds.recordCount(), 2);
        QVERIFY(ds.filtered());
    }

    // A statement the connection keeps for its text comes back with no
    // value bound, holds no read once given back, is not shared by two
    // users at once, and never outlives the file it was prepared on.
    void keptStatementsStartAfresh()
    {
        // Both places of ?1 are one parameter. Unbound it is NULL, the second half is true and
        // every row comes back, so a value left over from an earlier user would show as missing
        // rows.
        const QString sql = QStringLiteral("select [值] from [U] where [号]=?1 or ?1 is null");
        {
            db::Statement st(&conn, sql);
            st.bindAt(1, QStringLiteral("a"));
            QVERIFY(st.step());
            QCOMPARE(st.column(0).toInt(), 1);
        }  // given back in the middle of its rows
        {
            db::Statement a(&conn, sql);
            db::Statement b(&conn, sql);
            // While the first statement is in use, a second one for the same text must get its own
            // handle, or their bindings and positions would mix.
            QVERIFY(a.handle() != b.handle());
            b.bindAt(1, QStringLiteral("zz"));
            QVERIFY(a.step());  // nothing bound: every row
            QVERIFY(!b.step());
        }
        {
            db::Statement st(&conn, QStringLiteral("select ?1 is null"));
            st.bindAt(1, 5);
            QVERIFY(st.step());
            QCOMPARE(st.column(0).toInt(), 0);
        }
        {
            db::Statement st(&conn, QStringLiteral("select ?1 is null"));
            QVERIFY(st.step());
            QCOMPARE(st.column(0).toInt(), 1);
        }
        // No read left open: the table can go and come back on this handle.
        conn.exec(QStringLiteral("drop table [U]"));
        conn.exec(QStringLiteral("create table [U] ([号] TEXT PRIMARY KEY, [值] INTEGER)"));
        conn.exec(QStringLiteral("insert into [U] values ('a',7)"));
        {
            db::Statement st(&conn, sql);
            st.bindAt(1, QStringLiteral("a"));
            QVERIFY(st.step());
            QCOMPARE(st.column(0).toInt(), 7);
        }
        // The same text after the file is replaced reads the new file.
        conn.close();
        QVERIFY(replaceFile(QStringLiteral("insert into [U] values ('a',9);")));
        db::Statement st(&conn, sql);
        st.bindAt(1, QStringLiteral("a"));
        QVERIFY(st.step());
        QCOMPARE(st.column(0).toInt(), 9);
    }

    // Uses a second connection, so that failing to open starts from one that was never open.
    void wrongKeyAndMissingFile()
    {
        conn.close();
        db::Connection c;
        QVERIFY_THROWS_EXCEPTION(db::Error, c.open(path, QStringLiteral("wrongkey0000")));
        QVERIFY(!c.isOpen());
        QVERIFY_THROWS_EXCEPTION(db::Error, c.open(dir.filePath(QStringLiteral("missing.wkd")), QString::fromLatin1(testdb::kKey)));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.wkd"))));  // never created
    }

    // Checks row counts and cell texts after each kind of change to the dataset, starting before
    // it is opened.
    void gridModelFollowsTheDataset()
    {
        db::Dataset ds(&conn, QStringLiteral("ds"));
        ds.setCommandText(QStringLiteral("select * from [K] order by [编号]"));
        ds.setWriteTarget(QStringLiteral("K"), QStringLiteral("编号"));
        db::GridModel *m = db::GridModel::forDataset(&ds);
        QCOMPARE(db::GridModel::forDataset(&ds), m);  // shared by every view
        // Checks the model at each signal it sends, so a row added or removed without the matching
        // begin and end calls fails the test even where the counts come out right.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->rowCount(), 0);
        ds.open();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("名称"));
        QCOMPARE(m->data(m->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1.5"));
        QCOMPARE(m->data(m->index(0, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // A flag's text, as a screen reader or a copy takes it, is Chinese.
        QCOMPARE(m->data(m->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("是"));
        QCOMPARE(m->data(m->index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("否"));
        QCOMPARE(m->data(m->index(2, 3), Qt::DisplayRole).toString(), QString());
        ds.setFilter(QStringLiteral("[有效]<>0"));
        ds.setFiltered(true);
        // Only 甲 has the flag set: 乙 holds 0, and the NULL of 丙 does not satisfy <> either.
        QCOMPARE(m->rowCount(), 1);
        ds.setFiltered(false);
        ds.append();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("戊"));
        ds.post();
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->data(m->index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("戊"));
        ds.edit();
        ds.setFieldValue(QStringLiteral("名称"), QStringLiteral("己"));
        ds.post();
        QCOMPARE(m->data(m->index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("己"));
        ds.deleteRecord();
        QCOMPARE(m->rowCount(), 3);
        ds.close();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(m->columnCount(), 0);
    }

    void clockCanBeFixed()
    {
        db::Clock::setNow(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(db::Clock::today(), QDate(2025, 1, 2));
        // An invalid date-time gives the real clock back. The fixed time is static and not tied to
        // this test object, so it has to be cleared before other code asks for the date.
        db::Clock::setNow(QDateTime());
        QCOMPARE(db::Clock::today(), QDate::currentDate());
    }

    // Numbers typed as text may have blanks around them, but an empty text or anything left over
    // after the number raises an error and does not become zero.
    void numberConversionsOfBoxTexts()
    {
        QCOMPARE(db::textToFloat(QStringLiteral("1.25")), 1.25);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::textToFloat(QStringLiteral("1.2.")));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::textToFloat(QStringLiteral("12a")));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::textToInt(QStringLiteral("")));
        QCOMPARE(db::textToInt(QStringLiteral(" 42 ")), 42);
    }

    void conversionsTakeTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        // The length is given because without it the conversion would stop at the NUL and yield a
        // plain, valid 7.
        QTest::newRow("NUL after the digits") << QString::fromUtf8("7\0abc", 5);
        QTest::newRow("NUL at the end") << QString::fromUtf8("7\0", 2);
        QTest::newRow("letters after") << QStringLiteral("7abc");
        QTest::newRow("two numbers") << QStringLiteral("7 8");
    }

    void conversionsTakeTheWholeText()
    {
        QFETCH(QString, text);
        // Returns the text of the error, or an empty string when nothing was thrown, so a
        // conversion that wrongly succeeds fails the comparison.
        auto message = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const db::Error &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(message([&] { db::textToInt(text); }), QStringLiteral("'%1'不是有效的整数").arg(text));
        QCOMPARE(message([&] { Value(text).toInt(); }), QStringLiteral("'%1'不是有效的整数").arg(text));
        QCOMPARE(message([&] { db::textToFloat(text); }), QStringLiteral("'%1'不是有效的浮点数").arg(text));
        QCOMPARE(message([&] { Value(text).toDouble(); }), QStringLiteral("'%1'不是有效的浮点数").arg(text));
        QCOMPARE(message([&] { Value(text).toDate(); }), QStringLiteral("'%1'不是有效的日期").arg(text));
        QCOMPARE(message([&] { Value(text).toBool(); }), QStringLiteral("'%1'不是有效的布尔值").arg(text));
        // A stored cell holding such a text reads the same way.
        conn.exec(QStringLiteral("update [U] set [值]=:v"), {{QStringLiteral("v"), Value(text)}});
        db::Dataset u(&conn, QStringLiteral("u"));
        u.setCommandText(QStringLiteral("select [值] from [U]"));
        u.open();
        QCOMPARE(message([&] { u.fieldByName(QStringLiteral("值")).asInteger(); }),
                 QStringLiteral("'%1'不是有效的整数").arg(text));
    }
};

// Runs on a core application without a window system, which is enough for the grid model since no
// view is made. The moc file is included below because the Q_OBJECT class is defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(DatasetTest)
#include "tst_dataset.moc"
