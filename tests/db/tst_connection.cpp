// Opening the database file: damaged, foreign and read-only files are
// refused with one message and left as they were; the lock beside it;
// parameters take the type of the column they are compared with, in its own
// table.
#include "app/tolvanerDM.h"
#include "common/testdb.h"
#include "db/backgroundcheck.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins the SHA-256 digest of the content to the permission bits, so two equal results mean that
// neither bytes nor mode changed. A file that cannot be opened gives a fixed marker, which lets a
// missing file compare equal before and after, and differ if an open created it.
QByteArray fileState(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
           + QByteArray::number(int(QFileInfo(path).permissions()));
}

// Truncates first, so the file ends up holding exactly these bytes; an empty array leaves a file
// of length zero.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Turns a thrown db::Error into its message, so that a test can compare success and failure alike:
// a null string means f ended without one. Exceptions of other types pass through.
QString raised(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::Error &e) {
        return e.message();
    }
    return QString();
}

const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// A folder needs its execute bits for the files in it to be reached. Without them an open would
// fail on the path itself and not on the refused write.
const QFileDevice::Permissions kReadOnlyFolder = kReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                 | QFileDevice::ExeOther;

// Hidden entries are listed too, so a journal or temporary file left behind shows up. The names
// come sorted, and two lists can be compared directly.
QStringList entriesBut(const QString &folder, const QString &left)
{
    QStringList out = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    out.removeAll(left);
    return out;
}

// Another copy of the program: opens the file, says so, and holds it open
// until its input ends.
int openAndHold(const char *path)
{
    // Declared outside the try block, because the connection has to stay alive through the getline
    // below; the parent process tests the lock during that time.
    db::Connection c;
    try {
        c.open(QString::fromLocal8Bit(path), QString::fromLatin1(testdb::kKey));
    } catch (const db::Error &e) {
        // The refusal goes out as one line on the same channel as "open", so the parent's
        // comparison shows the reason when it fails.
        std::printf("refused %s\n", e.message().toUtf8().constData());
        return 1;
    }
    std::printf("open\n");
    // Output to a pipe is buffered in full. Unflushed, the word would stay here while this process
    // waits for input, and the parent would wait in vain for its line.
    std::fflush(stdout);
    std::string line;
    // Returns on a line or at the end of input; the parent ends the wait by closing its write
    // channel.
    std::getline(std::cin, line);
    return 0;
}

} // namespace

// Each test, and each data row, runs between its own init and cleanup and so gets a fresh
// temporary folder. The database goes into the subfolder "data"; helper files go beside that
// subfolder, where they do not disturb the listings of it.
class ConnectionTest : public QObject {
    Q_OBJECT
    QTemporaryDir *dir = nullptr;
    QString folder;  // the program's data folder
    QString path;

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        folder = dir->filePath(QStringLiteral("data"));
        // Creates the folder but not the database file. The "missing" row depends on that; the
        // other tests put a file at path themselves.
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/brenit.wkd");
    }

    void cleanup()
    {
        // Write permission comes back before the temporary folder is deleted, since entries cannot
        // be removed from a folder that may not be written. Where no file exists at path, the
        // second call just returns false.
        QFile::setPermissions(folder, kReadOnlyFolder | QFileDevice::WriteOwner);
        QFile::setPermissions(path, kReadOnly | QFileDevice::WriteOwner);
        delete dir;
        dir = nullptr;
    }

    void shippedFileOpens()
    {
        testdb::copyShipped(path);
        TtolvanerDMForm dm;
        QCOMPARE(dm.mainADOC->requiredTables(), TtolvanerDMForm::tableNames());
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        QVERIFY(dm.mainADOC->isOpen());
        // Runs while the form's connection still has the same file open, so the check must get
        // along with a connection in this process.
        db::verifyDatabaseFile(path, QString::fromLatin1(testdb::kKey), TtolvanerDMForm::tableNames());
        // The list is every table of the shipped file.
        QStringList shipped;
        // Names starting with sqlite_ belong to the engine's own tables and are left out. Both
        // lists are sorted before the comparison because their order carries no meaning.
        db::Statement st(dm.mainADOC, QStringLiteral("select name from sqlite_master where type='table'"
                                                     " and name not like 'sqlite_%'"));
        while (st.step())
            shipped << st.column(0).toString();
        QStringList listed = TtolvanerDMForm::tableNames();
        shipped.sort();
        listed.sort();
        QCOMPARE(listed, shipped);
    }

    // A file that another program left in write-ahead logging, killed with
    // commits still in its log: it opens with them, in the rollback journal,
    // nothing left beside it.
    void fileLeftInWriteAheadLoggingOpensInTheRollbackJournal()
    {
        const QString source = dir->filePath(QStringLiteral("source.wkd"));
        testdb::copyShipped(source);
        sqlite3 *h = nullptr;
        // The raw SQLite interface plays the other program here, so nothing that db::Connection
        // does on opening touches the source file.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(source).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // The key has to be set before the first statement that reads the file.
        QCOMPARE(sqlite3_key(h, testdb::kKey, int(qstrlen(testdb::kKey))), SQLITE_OK);
        // With automatic checkpoints off, the commits stay in the log and do not move into the
        // main file. The recursive query counts i from 1 to 300, which gives 300 rows of 400 hex
        // digits each.
        QCOMPARE(sqlite3_exec(h,
                              "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                              "create table [日志里的表] (x TEXT);"
                              "with recursive n(i) as (select 1 union all select i+1 from n where i<300)"
                              " insert into [日志里的表] select hex(randomblob(200)) from n",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // The files as a kill leaves them.
        QVERIFY(QFile::copy(source, path));
        // SQLite finds a log by the database's name with -wal added, so the copy has to be renamed
        // along with the database. The shared-memory file is not copied; SQLite rebuilds it from
        // the log.
        QVERIFY(QFile::copy(source + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        // Must come after both copies: closing the last connection writes the log back into the
        // database and deletes it, and there would be nothing left to recover.
        sqlite3_close(h);

        TtolvanerDMForm dm;
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        // The table was created after the switch to the log, so finding it with its 300 rows shows
        // that the log was read.
        QCOMPARE(dm.mainADOC->scalar(QStringLiteral("select count(*) from [日志里的表]")).toInt(), 300);
        // Write-ahead mode is recorded in the file itself and would outlast a reopening; "delete"
        // is SQLite's name for the ordinary rollback journal.
        QCOMPARE(dm.mainADOC->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        dm.mainADOC->close();
        // The lock file stays after closing. The exact list also rules out a leftover log,
        // shared-memory file or journal.
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("brenit.wkd"),
                                                                   QStringLiteral("brenit.wkd.lock")}));
    }

    void pageCacheIsBounded()
    {
        // A small agency's whole file fits; a large one's cache stops at the
        // bound, whatever the file's size.
        const qint64 MiB = 1024 * 1024;
        // The function answers in KiB, hence the factor: a file of 25 MiB needs at least 25600.
        QVERIFY(db::pageCacheKiB(25 * MiB) * 1024 >= 25 * MiB);
        QCOMPARE(db::pageCacheKiB(768 * MiB), db::kPageCacheBoundKiB);
        // The 64-bit constant keeps this product from overflowing: 8 GiB is 8589934592 bytes,
        // beyond a 32-bit int.
        QCOMPARE(db::pageCacheKiB(8 * 1024 * MiB), db::kPageCacheBoundKiB);
        QVERIFY(db::kPageCacheBoundKiB <= 256 * 1024);
        // The program's connection takes it.
        testdb::copyShipped(path);
        TtolvanerDMForm dm;
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        // SQLite reads a negative cache_size as an amount in KiB and a positive one as a number of
        // pages, so the sign is part of the expected value.
        QCOMPARE(dm.mainADOC->scalar(QStringLiteral("PRAGMA cache_size")).toInt(),
                 -db::pageCacheKiB(QFileInfo(path).size()));
    }

    // The column "fault" selects the branch in badFiles that prepares the file, and "message" is a
    // part that the error text must contain. The last two rows hold a sound file that merely
    // cannot be written, so there the check without a connection has to succeed.
    void badFiles_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("readable");  // a read-only check would pass it
        QTest::newRow("missing") << "missing" << "找不到数据库文件" << false;
        QTest::newRow("empty file") << "empty" << "缺少数据表" << false;
        QTest::newRow("text") << "text" << "密码错误或文件不是有效的数据库" << false;
        QTest::newRow("random bytes") << "random" << "密码错误或文件不是有效的数据库" << false;
        QTest::newRow("truncated") << "truncated" << "文件已损坏" << false;
        QTest::newRow("one page short") << "pageshort" << "文件已损坏" << false;
        QTest::newRow("cut inside a page") << "cutinside" << "文件已损坏" << false;
        QTest::newRow("first page only") << "firstpage" << "文件已损坏" << false;
        QTest::newRow("a page added") << "grown" << "文件已损坏" << false;
        QTest::newRow("a column missing") << "nocolumn"
                                          << "文件不是本系统的数据库（数据表[操作人员]缺少字段[操作密码]）" << false;
        QTest::newRow("columns swapped") << "swapped"
                                         << "文件不是本系统的数据库（数据表[操作人员]的字段[操作人员]不在第1列）"
                                         << false;
        QTest::newRow("wrong key") << "wrongkey" << "密码错误或文件不是有效的数据库" << false;
        QTest::newRow("plain SQLite") << "plain" << "密码错误或文件不是有效的数据库" << false;
        QTest::newRow("another schema") << "foreign" << "文件不是本系统的数据库（缺少数据表[房屋来源]）" << false;
        QTest::newRow("read-only file") << "rofile" << "无法以写入方式打开数据库文件" << true;
        QTest::newRow("read-only folder") << "rofolder" << "无法以写入方式打开数据库文件" << true;
    }

    void badFiles()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, readable);
        QString key = QString::fromLatin1(testdb::kKey);
        if (fault == QLatin1String("empty")) {
            // SQLite takes a file of length zero for a database without tables, so the expected
            // message speaks of missing tables and not of the key.
            writeBytes(path, QByteArray());
        } else if (fault == QLatin1String("text")) {
            writeBytes(path, "这不是数据库，只是一段文字。\n");
        } else if (fault == QLatin1String("random")) {
            // A shift-and-xor generator with a fixed start fills the buffer, so each run gets the
            // same bytes. The start must not be zero, because zero would yield nothing but zeros.
            QByteArray bytes(8192, '\0');
            quint32 x = 2463534242u;
            for (char &c : bytes) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                c = char(x);
            }
            writeBytes(path, bytes);
        } else if (fault == QLatin1String("truncated")) {
            testdb::copyShipped(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray whole = f.readAll();
            f.close();
            // Halves the size and rounds down to whole pages of 1024 bytes. A file of 105472 bytes
            // gives 52736, then 51 pages, then 52224 bytes, so the cut falls on a page boundary.
            writeBytes(path, whole.left(whole.size() / 2 / 1024 * 1024));
        } else if (fault == QLatin1String("pageshort") || fault == QLatin1String("cutinside")
                   || fault == QLatin1String("firstpage") || fault == QLatin1String("grown")) {
            testdb::copyShipped(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray whole = f.readAll();
            f.close();
            // Length to keep for the three cuts: one page less, 100 bytes less so that the last
            // page is incomplete, or the first page alone. The "grown" case also gets 1024 here
            // but does not use it.
            const qsizetype kept = fault == QLatin1String("pageshort")   ? whole.size() - 1024
                                   : fault == QLatin1String("cutinside") ? whole.size() - 100
                                                                         : 1024;
            // Growing repeats the last page, so the size remains a multiple of 1024 and the file
            // differs from the shipped one by exactly one page.
            writeBytes(path, fault == QLatin1String("grown") ? whole + whole.right(1024) : whole.left(kept));
        } else if (fault == QLatin1String("nocolumn") || fault == QLatin1String("swapped")) {
            QFile schema(QString::fromUtf8(BRENIT_SOURCE_DIR) + QStringLiteral("/data/schema.sql"));
            QVERIFY(schema.open(QIODevice::ReadOnly));
            QString sql = QString::fromUtf8(schema.readAll());
            // Has to match the schema text to the letter, line break and indentation included.
            // Without the check after it, a reformatted schema would make the replacement do
            // nothing and the test would build a sound database.
            const QString columns = QStringLiteral("[操作人员] TEXT NOT NULL,\n  [操作密码] TEXT\n");
            QVERIFY(sql.contains(columns));
            // The second variant keeps both columns and just exchanges them, which shows that a
            // column's position is checked as well as its name.
            sql.replace(columns, fault == QLatin1String("nocolumn")
                                     ? QStringLiteral("[操作人员] TEXT NOT NULL\n")
                                     : QStringLiteral("[操作密码] TEXT,\n  [操作人员] TEXT NOT NULL\n"));
            testdb::create(path, sql);
        } else if (fault == QLatin1String("wrongkey")) {
            testdb::copyShipped(path);
            // The file stays intact and the key alone is wrong. The expected message is the one
            // for text and random bytes, as the two cases are not told apart.
            key = QStringLiteral("zz99wrong000");
        } else if (fault == QLatin1String("plain")) {
            QFile schema(QString::fromUtf8(BRENIT_SOURCE_DIR) + QStringLiteral("/data/schema.sql"));
            QVERIFY(schema.open(QIODevice::ReadOnly));
            testdb::create(path, QString::fromUtf8(schema.readAll()), QString());
        } else if (fault == QLatin1String("foreign")) {
            // Opens with the right key and is a sound database, so the refusal has to come from
            // comparing the tables.
            testdb::create(path, QStringLiteral("create table [账目] ([编号] INTEGER PRIMARY KEY, [金额] REAL);"
                                                "insert into [账目] values (1, 2.5);"));
        } else if (fault == QLatin1String("rofile")) {
            testdb::copyShipped(path);
            QVERIFY(QFile::setPermissions(path, kReadOnly));
        } else if (fault == QLatin1String("rofolder")) {
            testdb::copyShipped(path);
            // The file itself remains writable here, but SQLite must be able to create its
            // rollback journal beside it, and the folder forbids that.
            QVERIFY(QFile::setPermissions(folder, kReadOnlyFolder));
        }
        // Taken after the fault and the permissions are in place, so the comparison at the end
        // covers just what opening and checking did.
        const QByteArray before = fileState(path);
        // The lock file beside it is taken before the file is read.
        const QString lock = QStringLiteral("brenit.wkd.lock");
        const QStringList folderBefore = entriesBut(folder, lock);

        TtolvanerDMForm dm;
        const QString opened = raised([&] { dm.mainADOC->open(path, key); });
        // A part is compared because the full message also names the file; the check below must
        // then repeat that full message word for word.
        QVERIFY2(opened.contains(message), qPrintable(opened));
        QVERIFY(!dm.mainADOC->isOpen());
        // The check without a connection says the same.
        const QString checked =
            raised([&] { db::verifyDatabaseFile(path, key, TtolvanerDMForm::schema()); });
        QCOMPARE(checked, readable ? QString() : opened);

        QCOMPARE(fileState(path), before);
        QCOMPARE(entriesBut(folder, lock), folderBefore);
    }

    // A table or a trailing column the program does not know is no fault.
    void moreThanTheProgramKnowsOpens()
    {
        testdb::copyShipped(path);
        {
            // The inner block closes this connection before the form opens the same file.
            db::Connection c;
            c.open(path, QString::fromLatin1(testdb::kKey));
            // An added column goes to the end of the table, so the known columns keep their
            // positions, unlike in the "swapped" row above.
            c.exec(QStringLiteral("alter table [操作人员] add column [备注] TEXT"));
            c.exec(QStringLiteral("create table [新表] ([编号] INTEGER)"));
        }
        TtolvanerDMForm dm;
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        QVERIFY(dm.mainADOC->isOpen());
        db::verifyDatabaseFile(path, QString::fromLatin1(testdb::kKey), TtolvanerDMForm::schema());
    }

    // Opening checks the file's structure; a page damaged inside shows when
    // it is read, and the whole check (restore, compaction) finds it first.
    void damagedPageShowsWhenRead()
    {
        testdb::copyShipped(path);
        qint64 page = 0;
        {
            db::Connection c;
            c.open(path, QString::fromLatin1(testdb::kKey));
            // The root page is where the table's tree starts, so damage there is met by any read
            // of its rows. Page 1 holds the file header and the list of tables; wiping it would
            // stop the file from opening. A missing table would give 0 and fail the same check.
            page = c.scalar(QStringLiteral("select rootpage from sqlite_master where name='来电信息'")).toInt();
            QVERIFY(page > 1);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page 5, for example, starts at byte 4096. Overwriting in
        // place keeps the file's size, which leaves the opening checks nothing to object to.
        QVERIFY(f.seek((page - 1) * 1024));
        QCOMPARE(f.write(QByteArray(1024, '\0')), 1024);
        f.close();
        const QByteArray before = fileState(path);
        const QString key = QString::fromLatin1(testdb::kKey);
        QCOMPARE(raised([&] { db::verifyDatabaseFile(path, key, TtolvanerDMForm::schema()); }),
                 QStringLiteral("无法打开数据库文件“%1”：文件已损坏。").arg(QDir::toNativeSeparators(path)));
        TtolvanerDMForm dm;
        dm.mainADOC->open(path, key);
        // A table whose pages are intact still reads normally, so the damage stays confined to
        // queries that meet it.
        QCOMPARE(dm.mainADOC->scalar(QStringLiteral("select count(*) from [操作人员]")).toInt(), 1);
        QCOMPARE(raised([&] { dm.mainADOC->scalar(QStringLiteral("select * from [来电信息]")); }),
                 QStringLiteral("数据库文件已损坏，请用备份恢复。"));
        dm.mainADOC->close();
        // Neither opening nor the failed read may write to a damaged file.
        QCOMPARE(fileState(path), before);
    }

    void verifyingLeavesTheOpenConnectionAlone()
    {
        testdb::copyShipped(path);
        TtolvanerDMForm dm;
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        const QString other = dir->filePath(QStringLiteral("brenit.wkb"));
        writeBytes(other, "no backup");
        QVERIFY(!raised([&] {
                     db::verifyDatabaseFile(other, QString::fromLatin1(testdb::kKey), TtolvanerDMForm::tableNames());
                 }).isEmpty());
        QVERIFY(dm.mainADOC->isOpen());
        // A query that runs shows more than isOpen does: the connection still has its key and its
        // file after the failed check of another one.
        QCOMPARE(dm.mainADOC->scalar(QStringLiteral("select count(*) from [操作人员]")).toInt(), 1);
    }

    // A damaged overflow page makes the engine answer with its plain error
    // code: the statements and the connection's own raise both give the
    // damage message.
    void damagedOverflowPageGivesTheDamageMessage()
    {
        testdb::copyShipped(path);
        const QString key = QString::fromLatin1(testdb::kKey);
        TtolvanerDMForm dm;
        db::Connection *conn = dm.mainADOC;
        // In a sound file a fault of the statement is no damage.
        conn->open(path, key);
        try {
            // SQLite reports a missing table with the same plain SQLITE_ERROR that the damaged
            // page gives further down. The code alone therefore cannot decide whether the file is
            // damaged, and this half guards against calling it so too readily.
            conn->exec(QStringLiteral("select * from [没有的表]"));
            QFAIL("no error");
        } catch (const db::Error &e) {
            QVERIFY(!e.damaged());
        }
        // The file is altered behind the connection's back next, so it is closed first; pages
        // still in its cache could hide the damage.
        conn->close();
        testdb::damageMemoOverflow(path, QStringLiteral("FC202403010001"));
        conn->open(path, key);
        const QString sql = QStringLiteral("select [房源信息],[业主姓名] from [房源信息] where [房源编号]='FC202403010001'");
        try {
            conn->scalar(sql);
            QFAIL("no error");
        } catch (const db::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("数据库文件已损坏，请用备份恢复。"));
            QVERIFY(e.damaged());
        }
        sqlite3_stmt *st = nullptr;
        const QByteArray raw = sql.toUtf8();
        // Preparing reads the table definitions and not the rows, so it succeeds; the damage is
        // met in the step.
        QCOMPARE(sqlite3_prepare_v2(conn->handle(), raw.constData(), -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ERROR);
        // raise is given no text and has to find the cause from the connection. It is called right
        // after the failed step, while that error is still the last one on the handle, and before
        // the statement is finalized.
        QCOMPARE(raised([&] { conn->raise(QString()); }), QStringLiteral("数据库文件已损坏，请用备份恢复。"));
        // A statement still alive would keep SQLite from closing the handle in the next line.
        sqlite3_finalize(st);
        conn->close();
        QCOMPARE(raised([&] { db::verifyDatabaseFile(path, key, TtolvanerDMForm::schema()); }),
                 QStringLiteral("无法打开数据库文件“%1”：文件已损坏。").arg(QDir::toNativeSeparators(path)));
    }

    // The whole-file check on its own thread: sound, damaged, or stopped
    // without a verdict while the caller goes on.
    void backgroundCheck()
    {
        testdb::copyShipped(path);
        const QString key = QString::fromLatin1(testdb::kKey);
        db::BackgroundFileCheck check;
        QVERIFY(!check.pending());
        check.start(path, key, TtolvanerDMForm::schema());
        QVERIFY(check.pending());
        // Called straight after start, so verdict itself has to wait for the thread's answer.
        // Taking the answer also ends the pending state, and the same object can start again.
        db::BackgroundFileCheck::Verdict v = check.verdict();
        QVERIFY(!v.damaged);
        QCOMPARE(v.problem, QString());
        QVERIFY(!check.pending());

        testdb::damageRootPage(path, QStringLiteral("签约提成"));
        check.start(path, key, TtolvanerDMForm::schema());
        v = check.verdict();
        QVERIFY(v.damaged);
        QVERIFY2(v.problem.contains(QStringLiteral("文件已损坏")), qPrintable(v.problem));

        check.start(path, key, TtolvanerDMForm::schema());
        check.stop();
        QVERIFY(!check.pending());
        // The file is still the damaged one. After stop the answer must not say so, because a
        // check that was broken off has no finding to report.
        QVERIFY(!check.verdict().damaged);
    }

    // A file another program holds for writing longer than the wait is not
    // taken for a damaged or foreign one, so the check beside the login
    // window does not call it so.
    void fileAnotherProgramWritesToIsNeitherDamagedNorForeign()
    {
        testdb::copyShipped(path);
        sqlite3 *writer = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const QByteArray key(testdb::kKey);
        sqlite3_key(writer, key.constData(), int(key.size()));
        // Takes the exclusive lock at once, without writing anything, and in rollback-journal mode
        // that shuts out readers too.
        QCOMPARE(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString checked =
            raised([&] { db::verifyDatabaseFile(path, QString::fromLatin1(testdb::kKey), TtolvanerDMForm::schema()); });
        // The writer is released before the comparison, because a failing QCOMPARE leaves the
        // function at once and would leave the file locked.
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QCOMPARE(checked, QStringLiteral("无法打开数据库文件“%1”：其它程序正在写入此文件，请稍后再试。")
                              .arg(QDir::toNativeSeparators(path)));
    }

    // A lock file made here serves every user of the folder, whatever the
    // umask.
    void lockFileMadeForEveryUser()
    {
        testdb::copyShipped(path);
        // Under this umask a file created with 0666 comes out as 0644, so the expected mode shows
        // that it is not left to the umask. The old value returns before the comparisons, since
        // the umask holds for the whole process.
        const mode_t was = ::umask(022);
        {
            db::Connection c;
            c.open(path, QString::fromLatin1(testdb::kKey));
        }
        ::umask(was);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &st), 0);
        // Masks out the file type, which st_mode carries in its upper bits.
        QCOMPARE(int(st.st_mode & 0777), 0666);
    }

    // A lock file that this user may only read (another user's, left 0644)
    // still gives a lock that keeps a replacement out. Permission bits do
    // not bind the super user: then the other copy runs without the power
    // to pass them.
    void lockFileThisUserMayOnlyRead()
    {
        testdb::copyShipped(path);
        const QString lock = path + QStringLiteral(".lock");
        writeBytes(lock, QByteArray());
        QVERIFY(QFile::setPermissions(lock, kReadOnly));
        QProcess other;
        if (::geteuid() == 0) {
            // The modifier runs in the child between fork and exec, so this process keeps its own
            // powers. A capability dropped from the bounding set is not regained by the program
            // that exec starts, even as the super user. On failure the child leaves through _exit,
            // without running the parent's exit handlers.
            other.setChildProcessModifier([] {
                if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0)
                    ::_exit(99);
            });
        }
        // The test program starts itself; main recognises the option and calls openAndHold in
        // place of the tests.
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-and-hold"), path});
        QVERIFY(other.waitForStarted());
        QByteArray said;
        // A read may bring just part of the line, so the loop collects until the line break, or
        // gives up when the process ends or stays silent for a minute.
        while (!said.contains('\n') && other.waitForReadyRead(60000))
            said += other.readAllStandardOutput();
        QCOMPARE(QString::fromUtf8(said.trimmed()), QStringLiteral("open"));
        db::DatabaseLock replacing;
        QVERIFY(!replacing.acquire(path, db::DatabaseLock::Exclusive));
        // An empty fault means that another copy holds the lock. An unusable lock file gives a
        // text instead, as the test below shows, so callers can tell the two refusals apart.
        QCOMPARE(replacing.fault(), QString());
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished());
        QCOMPARE(other.exitCode(), 0);
        // Once the other process has ended, the same object gets the lock, so a refused attempt
        // leaves it usable.
        QVERIFY(replacing.acquire(path, db::DatabaseLock::Exclusive));
    }

    // A lock file that cannot be used is named with the reason, not taken
    // for another copy at work.
    void folderAtTheLockFileName()
    {
        testdb::copyShipped(path);
        const QString lock = path + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lock));
        TtolvanerDMForm dm;
        QCOMPARE(raised([&] { dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey)); }),
                 QStringLiteral("无法打开数据库文件“%1”：锁文件“%2”的位置上是一个文件夹或其它非普通文件，请将其删除。")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(lock)));
        QVERIFY(!dm.mainADOC->isOpen());
        db::DatabaseLock replacing;
        QVERIFY(!replacing.acquire(path, db::DatabaseLock::Exclusive));
        // Refused as in the test above, but with a reason, since waiting for another copy to end
        // would not help here.
        QVERIFY(!replacing.fault().isEmpty());
    }

    void parameterTypesComeFromTheirTable()
    {
        testdb::copyShipped(path);
        TtolvanerDMForm dm;
        db::Connection *conn = dm.mainADOC;
        conn->open(path, QString::fromLatin1(testdb::kKey));
        // [房间数量] is a number in the listings and a text in the customers.
        auto typeOf = [&](const char *sql, const char *param) {
            return db::paramColumnTypes(conn, QString::fromUtf8(sql)).value(QString::fromLatin1(param));
        };
        QCOMPARE(typeOf("select * from [房源信息] where [房间数量]>=:n", "n"), db::ColumnType::Integer);
        QCOMPARE(typeOf("select * from [客户信息] where [房间数量]=:n", "n"), db::ColumnType::Text);
        // The parameter may stand on the left of the comparison as well.
        QCOMPARE(typeOf("select * from [临时房源匹配] where :n=[房间数量]", "n"), db::ColumnType::Text);
        QCOMPARE(typeOf("update [客户信息] set [房间数量]=:n where [客户编号]=:k", "n"), db::ColumnType::Text);
        // Both tables have the column, so the alias f has to be traced back to its table.
        QCOMPARE(typeOf("select * from [客户信息] k, [房源信息] f where f.[房间数量]=:n", "n"),
                 db::ColumnType::Integer);
        // The inner select has a table of its own, and its parameter takes the type from there and
        // not from the outer table.
        QCOMPARE(typeOf("select * from [客户信息] where [客户编号] in"
                        " (select [客户编号] from [房源信息] where [房间数量]=:n)", "n"),
                 db::ColumnType::Integer);
        // The column carries no table name and belongs to the second table listed.
        QCOMPARE(typeOf("select [签约信息].[合同编号] from [签约信息],[签约提成] where [提成时间]>=:t", "t"),
                 db::ColumnType::DateTime);
        // Inside quotes :n is plain text and not a parameter, so no type is found for it.
        QCOMPARE(typeOf("select * from [房源信息] where [房源编号]=':n'", "n"), db::ColumnType::Unknown);
    }

    void textThatIsNoDateRaises_data()
    {
        QTest::addColumn<QString>("bound");
        QTest::newRow("quote and comment") << "' or 1=1 --";
        QTest::newRow("empty") << "";
        QTest::newRow("no day") << "2025-02-30";
        // The explicit length carries the text past its zero character: ten characters of date,
        // the zero and an x make 12. Without it the conversion would stop at the zero and leave a
        // valid date.
        QTest::newRow("date with rest") << QString::fromUtf8("2025-03-01\0x", 12);
    }

    void textThatIsNoDateRaises()
    {
        QFETCH(QString, bound);
        testdb::copyShipped(path);
        TtolvanerDMForm dm;
        dm.mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        dm.mainADOC->exec(QStringLiteral("insert into [房源信息] ([房源编号],[登记日期],[当前状态]) values"
                                         " ('FC202503010001','2025-03-01','正常状态')"));
        db::Dataset *q = dm.ADOQ_fycx;
        q->setParam(QStringLiteral("time1"), bound);
        q->setParam(QStringLiteral("time2"), QStringLiteral("2025-12-31"));
        const QString e = raised([&] { q->open(); });
        QCOMPARE(e, QStringLiteral("'%1'不是有效的日期").arg(bound));
        QVERIFY(!q->active());
        // A parameter passed directly to scalar must be refused with the same words as one set on
        // a dataset.
        QCOMPARE(raised([&] {
                     dm.mainADOC->scalar(QStringLiteral("select count(*) from [房源信息] where [登记日期]<=:d"),
                                         {{QStringLiteral("d"), db::Value(bound)}});
                 }),
                 e);
        // A date text in another form still compares as a date.
        q->setParam(QStringLiteral("time1"), QStringLiteral("2025-3-1"));
        q->open();
        // As text, 2025-3-1 sorts after the stored 2025-03-01, because 3 is greater than 0. The
        // one row found shows that the values are compared as dates.
        QCOMPARE(q->recordCount(), 1);
    }
};

int main(int argc, char **argv)
{
    // Handled before the test framework sees the arguments, as it would not know this option.
    if (argc == 3 && qstrcmp(argv[1], "--open-and-hold") == 0)
        return openAndHold(argv[2]);
    QCoreApplication app(argc, argv);
    ConnectionTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_connection.moc"
