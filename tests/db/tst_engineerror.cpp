// The engine's result codes as the person reads them: one sentence per kind
// of failure, none with a Latin letter, and the failures of real statements
// raised with them.
#include "app/tolvanerDM.h"
#include "common/latin.h"
#include "common/testdb.h"
#include "db/connection.h"
#include "db/engineerror.h"
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Checks the Chinese sentence that db::engineSentence gives for an SQLite result code, first from
// codes passed in directly and then from errors that real statements raise through db::Connection.
// The table tests pin exact texts, and a sweep over many code values checks just that each text is
// non-empty and has no Latin letter. The statement tests work on a fresh copy of the shipped
// database for each row, so one row's inserts and triggers don't reach the next. The sentences
// expected in several places are held once as constants here.
const QString kDuplicate = QStringLiteral("编号重复：已有相同编号的记录，不能再保存一次。");
const QString kBusy = QStringLiteral("数据库正被其它程序写入，等待超时，请稍后再试。");
const QString kDamaged = QStringLiteral("数据库文件已损坏，请用备份恢复。");
const QString kConstraint = QStringLiteral("数据不符合数据库的规则，不能保存。");

} // namespace

class EngineErrorTest : public QObject {
    Q_OBJECT
private slots:
    void sentences_data();
    void sentences();
    void everyCodeHasAChineseSentence();
    void failuresOfStatements_data();
    void failuresOfStatements();
};

void EngineErrorTest::sentences_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("busy") << SQLITE_BUSY << kBusy;
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 5 | (2 <<
    // 8) = 517, so it must read as busy.
    QTest::newRow("busy, extended") << SQLITE_BUSY_SNAPSHOT << kBusy;
    QTest::newRow("locked") << SQLITE_LOCKED << QStringLiteral("数据表正被本系统的另一操作使用，请稍后再试。");
    QTest::newRow("full disk") << SQLITE_FULL << QStringLiteral("磁盘空间已满，无法写入数据库。");
    QTest::newRow("read-only") << SQLITE_READONLY << QStringLiteral("数据库文件或其所在的文件夹是只读的，无法写入。");
    QTest::newRow("file moved") << SQLITE_READONLY_DBMOVED
                                << QStringLiteral("数据库文件已被移走或替换，无法写入，请重新启动本系统。");
    QTest::newRow("cannot open") << SQLITE_CANTOPEN
                                 << QStringLiteral("无法打开数据库文件或它的日志文件：文件可能已被移走，或者其所在的文件夹是只读的。");
    QTest::newRow("i/o error") << SQLITE_IOERR << QStringLiteral("读写数据库文件时发生磁盘错误。");
    QTest::newRow("write error") << SQLITE_IOERR_WRITE << QStringLiteral("读写数据库文件时发生磁盘错误。");
    QTest::newRow("damaged") << SQLITE_CORRUPT << kDamaged;
    QTest::newRow("not a database") << SQLITE_NOTADB << kDamaged;
    // Both uniqueness codes share primary code 19 with the check and not-null failures, so the
    // sentence has to be chosen from the extended code before falling back to the primary one.
    QTest::newRow("duplicate key") << SQLITE_CONSTRAINT_PRIMARYKEY << kDuplicate;
    QTest::newRow("duplicate unique") << SQLITE_CONSTRAINT_UNIQUE << kDuplicate;
    QTest::newRow("other constraint") << SQLITE_CONSTRAINT_CHECK << kConstraint;
    QTest::newRow("constraint") << SQLITE_CONSTRAINT << kConstraint;
    QTest::newRow("empty required value") << SQLITE_CONSTRAINT_NOTNULL
                                          << QStringLiteral("必须填写的数据为空，不能保存。");
    QTest::newRow("out of memory") << SQLITE_NOMEM << QStringLiteral("内存不足，数据库操作失败。");
    QTest::newRow("sql error") << SQLITE_ERROR << QStringLiteral("数据库无法执行此操作。");
}

void EngineErrorTest::sentences()
{
    QFETCH(int, code);
    QFETCH(QString, sentence);
    QCOMPARE(db::engineSentence(code), sentence);
}

void EngineErrorTest::everyCodeHasAChineseSentence()
{
    // Builds 26 × 32 = 832 codes, up to SQLITE_NOTADB (26). Many of them are not defined by
    // SQLite, so the test also covers the text for an unknown code.
    for (int primary = 1; primary <= 26; ++primary) {
        for (int extended = 0; extended < 32; ++extended) {
            const QString text = db::engineSentence(primary | (extended << 8));
            QVERIFY2(!text.isEmpty() && !hasLatin(text), qPrintable(text));
        }
    }
}

void EngineErrorTest::failuresOfStatements_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("message");
    const QString employee = QStringLiteral("insert into [员工信息] ([员工编号]) values ('Y001')");
    // The same insert runs twice: the first stores Y001, the second collides with it.
    QTest::newRow("a duplicate number") << QStringList{employee, employee} << kDuplicate;
    QTest::newRow("a missing table") << QStringList{QStringLiteral("select * from [无此表]")}
                                     << QStringLiteral("数据库无法执行此操作。");
    // A trigger's refusal keeps the trigger's own words.
    QTest::newRow("a trigger's refusal")
        << QStringList{QStringLiteral("create trigger [不许] before insert on [员工信息]"
                                      " begin select raise(abort, '不许增加员工'); end"),
                       employee}
        << QStringLiteral("不许增加员工");
}

void EngineErrorTest::failuresOfStatements()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brenit.wkd"));
    testdb::copyShipped(path);
    db::Connection c;
    c.open(path, QString::fromLatin1(testdb::kKey));
    // Stays empty when no statement fails, and then the comparison with the expected message fails
    // too.
    QString raised;
    try {
        // Statements run in order and the first failure ends the loop, so a setup statement that
        // fails shows up as a wrong message.
        for (const QString &statement : sql)
            c.exec(statement);
    } catch (const db::Error &e) {
        raised = e.message();
    }
    QCOMPARE(raised, message);
}

QTEST_GUILESS_MAIN(EngineErrorTest)
#include "tst_engineerror.moc"
