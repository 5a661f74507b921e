// File maintenance of the database: backup, restore and compaction, with
// bad restore files and a failure at every file step.
#include "failingops.h"
#include "app/tolvanerDM.h"
#include "common/testdb.h"
#include "db/connection.h"
#include "maintenance/dbfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <sqlite3.h>

namespace {

const QString kKey = QString::fromLatin1(testdb::kKey);

// Gives empty content when the file cannot be opened, so a missing file and an empty one look
// alike here and hash alike in checksum.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check in here returns only from this helper; the calling test goes on, though it is
// already marked as failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}

// Hashes the raw bytes, so a rewritten page shows up even when every row still reads the same.
QByteArray checksum(const QString &path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// Hidden entries are listed too, so that no leftover escapes the folder checks. The names come
// sorted, and expected lists have to be in the same order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The hint that another program holds the database. Two tests use it in opposite ways: with a
// second process running it must appear, and after a failed file step it must not.
const QString kOtherCopy = QStringLiteral("可能是其它程序也打开了此数据库，请退出其它程序后再试。");

// Another copy of the program: a process with the database open until it
// is killed or its input ends.
int holdOpen(const char *path)
{
    // Locking is left as it is by default, unlike in the connections that only prepare a test
    // file, because holding the lock is the purpose here.
    db::Connection c;
    c.open(QString::fromLocal8Bit(path), kKey);
    std::printf("open\n");
    // Output to a pipe is buffered, so without the flush the waiting test would not see the word
    // until this process ended.
    std::fflush(stdout);
    std::string line;
    // Blocks until a line arrives or the input closes, so the process also ends by itself when the
    // test that started it is gone.
    std::getline(std::cin, line);
    return 0;
}

// The compaction's export, then the copy made to differ.
class DifferingExport : public maintenance::FileOps {
public:
    // The replacement is global and lasts as long as this object, so two such objects must not
    // overlap.
    explicit DifferingExport(const QString &how) : m_how(how) { maintenance::setFileOps(this); }
    ~DifferingExport() override { maintenance::setFileOps(nullptr); }
    // Makes a complete and correct copy first and then changes one thing in it, while still
    // reporting success. The compaction can find the difference only by comparing the copy with
    // the original.
    bool exportKeyed(const QString &from, const QString &to, const QString &key) override
    {
        if (!FileOps::exportKeyed(from, to, key))
            return false;
        qint64 page = 0;
        {
            db::Connection c;
            c.setLocking(false);
            c.open(to, key);
            if (m_how == QLatin1String("row"))
                c.exec(QStringLiteral("delete from [操作人员]"));
            else if (m_how == QLatin1String("table"))
                c.exec(QStringLiteral("drop table [提成汇总]"));
            else if (m_how == QLatin1String("column"))
                c.exec(QStringLiteral("create table [x] as select [公司名称] from [用户信息];"
                                      "drop table [用户信息]; alter table [x] rename to [用户信息]"));
            // Read while the connection is still open, as the block's end closes it before the raw
            // write below. The operators table exists in each variant, since the others drop or
            // rebuild different tables.
            page = c.scalar(QStringLiteral("select rootpage from sqlite_master where name='操作人员'")).toInt();
        }
        if (m_how == QLatin1String("page")) {
            QFile f(to);
            // Pages are counted from 1, so with pages of 1024 bytes page 5 starts at byte 4096.
            // Clearing a table's root page leaves the file's size and header as they were.
            return f.open(QIODevice::ReadWrite) && f.seek((page - 1) * 1024) && f.write(QByteArray(1024, '\0')) == 1024;
        }
        return true;
    }

private:
    QString m_how;
};

// The copy of a backup spoiled on its way to the disk.
class SpoilingCopy : public maintenance::FileOps {
public:
    SpoilingCopy() { maintenance::setFileOps(this); }
    ~SpoilingCopy() override { maintenance::setFileOps(nullptr); }
    // The damage is done after a real copy and true is returned, so the backup learns of it only
    // by checking what was written.
    bool copy(const QString &from, const QString &to) override
    {
        if (!FileOps::copy(from, to))
            return false;
        testdb::damageRootPage(to, QStringLiteral("签约提成"));
        return true;
    }
};

// What another program does once a connection has opened the file and
// before it reads it: the engine runs this at the opening of every
// connection (once; not for those it opens itself).
std::function<void()> g_atOpening;

int atOpening(sqlite3 *, const char **, const struct sqlite3_api_routines *)
{
    if (g_atOpening) {
        // Taken out and cleared before it runs, because the action may open connections itself,
        // and each of those comes through here again.
        const std::function<void()> run = std::move(g_atOpening);
        g_atOpening = nullptr;
        run();
    }
    // Any other value would make the opening of the connection fail.
    return SQLITE_OK;
}

// The journal mode a file's header gives, or sets to mode (then runs
// whileOpen): read by the engine directly, the program's connection setting
// nothing.
QString journalMode(const QString &path, const char *mode = nullptr,
                    const std::function<void(sqlite3 *)> &whileOpen = {})
{
    sqlite3 *h = nullptr;
    QString out;
    // Opens without the flag that creates files, so a missing file gives an empty text and not a
    // new database. The key has to be set before the first statement reads a page.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_key(h, testdb::kKey, int(qstrlen(testdb::kKey))) == SQLITE_OK) {
        const QByteArray sql = mode ? QByteArray("PRAGMA journal_mode=") + mode : QByteArray("PRAGMA journal_mode");
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // An open statement would keep sqlite3_close from closing the handle. Finalizing a null
        // statement does nothing, so the failed case needs no branch.
        sqlite3_finalize(st);
        if (mode)
            sqlite3_exec(h, "update [用户信息] set [公司名称]='甲公司'", nullptr, nullptr, nullptr);
        // Runs before the close, as closing the last connection normally writes the log into the
        // database and deletes it; only here can a test still get hold of the log.
        if (whileOpen)
            whileOpen(h);
    }
    // Also needed when the opening failed, since SQLite usually hands out a handle even then.
    sqlite3_close(h);
    return out;
}

} // namespace

// Runs backup, restore and compaction on a real copy of the shipped database in a temporary folder
// that init builds anew for each test. Faults come in through replaced file operations, damaged
// files, a second process or a hook in the engine. The tests judge the result by the message, by
// checksums of the files, by the names left in the folders and by the company name, which tells
// the versions apart: 甲公司 is the state that gets backed up, 乙公司 and 丙公司 are later saves.
class TestDbFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backupIsAByteCopyThatReplacesTheOldOne();
    void backupRefusals_data();
    void backupRefusals();
    void backupFailureAtEveryStepKeepsTheOldBackup();
    void damagedBackupNeverReplacesTheOldOne_data();
    void damagedBackupNeverReplacesTheOldOne();

    void roundTrip();
    void badRestoreFilesLeaveTheDatabase_data();
    void badRestoreFilesLeaveTheDatabase();
    void restoreFailureAtEveryStep_data();
    void restoreFailureAtEveryStep();

    void compactionKeepsEveryRowAndShrinks();
    void compactionFailureAtEveryStep_data();
    void compactionFailureAtEveryStep();
    void compactionRefusesACopyThatDiffers_data();
    void compactionRefusesACopyThatDiffers();

    void restoreFromItsOwnFilesLeavesThem_data();
    void restoreFromItsOwnFilesLeavesThem();
    void restoreThroughALinkToItsOwnFilesLeavesThem_data();
    void restoreThroughALinkToItsOwnFilesLeavesThem();
    void compactionThroughALinkedWorkFileLeavesItsTarget();
    void restoreOfAWalBackupPutsARollbackJournalFileInPlace();
    void restoreIgnoresALogLeftBesideItsCopy();
    void restoreRefusesABackupWithoutOperators();
    void readOnlyFolderOrFullDiskSaySo_data();
    void readOnlyFolderOrFullDiskSaySo();
    void diskFilledDuringTheRestoreSaysSo();
    void restoreCountsOnlyWhenShown();
    void anotherCopyOpenRefusesCompactionAndRestore();
    void fileReplacedWhileOpeningIsNotWorkedOn_data();
    void fileReplacedWhileOpeningIsNotWorkedOn();

private:
    QString companyName();
    void setCompanyName(const QString &name);
    // The database answers and holds the company name given.
    // The database answers and holds the company name given; the data folder
    // holds the database file and the leftovers named.
    void verifyUsable(const QString &expectedCompany, const QStringList &leftovers = {});

    // Owned and created anew for each test; deleting it removes the folder with all its content.
    QTemporaryDir *m_dir = nullptr;
    QString m_data;     // the data folder
    QString m_db;       // the database file
    QString m_backups;  // a backup folder
    // Owned; it has to go before m_dir, whose folder holds the file it has open. Compaction tests
    // close it first, as its lock would refuse them.
    db::Connection *m_conn = nullptr;
};

void TestDbFiles::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // A program folder whose name is not plain ASCII.
    const QString program = m_dir->filePath(QStringLiteral("房产中介"));
    m_data = program + QStringLiteral("/data");
    m_backups = program + QStringLiteral("/backup");
    QVERIFY(QDir().mkpath(m_data));
    QVERIFY(QDir().mkpath(m_backups));
    m_db = m_data + QStringLiteral("/brenit.wkd");
    testdb::copyShipped(m_db);
    m_conn = new db::Connection;
    // The restore tests hand RestoreDatabase this connection and no schema of their own.
    m_conn->setRequiredSchema(TtolvanerDMForm::schema());
    m_conn->open(m_db, kKey);
    // The starting state of each test: a backup taken before any other change holds this name.
    setCompanyName(QStringLiteral("甲公司"));
}

// The connection is closed first, so that no open file or lock stands in the way of removing the
// folder.
void TestDbFiles::cleanup()
{
    delete m_conn;
    m_conn = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

QString TestDbFiles::companyName()
{
    return m_conn->scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString();
}

void TestDbFiles::setCompanyName(const QString &name)
{
    m_conn->exec(QStringLiteral("update [用户信息] set [公司名称]=:n"), {{QStringLiteral("n"), name}});
    // Reads the name back, so a save that had no effect fails here and not later as a puzzling
    // restore result.
    QCOMPARE(companyName(), name);
}

// Needs the connection to be open already; a test that closed it reopens it before calling. A
// failed check returns only from here.
void TestDbFiles::verifyUsable(const QString &expectedCompany, const QStringList &leftovers)
{
    QVERIFY(m_conn->isOpen());
    QCOMPARE(m_conn->path(), m_db);
    QCOMPARE(companyName(), expectedCompany);
    QVERIFY(m_conn->scalar(QStringLiteral("select count(*) from [操作人员]")).toInt() > 0);
    // Walks the structure of the whole file, so damage in tables the test never reads is found as
    // well.
    QCOMPARE(m_conn->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    // The lock file belongs beside the database and stays there. Anything else not named by the
    // caller, such as a work copy or a journal, fails the comparison.
    QStringList expected = QStringList{QStringLiteral("brenit.wkd"), QStringLiteral("brenit.wkd.lock")} + leftovers;
    expected.sort();
    QCOMPARE(entries(m_data), expected);
}

void TestDbFiles::backupIsAByteCopyThatReplacesTheOldOne()
{
    const QString target = m_backups + QStringLiteral("/brenit.wkb");
    writeFile(target, "an older backup");
    // The folder text is trimmed and joined as a path.
    const maintenance::Result r =
        maintenance::BackupDatabase(m_db, QStringLiteral("  ") + m_backups + QStringLiteral("/  "), kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(readFile(target), readFile(m_db));
    // The exact listing also shows that no temporary file stays behind in the backup folder.
    QCOMPARE(entries(m_backups), QStringList{QStringLiteral("brenit.wkb")});
    // The connection stayed open and works.
    QCOMPARE(companyName(), QStringLiteral("甲公司"));
}

void TestDbFiles::backupRefusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("备份路径不能为空！");
    QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("备份路径不存在！");
    QTest::newRow("a file") << QStringLiteral("data/brenit.wkd") << QStringLiteral("备份路径不存在！");
}

void TestDbFiles::backupRefusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, error);
    const QByteArray before = checksum(m_db);
    // The blank text goes in as it is. The others are resolved from the program folder, so
    // \"missing\" is a folder that does not exist and \"data/brenit.wkd\" is the database file
    // itself, which exists but is no folder.
    const QString path = folder.trimmed().isEmpty() ? folder : m_data + QStringLiteral("/../") + folder;
    const maintenance::Result r = maintenance::BackupDatabase(m_db, path, kKey);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
    // A refusal must not create the folder it complains about.
    QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("/../missing")));
    QCOMPARE(checksum(m_db), before);
}

void TestDbFiles::backupFailureAtEveryStepKeepsTheOldBackup()
{
    const QString target = m_backups + QStringLiteral("/brenit.wkb");
    for (int mode = FailingOps::Refuse; mode <= FailingOps::FailAfterDoing; ++mode) {
        // Lets step 1 fail, then step 2, and so on, until a run finishes before reaching step n.
        // New steps in the backup are covered without changing the test.
        for (int n = 1;; ++n) {
            writeFile(target, "an older backup");
            // Made inside the loop, so its step count starts at 0 each time and the replaced
            // operations are gone before the next round.
            FailingOps ops(n, FailingOps::Mode(mode));
            const maintenance::Result r = maintenance::BackupDatabase(m_db, m_backups, kKey);
            if (!ops.failed()) {
                QVERIFY(r.ok);
                // Shows that at least two steps went through the replaced operations; otherwise
                // the loop could end at once and prove nothing.
                QVERIFY(n > 2);
                break;
            }
            const QByteArray now = readFile(target);
            if (r.ok) {
                // Only a step done and then reported as failed may still succeed.
                QCOMPARE(int(mode), int(FailingOps::FailAfterDoing));
                QCOMPARE(now, readFile(m_db));
            } else {
                // After a failure the target holds the old backup or the complete new one, never a
                // part of either.
                QVERIFY2(now == "an older backup" || now == readFile(m_db), qPrintable(ops.log().join(u',')));
            }
            QCOMPARE(entries(m_backups), QStringList{QStringLiteral("brenit.wkb")});
        }
    }
}

void TestDbFiles::damagedBackupNeverReplacesTheOldOne_data()
{
    QTest::addColumn<bool>("databaseDamaged");
    QTest::addColumn<QString>("error");
    QTest::newRow("the database file damaged") << true << QStringLiteral("备份失败，数据库文件已损坏，请用备份恢复！");
    QTest::newRow("the copy spoiled on its way")
        << false << QStringLiteral("备份失败，写入的备份文件未通过检查，原有的备份未被替换！");
}

void TestDbFiles::damagedBackupNeverReplacesTheOldOne()
{
    QFETCH(bool, databaseDamaged);
    QFETCH(QString, error);
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QByteArray sound = checksum(m_backups + QStringLiteral("/brenit.wkb"));
    // Changed after the good backup, so a replaced backup would have a different checksum from the
    // one kept.
    setCompanyName(QStringLiteral("乙公司"));
    std::unique_ptr<SpoilingCopy> spoiling;
    if (databaseDamaged)
        testdb::damageRootPage(m_db, QStringLiteral("签约提成"));
    else
        spoiling = std::make_unique<SpoilingCopy>();
    // The two cases need different messages: a damaged database calls for a restore, while a
    // spoiled copy leaves the old backup as the one to keep.
    const maintenance::Result r = maintenance::BackupDatabase(m_db, m_backups, kKey, TtolvanerDMForm::schema());
    spoiling.reset();
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
    QCOMPARE(entries(m_backups), QStringList{QStringLiteral("brenit.wkb")});
    QCOMPARE(checksum(m_backups + QStringLiteral("/brenit.wkb")), sound);
    // The damage is in another table, so the open connection must still be able to read this one.
    QCOMPARE(companyName(), QStringLiteral("乙公司"));
}

void TestDbFiles::roundTrip()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    setCompanyName(QStringLiteral("乙公司"));
    const maintenance::Result r =
        maintenance::RestoreDatabase(m_conn, m_backups + QStringLiteral("/brenit.wkb"), m_db, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    // Also proves that the connection was opened again on the same path, without the test doing
    // it.
    verifyUsable(QStringLiteral("甲公司"));
    // The restored file is the backup, byte for byte.
    QCOMPARE(checksum(m_db), checksum(m_backups + QStringLiteral("/brenit.wkb")));
}

void TestDbFiles::badRestoreFilesLeaveTheDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("empty file") << QStringLiteral("empty");
    QTest::newRow("truncated file") << QStringLiteral("truncated");
    QTest::newRow("another key") << QStringLiteral("key");
    QTest::newRow("plain sqlite") << QStringLiteral("plain");
    QTest::newRow("another schema") << QStringLiteral("schema");
    QTest::newRow("the live file") << QStringLiteral("live");
    QTest::newRow("a column missing") << QStringLiteral("column");
}

void TestDbFiles::badRestoreFilesLeaveTheDatabase()
{
    QFETCH(QString, kind);
    QString file = m_backups + QStringLiteral("/bad.wkb");
    if (kind == QLatin1String("folder")) {
        file = m_backups;
    } else if (kind == QLatin1String("empty")) {
        writeFile(file, QByteArray());
    } else if (kind == QLatin1String("truncated")) {
        // A real backup with enough rows to span many pages, cut in half.
        m_conn->exec(QStringLiteral("create table [填充] (x TEXT)"));
        // 200 rows of 500 characters make about 100 KB, well above the 40 KB checked below, so
        // half of the file still has a proper beginning but lacks many pages.
        for (int i = 0; i < 200; ++i)
            m_conn->exec(QStringLiteral("insert into [填充] values (:x)"),
                         {{QStringLiteral("x"), QString(500, QChar(u'a' + i % 26))}});
        QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
        // Only the backup is meant to be large; the live database goes back to its usual tables
        // before it is measured.
        m_conn->exec(QStringLiteral("drop table [填充]"));
        const QByteArray whole = readFile(m_backups + QStringLiteral("/brenit.wkb"));
        QVERIFY(whole.size() > 40 * 1024);
        writeFile(file, whole.left(whole.size() / 2));
    } else if (kind == QLatin1String("key")) {
        // A complete database with the right tables that differs in its key alone.
        testdb::copyShipped(file);
        db::Connection other;
        other.open(file, kKey);
        other.exec(QStringLiteral("PRAGMA rekey = 'zz81kd94pzxa'"));
    } else if (kind == QLatin1String("plain")) {
        testdb::create(file, QStringLiteral("create table [房源信息] ([房源编号] TEXT);"), QString());
    } else if (kind == QLatin1String("schema")) {
        // Opens with the right key and even has one familiar table, so only a look at its tables
        // can refuse it.
        testdb::create(file, QStringLiteral("create table [房源信息] ([房源编号] TEXT); create table t (x);"));
    } else if (kind == QLatin1String("column")) {
        QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
        file = m_backups + QStringLiteral("/brenit.wkb");
        db::Connection other;
        other.setLocking(false);
        other.open(file, kKey);
        // The new table keeps the operators' rows but only one column, so a check that merely
        // counts operators would pass it; the missing password column has to be found.
        other.exec(QStringLiteral("create table [x] as select [操作人员] from [操作人员]"));
        other.exec(QStringLiteral("drop table [操作人员]"));
        other.exec(QStringLiteral("alter table [x] rename to [操作人员]"));
    } else {
        // The live database chosen as its own backup. It has to be refused and left alone.
        file = m_db;
    }
    // Taken only after the chosen file is ready, because preparing the truncated case writes to
    // the live database.
    const QByteArray before = checksum(m_db);
    const QByteArray chosen = checksum(file);
    const qint64 listings = m_conn->scalar(QStringLiteral("select count(*) from [房源信息]")).toInt();

    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, file, m_db, kKey);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    if (kind == QLatin1String("column"))
        QVERIFY2(r.error.contains(QStringLiteral("数据表[操作人员]缺少字段[操作密码]")), qPrintable(r.error));
    QCOMPARE(checksum(m_db), before);
    // The file chosen by the user must stay untouched as well, even when it is useless.
    QCOMPARE(checksum(file), chosen);
    verifyUsable(QStringLiteral("甲公司"));
    QCOMPARE(m_conn->scalar(QStringLiteral("select count(*) from [房源信息]")).toInt(), listings);
}

void TestDbFiles::restoreFailureAtEveryStep_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("step refused") << int(FailingOps::Refuse);
    QTest::newRow("step done, then failed") << int(FailingOps::FailAfterDoing);
}

void TestDbFiles::restoreFailureAtEveryStep()
{
    QFETCH(int, mode);
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString backup = m_backups + QStringLiteral("/brenit.wkb");
    for (int n = 1;; ++n) {
        // Set again in each round, because a restore that succeeded has brought back the old name,
        // and then both outcomes would look the same.
        setCompanyName(QStringLiteral("乙公司"));
        const QByteArray current = checksum(m_db);
        FailingOps ops(n, FailingOps::Mode(mode));
        const maintenance::Result r = maintenance::RestoreDatabase(m_conn, backup, m_db, kKey);
        const QString steps = ops.log().join(u',');
        // Either the backup is in place and said so, or the database is
        // exactly as it was.
        if (r.ok) {
            // A previous file that could not be removed is left beside it.
            const bool kept = ops.failed() && ops.log().constLast() == QLatin1String("remove");
            verifyUsable(QStringLiteral("甲公司"),
                         kept && mode == FailingOps::Refuse ? QStringList{QStringLiteral("brenit.wkd.old")}
                                                            : QStringList());
            // Clears the way for the next round, whose folder check allows no leftover. Without
            // such a file the call merely returns false.
            QFile::remove(m_db + QStringLiteral(".old"));
        } else {
            QVERIFY2(checksum(m_db) == current, qPrintable(steps));
            verifyUsable(QStringLiteral("乙公司"));
        }
        if (!ops.failed()) {
            QVERIFY2(r.ok, qPrintable(r.error));
            // At least four steps must have been made to fail before the clean run ends the loop.
            QVERIFY(n > 4);
            break;
        }
    }
}

void TestDbFiles::compactionKeepsEveryRowAndShrinks()
{
    // Many rows written and most of them deleted leave free pages.
    for (int i = 0; i < 400; ++i)
        m_conn->exec(QStringLiteral("insert into [来电信息] ([客户姓名],[来电内容]) values (:a,:b)"),
                     {{QStringLiteral("a"), QStringLiteral("张%1").arg(i)},
                      {QStringLiteral("b"), QString(400, QChar(u'电'))}});
    // One of the 400 rows stays, so the file is mostly free pages while there is still a row whose
    // survival can be checked.
    m_conn->exec(QStringLiteral("delete from [来电信息] where [客户姓名]<>'张7'"));
    const QStringList tables = maintenance::TableNames(m_conn);
    QHash<QString, qint64> counts;
    for (const QString &t : tables)
        counts[t] = m_conn->scalar(QStringLiteral("select count(*) from [%1]").arg(t)).toInt();
    // Compaction needs the file to itself and is refused while a connection holds the lock.
    m_conn->close();
    const qint64 before = QFileInfo(m_db).size();
    const QString work = m_data + QStringLiteral("/brenit1.wkd");
    // A work file left by an interrupted run must be replaced, neither kept nor taken as a reason
    // to refuse.
    writeFile(work, "left over from an earlier run");

    const maintenance::Result r = maintenance::CompactDatabase(m_db, work, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY2(QFileInfo(m_db).size() < before / 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(QFileInfo(m_db).size())));
    // The compacted file opens with the same key and holds every row.
    m_conn->open(m_db, kKey);
    QCOMPARE(maintenance::TableNames(m_conn), tables);
    // The counts were taken before compaction, so a table that lost or gained rows is named by its
    // own comparison.
    for (const QString &t : tables)
        QCOMPARE(m_conn->scalar(QStringLiteral("select count(*) from [%1]").arg(t)).toInt(), counts[t]);
    QCOMPARE(m_conn->scalar(QStringLiteral("select [客户姓名] from [来电信息]")).toString(), QStringLiteral("张7"));
    verifyUsable(QStringLiteral("甲公司"));
}

void TestDbFiles::compactionFailureAtEveryStep_data()
{
    // Borrows the two modes; the call only adds the column and rows to the table of the running
    // test.
    restoreFailureAtEveryStep_data();
}

void TestDbFiles::compactionFailureAtEveryStep()
{
    QFETCH(int, mode);
    const QString work = m_data + QStringLiteral("/brenit1.wkd");
    m_conn->close();
    for (int n = 1;; ++n) {
        const QByteArray before = checksum(m_db);
        FailingOps ops(n, FailingOps::Mode(mode));
        const maintenance::Result r = maintenance::CompactDatabase(m_db, work, kKey);
        const QString steps = ops.log().join(u',');
        if (!r.ok) {
            // The step that failed, never another copy of the program.
            QVERIFY2(r.error.startsWith(QStringLiteral("压缩失败，")), qPrintable(r.error));
            // A failed step must not be blamed on another program, as the user would then look for
            // one that is not there.
            QVERIFY2(!r.error.contains(kOtherCopy), qPrintable(steps));
            // A rename that was done and then reported as failed leaves the
            // checked copy in place; every other failure leaves the file.
            const bool renamed = mode == FailingOps::FailAfterDoing && ops.log().value(n - 1) == QLatin1String("rename");
            // The bytes may differ only after a completed rename, when the compacted copy already
            // stands in place; the rows are checked below in both cases.
            QVERIFY2(renamed || checksum(m_db) == before, qPrintable(steps));
        }
        m_conn->open(m_db, kKey);
        verifyUsable(QStringLiteral("甲公司"));
        // The next round's compaction would otherwise meet this test's own lock.
        m_conn->close();
        if (!ops.failed()) {
            QVERIFY(r.ok);
            QVERIFY(n > 3);
            break;
        }
    }
}

void TestDbFiles::compactionRefusesACopyThatDiffers_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a row fewer") << QStringLiteral("row");
    QTest::newRow("a table fewer") << QStringLiteral("table");
    QTest::newRow("a column fewer") << QStringLiteral("column");
    QTest::newRow("a damaged page") << QStringLiteral("page");
}

void TestDbFiles::compactionRefusesACopyThatDiffers()
{
    QFETCH(QString, how);
    m_conn->close();
    const QByteArray before = checksum(m_db);
    const QString work = m_data + QStringLiteral("/brenit1.wkd");
    DifferingExport ops(how);
    const maintenance::Result r = maintenance::CompactDatabase(m_db, work, kKey, TtolvanerDMForm::schema());
    QVERIFY(!r.ok);
    // A lost row, table or column and a damaged page all end in the same message, which tells the
    // user that the original is kept.
    QCOMPARE(r.error, QStringLiteral("压缩失败，压缩后的文件与原文件不符，原文件已保留！"));
    QCOMPARE(checksum(m_db), before);
    m_conn->open(m_db, kKey);
    // The folder check in here also requires the rejected copy to be gone.
    verifyUsable(QStringLiteral("甲公司"));
}

void TestDbFiles::restoreFromItsOwnFilesLeavesThem_data()
{
    QTest::addColumn<QString>("name");
    // These are names the maintenance uses for its own files beside the database. A user may still
    // pick such a file, and clearing old work files first would then delete the only source.
    QTest::newRow("the restore's copy") << QStringLiteral("brenit.wkd.new");
    QTest::newRow("the previous file") << QStringLiteral("brenit.wkd.old");
    QTest::newRow("the compaction's copy") << QStringLiteral("brenit1.wkd");
}

void TestDbFiles::restoreFromItsOwnFilesLeavesThem()
{
    QFETCH(QString, name);
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString chosen = m_data + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(m_backups + QStringLiteral("/brenit.wkb"), chosen));
    const QByteArray content = checksum(chosen);
    setCompanyName(QStringLiteral("乙公司"));
    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, chosen, m_db, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The chosen file must survive the restore with its content, although its name is one that the
    // work may want for itself.
    QCOMPARE(checksum(chosen), content);
    QCOMPARE(checksum(m_db), content);
    verifyUsable(QStringLiteral("甲公司"), {name});
}

void TestDbFiles::restoreThroughALinkToItsOwnFilesLeavesThem_data()
{
    restoreFromItsOwnFilesLeavesThem_data();
}

// A link in the backup folder that leads to a file the restore works with:
// that file is read, never deleted or written.
void TestDbFiles::restoreThroughALinkToItsOwnFilesLeavesThem()
{
    QFETCH(QString, name);
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString target = m_data + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(m_backups + QStringLiteral("/brenit.wkb"), target));
    const QString link = m_backups + QStringLiteral("/链接.wkb");
    // The chosen path lies in the backup folder, so comparing path texts would not show that it
    // leads to a work file; only the resolved target does.
    QVERIFY(QFile::link(target, link));
    const QByteArray content = checksum(target);
    setCompanyName(QStringLiteral("乙公司"));
    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, link, m_db, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(checksum(target), content);
    // The link itself must remain a link and not be replaced by a copy.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(checksum(m_db), content);
    verifyUsable(QStringLiteral("甲公司"), {name});
}

void TestDbFiles::compactionThroughALinkedWorkFileLeavesItsTarget()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString backup = m_backups + QStringLiteral("/brenit.wkb");
    const QByteArray content = checksum(backup);
    const QString work = m_data + QStringLiteral("/brenit1.wkd");
    // Writing to the work path without removing the link first would overwrite the backup it leads
    // to.
    QVERIFY(QFile::link(backup, work));
    m_conn->close();
    const maintenance::Result r = maintenance::CompactDatabase(m_db, work, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(checksum(backup), content);
    // The backup must keep both its content and its place: removing the work file may take away
    // the link, never the target.
    QCOMPARE(entries(m_backups), QStringList{QStringLiteral("brenit.wkb")});
    m_conn->open(m_db, kKey);
    verifyUsable(QStringLiteral("甲公司"));
}

// A backup switched to write-ahead logging is put in place in the rollback
// journal: nothing beside the database holds commits, and a later backup
// holds the later saves.
void TestDbFiles::restoreOfAWalBackupPutsARollbackJournalFileInPlace()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString backup = m_backups + QStringLiteral("/brenit.wkb");
    QCOMPARE(journalMode(backup, "WAL"), QStringLiteral("wal"));
    // A second, separate opening shows that the mode is stored in the file itself and was not just
    // a setting of the first connection.
    QCOMPARE(journalMode(backup), QStringLiteral("wal"));
    // Leaves the backup as a single file, the way a user would have it; removing files that are
    // already gone does no harm.
    QFile::remove(backup + QStringLiteral("-wal"));
    QFile::remove(backup + QStringLiteral("-shm"));
    setCompanyName(QStringLiteral("乙公司"));

    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, backup, m_db, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    verifyUsable(QStringLiteral("甲公司"));
    setCompanyName(QStringLiteral("丙公司"));
    // Checked right after a save with the connection still open, when a write-ahead log would be
    // lying beside the database.
    QCOMPARE(entries(m_data), (QStringList{QStringLiteral("brenit.wkd"), QStringLiteral("brenit.wkd.lock")}));

    const QString later = m_data + QStringLiteral("/../later");
    QVERIFY(QDir().mkpath(later));
    QVERIFY(maintenance::BackupDatabase(m_db, later, kKey).ok);
    m_conn->close();
    // SQLite calls its ordinary rollback journal \"delete\" and reports it when the header does
    // not ask for write-ahead logging.
    QCOMPARE(journalMode(m_db), QStringLiteral("delete"));
    db::Connection copy;
    copy.setLocking(false);
    copy.open(later + QStringLiteral("/brenit.wkb"), kKey);
    // With a write-ahead log the last save could still sit outside the main file, and a copy of
    // that file alone would miss it.
    QCOMPARE(copy.scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString(), QStringLiteral("丙公司"));
}

// A killed restore may leave a log beside its copy; the next restore does
// not play it into the backup it copies.
void TestDbFiles::restoreIgnoresALogLeftBesideItsCopy()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString backup = m_backups + QStringLiteral("/brenit.wkb");
    QCOMPARE(journalMode(backup, "WAL"), QStringLiteral("wal"));
    const QString other = m_backups + QStringLiteral("/other.wkb");
    // Starting from the same bytes makes the log fit the backup closely, so it is a believable
    // leftover and not one SQLite would drop as foreign.
    QVERIFY(QFile::copy(backup, other));
    journalMode(other, "WAL", [&](sqlite3 *h) {
        // With automatic checkpoints off, the new name stays in the log and does not reach the
        // main file.
        QCOMPARE(sqlite3_exec(h, "PRAGMA wal_autocheckpoint=0; update [用户信息] set [公司名称]='遗留的名称'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // The name is the one SQLite looks for beside brenit.wkd.new. If the log were played in,
        // the restored database would show 遗留的名称 in place of 甲公司.
        QVERIFY(QFile::copy(other + QStringLiteral("-wal"), m_db + QStringLiteral(".new-wal")));
    });
    setCompanyName(QStringLiteral("乙公司"));
    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, backup, m_db, kKey);
    QVERIFY2(r.ok, qPrintable(r.error));
    verifyUsable(QStringLiteral("甲公司"));
}

void TestDbFiles::restoreRefusesABackupWithoutOperators()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    const QString backup = m_backups + QStringLiteral("/brenit.wkb");
    {
        db::Connection other;
        other.setLocking(false);
        other.open(backup, kKey);
        // The table stays with all its columns, so a check of the schema alone would let this
        // backup through and nobody could log in afterwards.
        other.exec(QStringLiteral("delete from [操作人员]"));
    }
    setCompanyName(QStringLiteral("乙公司"));
    const QByteArray before = checksum(m_db);
    const maintenance::Result r = maintenance::RestoreDatabase(m_conn, backup, m_db, kKey);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("所选备份文件中没有任何操作人员，恢复后将无人能登录本系统，不能用它恢复！"));
    QCOMPARE(checksum(m_db), before);
    verifyUsable(QStringLiteral("乙公司"));
}

void TestDbFiles::readOnlyFolderOrFullDiskSaySo_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QString>("reason");
    // -1 leaves the reported free space alone; the 4096 bytes of the next row are too few for
    // another copy of the database.
    QTest::newRow("read-only folder") << true << qint64(-1) << QStringLiteral("数据库文件所在的文件夹是只读的！");
    QTest::newRow("full disk") << false << qint64(4096) << QStringLiteral("磁盘空间不足，请腾出空间后再试！");
}

// Restore and compaction say why they cannot write beside the database and
// leave it as it was; the restore keeps its connection open.
void TestDbFiles::readOnlyFolderOrFullDiskSaySo()
{
    QFETCH(bool, readOnly);
    QFETCH(qint64, free);
    QFETCH(QString, reason);
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    setCompanyName(QStringLiteral("乙公司"));
    const QByteArray before = checksum(m_db);
    const QFileDevice::Permissions folder = QFileInfo(m_data).permissions();
    // No step is made to fail; the object is here only to report the free space chosen by the row.
    FailingOps ops;
    if (free >= 0)
        ops.freeBytes = free;
    if (readOnly)
        QVERIFY(QFile::setPermissions(m_data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const maintenance::Result restored =
        maintenance::RestoreDatabase(m_conn, m_backups + QStringLiteral("/brenit.wkb"), m_db, kKey);
    QVERIFY(m_conn->isOpen());
    // Asked while the folder is still read-only: reading has to go on working after the refused
    // restore.
    QCOMPARE(companyName(), QStringLiteral("乙公司"));
    m_conn->close();
    const maintenance::Result compacted =
        maintenance::CompactDatabase(m_db, m_data + QStringLiteral("/brenit1.wkd"), kKey);
    // Put back before the comparisons below, since reopening the database and removing the
    // temporary folder both need a writable folder.
    QVERIFY(QFile::setPermissions(m_data, folder));
    QVERIFY(!restored.ok);
    QCOMPARE(restored.error, QStringLiteral("恢复失败，") + reason);
    QVERIFY(!compacted.ok);
    QCOMPARE(compacted.error, QStringLiteral("压缩失败，") + reason);
    QCOMPARE(checksum(m_db), before);
    m_conn->open(m_db, kKey);
    verifyUsable(QStringLiteral("乙公司"));
}

void TestDbFiles::diskFilledDuringTheRestoreSaysSo()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    setCompanyName(QStringLiteral("乙公司"));
    const QByteArray before = checksum(m_db);
    // The copy of the previous file fails on a disk that is full by then.
    const int previousCopied = 7;
    FailingOps ops(previousCopied);
    // Called after the step is counted but before it is carried out. The earlier steps see the
    // real free space, so the restore gets past any check at its start and meets the full disk
    // only at step 7.
    ops.onStep = [&](const QString &) {
        if (ops.steps() == previousCopied)
            ops.freeBytes = 4096;
    };
    const maintenance::Result r =
        maintenance::RestoreDatabase(m_conn, m_backups + QStringLiteral("/brenit.wkb"), m_db, kKey);
    // Pins the number to the work itself: steps 6 and 7 must be a removal and then a copy. If the
    // order of the restore changes, this fails and shows that the constant has to follow.
    QCOMPARE(ops.log().mid(previousCopied - 2, 2), (QStringList{QStringLiteral("remove"), QStringLiteral("copy")}));
    QVERIFY(!r.ok);
    // The reason is the full disk and not just a failed copy, and the message adds that the old
    // data was kept.
    QCOMPARE(r.error, QStringLiteral("恢复失败，磁盘空间不足，请腾出空间后再试！原数据已保留。"));
    QCOMPARE(checksum(m_db), before);
    verifyUsable(QStringLiteral("乙公司"));
}

void TestDbFiles::restoreCountsOnlyWhenShown()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    setCompanyName(QStringLiteral("乙公司"));
    const QByteArray current = checksum(m_db);
    // The callback may say no by returning false or by throwing; both must undo the restore in the
    // same way.
    for (const bool throws : {false, true}) {
        QString seen;
        const maintenance::Result r =
            maintenance::RestoreDatabase(m_conn, m_backups + QStringLiteral("/brenit.wkb"), m_db, kKey, [&] {
                // Reads through the connection during the callback, which shows which file is open
                // at that moment.
                seen = companyName();
                if (throws)
                    throw db::Error(QStringLiteral("刷新失败"));
                return false;
            });
        // The restored file was open when the page tried to show it.
        QCOMPARE(seen, QStringLiteral("甲公司"));
        QVERIFY(!r.ok);
        // The text of the thrown error does not appear; both rounds give the same message.
        QCOMPARE(r.error, QStringLiteral("恢复失败，原数据已保留！"));
        QCOMPARE(checksum(m_db), current);
        verifyUsable(QStringLiteral("乙公司"));
    }
}

void TestDbFiles::anotherCopyOpenRefusesCompactionAndRestore()
{
    QVERIFY(maintenance::BackupDatabase(m_db, m_backups, kKey).ok);
    setCompanyName(QStringLiteral("乙公司"));
    // A separate process holds the file as a second running copy of the program would. If a check
    // fails early, destroying the QProcess kills it.
    QProcess other;
    // Starts this same test program; main sees the argument and only holds the database open.
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-open"), m_db});
    QVERIFY(other.waitForStarted());
    // Having started is not enough: the process must have announced that the database is open, or
    // the restore could run before the lock exists.
    while (!other.readAllStandardOutput().contains("open"))
        QVERIFY2(other.waitForReadyRead(60000), qPrintable(QString::fromLocal8Bit(other.readAllStandardError())));
    // Both copies have it open and work.
    setCompanyName(QStringLiteral("丙公司"));
    const QByteArray current = checksum(m_db);

    const maintenance::Result restored =
        maintenance::RestoreDatabase(m_conn, m_backups + QStringLiteral("/brenit.wkb"), m_db, kKey);
    QVERIFY(!restored.ok);
    QCOMPARE(restored.error, QStringLiteral("恢复失败,") + kOtherCopy);
    QCOMPARE(checksum(m_db), current);
    verifyUsable(QStringLiteral("丙公司"));

    // Gives up this test's own hold, so the refusal of the compaction can only come from the other
    // process.
    m_conn->close();
    const QString work = m_data + QStringLiteral("/brenit1.wkd");
    const maintenance::Result compacted = maintenance::CompactDatabase(m_db, work, kKey);
    QVERIFY(!compacted.ok);
    QCOMPARE(compacted.error, QStringLiteral("压缩失败,") + kOtherCopy);
    QCOMPARE(checksum(m_db), current);

    // The system lets go of a lock when its process dies.
    other.kill();
    // Until the process has really ended its lock may still be held, and the next compaction could
    // be refused.
    QVERIFY(other.waitForFinished());
    QVERIFY2(maintenance::CompactDatabase(m_db, work, kKey).ok, "after the other copy ended");
    m_conn->open(m_db, kKey);
    verifyUsable(QStringLiteral("丙公司"));
}

void TestDbFiles::fileReplacedWhileOpeningIsNotWorkedOn_data()
{
    QTest::addColumn<bool>("compaction");
    QTest::newRow("a compaction by another copy") << true;
    QTest::newRow("another file renamed over it") << false;
}

// A file replaced after a starting copy opened it and before it held its
// lock would take every later save with it: the copy works on the file the
// name leads to.
void TestDbFiles::fileReplacedWhileOpeningIsNotWorkedOn()
{
    QFETCH(bool, compaction);
    m_conn->close();
    const QString other = m_data + QStringLiteral("/other.wkd");
    QVERIFY(QFile::copy(m_db, other));
    // Starts as a success, so in the row without a compaction it stays one, and a single
    // comparison below fits both rows.
    maintenance::Result compacted{true, QString()};
    g_atOpening = [&] {
        if (compaction)
            compacted = maintenance::CompactDatabase(m_db, m_data + QStringLiteral("/brenit1.wkd"), kKey);
        else
            QVERIFY(maintenance::fileOps().rename(other, m_db));
    };
    // Registered for every connection the process opens, hence cancelled right after the one
    // opening it is meant for. The cast is needed because the function's real signature differs
    // from the type SQLite declares.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(atOpening));
    m_conn->open(m_db, kKey);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(atOpening));
    // An empty hook proves that the action ran during the opening; if it had not, the test would
    // pass without testing anything.
    QVERIFY(!g_atOpening);
    // A compaction waits for the lock the copy took first.
    QCOMPARE(compacted.ok, !compaction);
    try {
        // The save whose place matters: if the connection still had the replaced file open, this
        // would go into a file no name leads to.
        setCompanyName(QStringLiteral("丙公司"));
    } catch (const db::Error &e) {
        QFAIL(qPrintable(e.message()));
    }
    m_conn->close();
    // A new connection finds the file by its name, so it sees the save only if it went to the file
    // now in place.
    db::Connection fresh;
    fresh.open(m_db, kKey);
    QCOMPARE(fresh.scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString(), QStringLiteral("丙公司"));
    fresh.close();
    // Still there after the compaction row, where it was never renamed, and the folder check below
    // would count it as a leftover.
    QFile::remove(other);
    m_conn->open(m_db, kKey);
    verifyUsable(QStringLiteral("丙公司"));
}

int main(int argc, char **argv)
{
    // Decided before any test starts, so the second process neither runs the suite nor reads its
    // arguments as test names.
    if (argc == 3 && qstrcmp(argv[1], "--hold-open") == 0)
        return holdOpen(argv[2]);
    // The test with the second process needs it for the path of the program.
    QCoreApplication app(argc, argv);
    TestDbFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dbfiles.moc"
