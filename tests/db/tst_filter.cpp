// The filter grammar over decoded rows: types, dates, quotes, like, and/or,
// malformed texts.
#include "common/testdb.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Runs filter texts through db::Dataset and compares the ids of the rows left with the expected
// ones. One small table of four rows, created once, serves the hand-written cases through a shared
// dataset, so each test first closes that dataset and sets its own filter and switch. A second,
// random table of 3000 rows is filtered by the dataset and queried by SQLite with an equivalent
// condition, and both must give the same ids. Other tests cover malformed texts, deep nesting and
// very long chains of clauses.
class FilterTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    db::Connection conn;
    db::Dataset *ds = nullptr;

    // Walks the dataset from first to end, so it sees the rows the filter lets through, in dataset
    // order, and leaves the cursor at the end. No rows give an empty string.
    QString ids()
    {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldByName(QStringLiteral("id")).asString();
        return out.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        const QString path = dir.filePath(QStringLiteral("f.wkd"));
        // Row 4 is null in every column but the id, so each case also shows how a condition treats
        // nulls. Row 2 lies just under the bounds used below: 49.5 against 50, and one second
        // before midnight of 1 March.
        testdb::create(path, QStringLiteral(
            "create table [T] ([id] INTEGER, [名称] TEXT, [面积] REAL, [数量] INTEGER, [出租] BOOLEAN,"
            " [登记日期] DATE TEXT, [跟进时间] DATETIME TEXT, [备注] MEMO TEXT);"
            "insert into [T] values (1,'Alpha花园',50.0,3,1,'2025-03-01','2025-03-01 00:00:00','it''s');"
            "insert into [T] values (2,'beta小区',49.5,2,0,'2025-02-28','2025-02-28 23:59:59','50*off');"
            "insert into [T] values (3,'新城',120,10,1,'2025-03-02','2025-03-01 10:30:00',NULL);"
            "insert into [T] values (4,NULL,NULL,NULL,NULL,NULL,NULL,NULL);"));
        conn.open(path, QString::fromLatin1(testdb::kKey));
        ds = new db::Dataset(&conn, QStringLiteral("ds"), this);
        ds->setCommandText(QStringLiteral("select * from [T]"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Compared as text, '120' would sort before '50' and row 3 would be lost. The column's
        // type decides, so the quoted value is read as a number.
        QTest::newRow("quoted number on a real column") << "[面积]>='50'" << "1,3";
        QTest::newRow("number on a real column") << "[面积]>=50" << "1,3";
        // As text, '10' is less than '3' and row 3 would wrongly join row 2.
        QTest::newRow("quoted number compares as number") << "[数量]<'3'" << "2";
        QTest::newRow("boolean <> 0") << "[出租]<>0" << "1,3";
        QTest::newRow("boolean = 0") << "[出租]=0" << "2";
        QTest::newRow("date column, date bound") << "[登记日期]>='2025-03-01'" << "1,3";
        QTest::newRow("date column, midnight bound") << "[登记日期]>='2025-03-01 00:00:00'" << "1,3";
        QTest::newRow("date-time column, date bound") << "[跟进时间]>='2025-03-01'" << "1,3";
        // A bound without a time means midnight: row 1 at 00:00:00 passes, row 3 at 10:30:00 on
        // the same day does not.
        QTest::newRow("date-time column, upper date bound") << "[跟进时间]<='2025-03-01'" << "1,2";
        QTest::newRow("date-time column, full bound") << "[跟进时间]<='2025-02-28 23:59:59'" << "2";
        QTest::newRow("like contains") << "[名称] like '*花园*'" << "1";
        QTest::newRow("like prefix, any case") << "[名称] like 'ALPHA*'" << "1";
        QTest::newRow("like suffix with %") << "[名称] like '%小区'" << "2";
        QTest::newRow("like without wildcards is equality") << "[名称] like 'beta小区'" << "2";
        QTest::newRow("like with an escaped quote") << "[备注] like '*it''s*'" << "1";
        // Rows 1 to 3 hold Alpha花园, beta小区 and 新城. Laid end to end, the texts would contain both
        // 园beta and 区新, so a search across adjoining cells would find false matches.
        QTest::newRow("like never spans two rows") << "[名称] like '*园beta*' or [名称] like '*区新*'" << "";
        QTest::newRow("inner star is literal") << "[备注] like '*50*off*'" << "2";
        // If the underscore stood for one character as in SQL, a_p would match the 'Alp' of row 1.
        QTest::newRow("underscore is literal") << "[名称] like '*a_p*'" << "";
        QTest::newRow("star alone matches every non-null") << "[名称] like '*'" << "1,2,3";
        QTest::newRow("or") << "[名称]='新城' or [数量]=2" << "2,3";
        QTest::newRow("and, or, parentheses")
            << "([出租]<>0 and [面积]<100) or [名称] like '*beta*'" << "1,2";
        QTest::newRow("and binds tighter than or") << "[数量]=2 or [数量]=3 and [出租]=0" << "2";
        // Unlike SQL, a comparison with null counts as plain false here, so not turns it into true
        // and row 4 is let in. The <> operator in the next case still skips it.
        QTest::newRow("not takes in the nulls") << "not [数量]=2" << "1,3,4";
        QTest::newRow("number <> skips nulls") << "[数量]<>2" << "1,3";
        QTest::newRow("or inside and") << "[面积]<100 and ([数量]=3 or [名称] like '*小区*')" << "1,2";
        QTest::newRow("text <> skips nulls") << "[名称]<>'新城'" << "1,2";
        QTest::newRow("text equality ignores Latin case") << "[名称]='ALPHA花园'" << "1";
        QTest::newRow("no row matches") << "[名称]='无'" << "";
        QTest::newRow("blank text removes the filter") << "  " << "1,2,3,4";
        // A date-only cell is that day's midnight.
        QTest::newRow("date column, upper date bound") << "[登记日期]<='2025-03-01'" << "1,2";
        QTest::newRow("date column, equal to a day") << "[登记日期]='2025-03-01'" << "1";
    }

    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        ds->close();
        // The dataset is shared by all rows of the table, so the switch left on by an earlier case
        // is turned off before the new text is set.
        ds->setFiltered(false);
        ds->setFilter(filter);  // set on a closed dataset
        ds->setFiltered(true);
        ds->open();
        QCOMPARE(ids(), expected);
        // Counts ids by their commas: "1,3" has one comma and so two rows. An empty string would
        // also come out as one row, hence the separate zero.
        QCOMPARE(ds->recordCount(), expected.isEmpty() ? 0 : int(expected.count(QLatin1Char(',')) + 1));
        // Filter text and switch survive a close and reopen.
        ds->close();
        ds->open();
        QCOMPARE(ids(), expected);
        // Switching the filter off shows every row again.
        ds->setFiltered(false);
        QCOMPARE(ds->recordCount(), 4);
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("missing value") << "[名称]=";
        QTest::newRow("missing operator") << "[名称] 'x'";
        QTest::newRow("unclosed parenthesis") << "([名称]='x'";
        QTest::newRow("unclosed quote") << "[名称]='abc";
        QTest::newRow("like needs a pattern") << "[名称] like 5";
        QTest::newRow("dangling and") << "[名称]='a' and";
        QTest::newRow("no column") << "and";
        QTest::newRow("unclosed bracket") << "[名称='a'";
        QTest::newRow("text for a number column") << "[面积]>='abc'";
        // Has the shape of a date but month 13 and day 45, so checking the digits alone is not
        // enough to refuse it.
        QTest::newRow("not a date") << "[登记日期]>='2025-13-45'";
        QTest::newRow("unknown column") << "[无此列]='x'";
    }

    void malformed()
    {
        QFETCH(QString, filter);
        ds->close();
        // A valid filter that keeps row 2 alone is put in force first, so a count other than 1
        // afterwards shows that the failed call changed the result.
        ds->setFilter(QStringLiteral("[数量]=2"));
        ds->setFiltered(true);
        ds->open();
        QCOMPARE(ds->recordCount(), 1);
        // Raised either when set (syntax) or when bound to the columns; the
        // previous filter stays in force, never a wider result.
        QVERIFY_THROWS_EXCEPTION(db::Error, ds->setFilter(filter));
        QCOMPARE(ds->recordCount(), 1);
        // The stored text must match the filter in force, or a later close and reopen would apply
        // the refused one.
        QCOMPARE(ds->filter(), QStringLiteral("[数量]=2"));
    }

    void nestingIsBounded_data()
    {
        QTest::addColumn<QString>("filter");
        // A parser that calls itself for each level would need 100,000 nested calls here and could
        // exhaust the stack, which ends the process instead of raising db::Error.
        const int n = 100000;
        QTest::newRow("brackets") << QString(n, QLatin1Char('(')) + QStringLiteral("[数量]=2") + QString(n, QLatin1Char(')'));
        QTest::newRow("not") << QStringLiteral("not ").repeated(n) + QStringLiteral("[数量]=2");
        QTest::newRow("unclosed brackets") << QString(n, QLatin1Char('('));
    }

    void nestingIsBounded()
    {
        QFETCH(QString, filter);
        // Calls the parser directly, without a dataset or columns, so the error has to come from
        // parsing and not from binding.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::parseFilter(filter));
        // Moderate nesting still works.
        const QString nested = QString(50, QLatin1Char('(')) + QStringLiteral("[数量]=2") + QString(50, QLatin1Char(')'));
        ds->close();
        ds->setFilter(nested);
        ds->setFiltered(true);
        ds->open();
        QCOMPARE(ids(), QStringLiteral("2"));
    }

    void agreesWithTheEngine()
    {
        // Random rows over several chunks of the store (nulls and texts that
        // run into each other's patterns included) and random filters, each
        // checked against the same condition as SQL; then again after rows
        // were deleted through the dataset.
        QRandomGenerator rng(20250307);
        // The words overlap where they join: 翠湖 followed by 花园 contains 湖花, so a like pattern can
        // match across the seam of two words.
        const QStringList words{QStringLiteral("翠湖"), QStringLiteral("花园"), QStringLiteral("湖花"),
                                QStringLiteral("公寓"), QStringLiteral("园翠")};
        conn.exec(QStringLiteral("create table [R] ([id] INTEGER PRIMARY KEY, [n] INTEGER, [x] REAL, [t] TEXT)"));
        {
            // One transaction spans the 3000 inserts, so SQLite commits once instead of once per
            // row. The block ends it before the dataset reads the table.
            db::Transaction t(&conn);
            for (int i = 1; i <= 3000; ++i) {
                QString text;
                // k starts at 0, 1 or 2 and counts down to 0, so a text has one to three words.
                for (int k = int(rng.bounded(3)); k >= 0; --k)
                    text += words[int(rng.bounded(int(words.size())))];
                const bool nullText = rng.bounded(10) == 0, nullNumber = rng.bounded(10) == 0;
                conn.exec(QStringLiteral("insert into [R] values (:i,:n,:x,:t)"),
                          {{QStringLiteral("i"), i},
                           {QStringLiteral("n"), nullNumber ? db::Value() : db::Value(int(rng.bounded(10)))},
                           {QStringLiteral("x"), db::Value(rng.bounded(100.0))},
                           {QStringLiteral("t"), nullText ? db::Value() : db::Value(text)}});
            }
            t.commit();
        }
        db::Dataset rows(&conn, QStringLiteral("rows"));
        rows.setCommandText(QStringLiteral("select * from [R] order by [id]"));
        // Names the table and key column that deleteRecord needs further down to remove the row
        // from the database.
        rows.setWriteTarget(QStringLiteral("R"), QStringLiteral("id"));
        rows.open();
        // One condition as a filter and as SQL.
        const auto condition = [&](QString &sql) {
            const int n = int(rng.bounded(10));
            const QString word = words[int(rng.bounded(int(words.size())))];
            switch (rng.bounded(5)) {
            case 0: sql = QStringLiteral("[n]>=%1 and [n]<=%2").arg(n).arg(n + 3); return sql;
            case 1: sql = QStringLiteral("[x]<%1").arg(n * 10); return sql;
            case 2: sql = QStringLiteral("[n]<>%1").arg(n); return sql;
            case 3: sql = QStringLiteral("[t]='%1'").arg(word); return sql;
            default:
                sql = QStringLiteral("[t] like '%%1%'").arg(word);
                return QStringLiteral("[t] like '*%1*'").arg(word);
            }
        };
        const auto check = [&](int cases) {
            for (int c = 0; c < cases; ++c) {
                QString filter, sql, part;
                // One to four conditions are joined without outer parentheses, so mixed and / or
                // chains also compare the precedence of both sides.
                const int parts = 1 + int(rng.bounded(4));
                for (int k = 0; k < parts; ++k) {
                    const QString joint = k == 0 ? QString() : (rng.bounded(3) == 0 ? QStringLiteral(" or ") : QStringLiteral(" and "));
                    const bool negate = rng.bounded(6) == 0;
                    const QString f = condition(part);
                    filter += joint + (negate ? QStringLiteral("not (") + f + QLatin1Char(')') : f);
                    // In SQL, not of a null result is null and the row is dropped, while the
                    // filter's not lets it in. The coalesce turns null into 0 first, so both sides
                    // agree on rows with nulls.
                    sql += joint + (negate ? QStringLiteral("not coalesce(") + part + QStringLiteral(",0)") : part);
                }
                rows.setFilter(filter);
                rows.setFiltered(true);
                QStringList ours, engine;
                for (rows.first(); !rows.eof(); rows.next())
                    ours << rows.fieldByName(QStringLiteral("id")).asString();
                db::Dataset q(&conn, QStringLiteral("q"));
                q.setCommandText(QStringLiteral("select [id] from [R] where ") + sql + QStringLiteral(" order by [id]"));
                q.open();
                for (q.first(); !q.eof(); q.next())
                    engine << q.fieldByName(QStringLiteral("id")).asString();
                // Compares the ids in order, not just their number. Both sides are sorted by id,
                // so a difference means a row wrongly kept or dropped.
                QVERIFY2(ours == engine, qPrintable(filter + QStringLiteral(": %1 rows, the engine %2")
                                                             .arg(ours.size()).arg(engine.size())));
            }
        };
        check(300);
        // The last random filter is still on. It is switched off so that the deletions pick from
        // all rows and recordCount is not 0.
        rows.setFiltered(false);
        for (int k = 0; k < 40; ++k) {
            // Record numbers start at 1, and the count is read again each time because it shrinks
            // by one per deletion, from 3000 to 2960.
            rows.setRecNo(1 + int(rng.bounded(rows.recordCount())));
            rows.deleteRecord();
        }
        // The dataset is not reopened, so its rows in memory must match the table after the
        // deletions, including their positions within the store.
        check(300);
    }

    void longChainsNeedNoDepth()
    {
        // 100,000 clauses joined by and / or parse, bind and evaluate.
        QStringList ands(100000, QStringLiteral("[数量]>=2"));
        QStringList ors(100000, QStringLiteral("[数量]=99"));
        // No row has 99, so the last clause alone decides and the whole chain has to be evaluated
        // to find row 3.
        ors << QStringLiteral("[id]=3");
        ds->close();
        ds->setFilter(ands.join(QStringLiteral(" and ")));
        ds->setFiltered(true);
        ds->open();
        QCOMPARE(ids(), QStringLiteral("1,2,3"));
        // Set while the dataset is open and filtered, so it takes effect without a reopen.
        ds->setFilter(ors.join(QStringLiteral(" or ")));
        QCOMPARE(ids(), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(FilterTest)
#include "tst_filter.moc"
