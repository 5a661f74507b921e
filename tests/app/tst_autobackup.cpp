// The file maintenance of the automatic backup.
#include "app/autobackup.h"
#include "app/tolvanerDM.h"
#include "common/testdb.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The check in here ends only this helper when the open fails: the failure is recorded and the
// calling test runs on. Truncate replaces any earlier content, and the file is closed on return,
// so a caller can read it back at once.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A file that cannot be opened reads like an empty one. Comparing two reads therefore proves
// something only when the file is known to be there, which is why the tests check the folder's
// listing first or compare with fixed text.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files and subfolders are listed too, so nothing left behind goes unseen. The order is by
// name, and the expected lists in the tests must be written in that order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestAutoBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dayFileName();
    void makesTheFolderAndCopies();
    void secondRunOnTheSameDayReplacesTheFile();
    void deletesByAge();
    void failedCopyKeepsEverything();
    void folderThatCannotBeMadeStopsEverything();
    void freshFileCountsFromToday();
    void damagedDatabaseLeavesTheFolderAsItWas_data();
    void damagedDatabaseLeavesTheFolderAsItWas();

private:
    // The database file holds this state (its company name).
    void setState(const QString &state);
    // Without a fileDate an empty function is passed on. A test that gives one decides the age of
    // each file itself, whatever time stamps the disk holds.
    AutoBackupResult run(const QString &folder, const QDate &today,
                         const std::function<QDate(const QFileInfo &)> &fileDate = {});

    QTemporaryDir *m_dir = nullptr;
    QString m_db;
    QString m_folder;
    // Fixed, so that the day's file is brenit240331.wkb in each test that uses it. 30 days earlier
    // is 1 March and, 2024 being a leap year, 31 days earlier is 29 February.
    const QDate m_today{2024, 3, 31};
};

// Runs before each test function and each data row. The backup folder is only named here, not
// made, so a test can choose whether it exists, is missing or is a plain file. The state is set
// after the copy because it is written into that copied database.
void TestAutoBackup::init()
{
    m_dir = new QTemporaryDir;
    m_db = m_dir->filePath(QStringLiteral("brenit.wkd"));
    m_folder = m_dir->filePath(QStringLiteral("qvbak"));
    testdb::copyShipped(m_db);
    setState(QStringLiteral("first state"));
}

void TestAutoBackup::setState(const QString &state)
{
    db::Connection c;
    c.open(m_db, QString::fromLatin1(testdb::kKey));
    c.exec(QStringLiteral("update [用户信息] set [公司名称]=:n"), {{QStringLiteral("n"), state}});
}

AutoBackupResult TestAutoBackup::run(const QString &folder, const QDate &today,
                                     const std::function<QDate(const QFileInfo &)> &fileDate)
{
    return RunAutoBackup(m_db, QString::fromLatin1(testdb::kKey), TtolvanerDMForm::schema(), folder, today,
                         fileDate);
}

// Also runs after a failed test. Deleting the QTemporaryDir removes the database and the backups
// with it.
void TestAutoBackup::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestAutoBackup::dayFileName()
{
    // Year, month and day take two digits each, padded with zeros: 9 March 2024 gives 240309, and
    // the year 2009 gives 09.
    QCOMPARE(AutoBackupFileName(QDate(2024, 3, 9)), QStringLiteral("brenit240309.wkb"));
    QCOMPARE(AutoBackupFileName(QDate(2009, 12, 31)), QStringLiteral("brenit091231.wkb"));
}

void TestAutoBackup::makesTheFolderAndCopies()
{
    // Neither level exists yet, so one run has to make both folders.
    const QString nested = m_folder + QStringLiteral("/deeper");
    const AutoBackupResult r = run(nested, m_today);
    QVERIFY(r.folderReady);
    QVERIFY(r.copied);
    QCOMPARE(entries(nested), QStringList{QStringLiteral("brenit240331.wkb")});
    QCOMPARE(readFile(nested + QStringLiteral("/brenit240331.wkb")), readFile(m_db));
}

void TestAutoBackup::secondRunOnTheSameDayReplacesTheFile()
{
    QVERIFY(run(m_folder, m_today).copied);
    const QByteArray first = readFile(m_db);
    setState(QStringLiteral("second state, longer than the first"));
    // Shows that the database's bytes really changed. Otherwise the last comparison would hold
    // even if the second run had copied nothing.
    QVERIFY(readFile(m_db) != first);
    QVERIFY(run(m_folder, m_today).copied);
    QCOMPARE(entries(m_folder), QStringList{QStringLiteral("brenit240331.wkb")});
    QCOMPARE(readFile(m_folder + QStringLiteral("/brenit240331.wkb")), readFile(m_db));
}

void TestAutoBackup::deletesByAge()
{
    QDir().mkpath(m_folder);
    // This folder's name ends like a backup's. It is made here and left out of the writing loop
    // below, since a folder cannot be opened as a file.
    QDir().mkpath(m_folder + QStringLiteral("/folder.wkb"));
    const QHash<QString, int> ageInDays = {
        {QStringLiteral("brenit240229.wkb"), 31},  // deleted
        {QStringLiteral("brenit240301.wkb"), 30},  // kept: exactly 30 days
        {QStringLiteral("brenit240302.wkb"), 29},
        {QStringLiteral("manual.wkb"), 45},        // any name ending in .wkb
        {QStringLiteral(".hidden.wkb"), 100},      // hidden files too
        {QStringLiteral("notes.txt"), 400},        // never touched
        {QStringLiteral("brenit.wkb.bak"), 400},
        {QStringLiteral("folder.wkb"), 400},       // a folder is skipped
    };
    for (auto it = ageInDays.begin(); it != ageInDays.end(); ++it) {
        if (it.key() != QStringLiteral("folder.wkb"))
            writeFile(m_folder + u'/' + it.key(), "old");
    }
    // A file missing from the table counts as made today. That covers brenit240331.wkb, which the
    // run itself adds.
    const auto fileDate = [&](const QFileInfo &fi) {
        return ageInDays.contains(fi.fileName()) ? m_today.addDays(-ageInDays[fi.fileName()]) : m_today;
    };
    const AutoBackupResult r = run(m_folder, m_today, fileDate);
    QVERIFY(r.copied);
    QStringList deleted = r.deleted;
    // Sorted, so the test does not depend on the order in which the run deletes.
    deleted.sort();
    QCOMPARE(deleted, (QStringList{QStringLiteral(".hidden.wkb"), QStringLiteral("brenit240229.wkb"),
                                   QStringLiteral("manual.wkb")}));
    // Five of the prepared entries stay, and the day's new backup makes six.
    QCOMPARE(entries(m_folder),
             (QStringList{QStringLiteral("brenit.wkb.bak"), QStringLiteral("brenit240301.wkb"),
                          QStringLiteral("brenit240302.wkb"), QStringLiteral("brenit240331.wkb"),
                          QStringLiteral("folder.wkb"), QStringLiteral("notes.txt")}));
}

void TestAutoBackup::failedCopyKeepsEverything()
{
    QDir().mkpath(m_folder);
    writeFile(m_folder + QStringLiteral("/brenit240331.wkb"), "earlier today");
    writeFile(m_folder + QStringLiteral("/brenit230101.wkb"), "very old");
    QFile::remove(m_db);  // nothing to copy
    // Each file is dated 2000, old enough to go. The empty list of deletions therefore comes from
    // the failed copy and not from the files' age.
    const AutoBackupResult r = run(m_folder, m_today, [](const QFileInfo &) { return QDate(2000, 1, 1); });
    QVERIFY(r.folderReady);
    QVERIFY(!r.copied);
    QVERIFY(r.deleted.isEmpty());
    QCOMPARE(entries(m_folder),
             (QStringList{QStringLiteral("brenit230101.wkb"), QStringLiteral("brenit240331.wkb")}));
    // The failed copy must not have emptied or replaced the backup made earlier that day.
    QCOMPARE(readFile(m_folder + QStringLiteral("/brenit240331.wkb")), QByteArray("earlier today"));
}

void TestAutoBackup::folderThatCannotBeMadeStopsEverything()
{
    // The first run asks for a folder below a plain file, the second for a folder at the file's
    // own path. Both must report the folder as not ready, and the file must keep its content.
    writeFile(m_folder, "a file where the folder should be");
    const AutoBackupResult r = run(m_folder + QStringLiteral("/sub"), m_today);
    QVERIFY(!r.folderReady);
    QVERIFY(!r.copied);
    const AutoBackupResult r2 = run(m_folder, m_today);
    QVERIFY(!r2.folderReady);
    QCOMPARE(readFile(m_folder), QByteArray("a file where the folder should be"));
}

void TestAutoBackup::freshFileCountsFromToday()
{
    // The machine's own date is used here because the file just written carries a real time stamp,
    // which the fixed m_today would not match.
    QVERIFY(run(m_folder, QDate::currentDate()).copied);
    const QFileInfo fi(m_folder + u'/' + AutoBackupFileName(QDate::currentDate()));
    QCOMPARE(BackupFileDate(fi), QDate::currentDate());
    // With the real dates a fresh backup survives its own run.
    QVERIFY(run(m_folder, QDate::currentDate()).deleted.isEmpty());
}

void TestAutoBackup::damagedDatabaseLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("the day's sound backup and an old one there") << true;
    QTest::newRow("the folder still to be made") << false;
}

void TestAutoBackup::damagedDatabaseLeavesTheFolderAsItWas()
{
    QFETCH(bool, folderThere);
    const QString nested = m_folder + QStringLiteral("/deeper");
    QByteArray sound;
    if (folderThere) {
        // Earlier the same day, from the sound file; and a backup old enough to go.
        QVERIFY(run(nested, m_today).copied);
        // Kept from before the damage, to show later that the failed run left this backup byte for
        // byte the same.
        sound = readFile(nested + QStringLiteral("/brenit240331.wkb"));
        writeFile(nested + QStringLiteral("/brenit230101.wkb"), "very old");
    }
    // A page that start-up does not read.
    testdb::damageRootPage(m_db, QStringLiteral("签约提成"));
    // Again all files count as old, so only the failed copy can keep them.
    const AutoBackupResult r = run(nested, m_today, [](const QFileInfo &) { return QDate(2000, 1, 1); });
    QVERIFY(!r.copied);
    QVERIFY(r.deleted.isEmpty());
    if (folderThere) {
        QCOMPARE(entries(nested), (QStringList{QStringLiteral("brenit230101.wkb"), QStringLiteral("brenit240331.wkb")}));
        QCOMPARE(readFile(nested + QStringLiteral("/brenit240331.wkb")), sound);
    } else {
        // The check is on the outer folder: not even the first level of the nested path may be
        // left behind.
        QVERIFY(!QFileInfo::exists(m_folder));
    }
}

QTEST_GUILESS_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
