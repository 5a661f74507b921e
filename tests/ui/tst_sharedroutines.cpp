// Lookup lists and the quick search of a list.
#include "common/testdb.h"
#include "ui/sharedroutines.h"
#include "db/connection.h"
#include "db/dataset.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

// Runs the lookup-list and quick-search routines against a small keyed database that is made once
// for all the tests. initTestCase() creates the file in a temporary directory and sets up two
// datasets on one connection: m_list is the one FillLookupCombo() uses for its query, and m_people
// the list that QuickSearchFilter() narrows. Both are shared, so quickSearch() reopens its list
// and sets a known filter before each row.
class TestSharedRoutines : public QObject {
    Q_OBJECT
private:
    // Declared before the connection, so the connection is destroyed first and the directory is
    // removed after it.
    QTemporaryDir m_dir;
    db::Connection m_conn;
    db::Dataset *m_list = nullptr;
    db::Dataset *m_people = nullptr;

    static QStringList items(const QComboBox &c)
    {
        QStringList l;
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i);
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("lists.wkd"));
        // In SQL a doubled quote inside a literal stands for one. FC1 therefore holds O'Neil
        // beside the ONeil of FC2, and several search rows depend on that difference.
        testdb::create(path, QString::fromUtf8(
            "CREATE TABLE [所处区域] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);"
            "INSERT INTO [所处区域] ([编号],[名称]) VALUES (7,'西区');"
            "INSERT INTO [所处区域] ([编号],[名称]) VALUES (2,'东区');"
            "INSERT INTO [所处区域] ([编号],[名称]) VALUES (9,'北区');"
            "CREATE TABLE [付款方式] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT);"
            "CREATE TABLE p ([房源编号] TEXT, [业主姓名] TEXT, [联系电话] TEXT);"
            "INSERT INTO p VALUES ('FC1', 'O''Neil', '123');"
            "INSERT INTO p VALUES ('FC2', 'ONeil', '456');"
            "INSERT INTO p VALUES ('FC3', '王五', '789');"));
        m_conn.open(path, QString::fromLatin1(testdb::kKey));
        m_list = new db::Dataset(&m_conn, QStringLiteral("ADODS_list"), this);
        m_people = new db::Dataset(&m_conn, QStringLiteral("ADODS_p"), this);
        m_people->setCommandText(QStringLiteral("select * from p"));
    }

    // Stored order (the key order of the table), not the names' order.
    void fillLookupCombo_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("expected");
        const QString areas = QString::fromUtf8("所处区域");
        // The rows were inserted with the keys 7, 2, 9. In key order 2, 7, 9 the names read 东区,
        // 西区, 北区.
        const QStringList names = QString::fromUtf8("东区 西区 北区").split(QLatin1Char(' '));
        QTest::newRow("wish box") << areas << QString::fromUtf8("不限")
                                  << QStringList(QString::fromUtf8("不限")) + names;
        QTest::newRow("query window") << areas << QString::fromUtf8("所有")
                                      << QStringList(QString::fromUtf8("所有")) + names;
        // An empty first text adds no entry ahead of the names.
        QTest::newRow("record window") << areas << QString() << names;
        QTest::newRow("empty table") << QString::fromUtf8("付款方式") << QString::fromUtf8("不限")
                                     << QStringList(QString::fromUtf8("不限"));
    }
    void fillLookupCombo()
    {
        QFETCH(QString, table);
        QFETCH(QString, first);
        QFETCH(QStringList, expected);
        QComboBox combo;
        // This entry must be gone afterwards, which shows that the box is emptied before it is
        // filled.
        combo.addItem(QStringLiteral("old"));
        int changes = 0;
        // Connected after the old entry is added, since the first item of an empty box changes the
        // index itself. Emptying and filling must then raise no signal, so a window's handlers do
        // not react to a fill.
        connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
        ui::FillLookupCombo(m_list, &combo, table, first);
        QCOMPARE(items(combo), expected);
        // The dataset keeps the last query as its command but is left closed.
        QCOMPARE(m_list->commandText(), QString::fromUtf8("select [名称] from [%1]").arg(table));
        QVERIFY(!m_list->active());
        QCOMPARE(changes, 0);
    }

    void quickSearchText()
    {
        // Outer blanks, tabs and line ends are cut off, and the quote is doubled so that it stays
        // inside the literal. Each column gives one term, and the terms are joined by or.
        const QString f = ui::quickSearchFilterText(QStringLiteral(" \tO'Neil\r\n"),
                                                    ui::listingSearchColumns());
        QCOMPARE(f, QString::fromUtf8(
                        "[房源编号] like '*O''Neil*' or [置业顾问] like '*O''Neil*' or "
                        "[物业名称] like '*O''Neil*' or [具体地址] like '*O''Neil*' or "
                        "[业主姓名] like '*O''Neil*' or [联系电话] like '*O''Neil*' or "
                        "[联系手机] like '*O''Neil*'"));
        // A full-width blank is no blank.
        QCOMPARE(ui::quickSearchFilterText(QString::fromUtf8("　"), {QStringLiteral("a")}),
                 QString::fromUtf8("[a] like '*　*'"));
    }

    void quickSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QStringList>("keys");
        // Blank text switches the filter off, so all three rows come back.
        QTest::newRow("blanks only") << QStringLiteral("  \t ") << false
                                     << QStringList{"FC1", "FC2", "FC3"};
        QTest::newRow("single quote") << QStringLiteral("O'N") << true << QStringList{"FC1"};
        QTest::newRow("quote alone") << QStringLiteral("'") << true << QStringList{"FC1"};
        // With the quote left single, this text would end the literal and add a condition that is
        // true for each row. Doubled, it is only text to look for, and no row contains it.
        QTest::newRow("quote or widening") << QStringLiteral("' or '1'='1") << true
                                           << QStringList{};
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << true << QStringList{};
        // Case is ignored but the quote is not: oneil finds ONeil in FC2 and passes over O'Neil in
        // FC1.
        QTest::newRow("any case") << QStringLiteral("oneil") << true << QStringList{"FC2"};
        QTest::newRow("phone") << QStringLiteral("78") << true << QStringList{"FC3"};
    }
    void quickSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, filtered);
        QFETCH(QStringList, keys);
        m_people->reopen();
        // Whatever filter the list had is replaced.
        m_people->setFilter(QStringLiteral("[房源编号]='FC3'"));
        // With this filter left in place only FC3 could be seen, so a row that expects other keys
        // would fail.
        m_people->setFiltered(true);
        // Table p has just these three columns, so the test passes its own list instead of
        // listingSearchColumns().
        const QStringList cols{QString::fromUtf8("房源编号"), QString::fromUtf8("业主姓名"),
                               QString::fromUtf8("联系电话")};
        ui::QuickSearchFilter(m_people, text, cols);
        QCOMPARE(m_people->filtered(), filtered);
        QStringList seen;
        for (m_people->first(); !m_people->eof(); m_people->next())
            seen << m_people->fieldByName(QString::fromUtf8("房源编号")).asString();
        QCOMPARE(seen, keys);
    }
};

QTEST_MAIN(TestSharedRoutines)
#include "tst_sharedroutines.moc"
