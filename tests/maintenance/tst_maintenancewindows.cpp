// The four maintenance windows run from the 系统维护 menu of a started
// program: backup, restore, compaction and cleanup, with their messages,
// the wait window, the reconnection and the program working afterwards.
#include "failingops.h"
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/testdb.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include "maintenance/databackup.h"
#include "maintenance/dbfiles.h"
#include "maintenance/datarestore.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The caption that the maintenance messages below are expected to carry, passed as the last
// argument of expectMessage where the test checks it.
const QString kTitle = QStringLiteral("提示信息");
// The tables that a cleanup has to leave with no rows. verifyCleanupWindow and
// failedCleanupDeletesNothing both work from this list, so a change in what the cleanup deletes
// belongs here as well.
const QStringList kCleaned = {QStringLiteral("房源跟进"), QStringLiteral("房源信息"), QStringLiteral("客户信息"),
                              QStringLiteral("来电信息"), QStringLiteral("签约提成"), QStringLiteral("签约信息")};

// A file that cannot be opened gives an empty array, while an existing file of zero bytes still
// gives a 32-byte digest. A match with the digest of a readable file therefore also shows that the
// other file is there.
QByteArray checksum(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Asked of the data module on each call instead of being stored, so the checks go through the same
// connection as the program's windows and see the database that is open at that moment.
db::Connection *conn() { return tolvanerDMForm->mainADOC; }

// The table name is an identifier and cannot be bound as a parameter, so it is put into the text;
// the square brackets are SQLite's quoting for it.
qint64 count(const QString &table)
{
    return conn()->scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
}

// The names come from the open database itself, so a loop over them covers the tables of the file
// in place and not a list kept in the test.
QStringList tables()
{
    QStringList out;
    for (const QString &t : maintenance::TableNames(conn()))
        out << t;
    return out;
}

// The company name serves as the marker of a database file: tests write different names into the
// live file and the backup, then read this value to tell which of the two is in place.
QString companyName()
{
    return conn()->scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString();
}

QPushButton *button(QWidget *w, const char *name) { return control<QPushButton>(w, name); }
QLineEdit *edit1(QWidget *w) { return control<QLineEdit>(w, "Edit1"); }

} // namespace

// Qt Test runs init before and cleanup after each test slot, so every test has a newly started and
// logged-in program in its own folder. Most tests script a window with launch, press its BitBtn1,
// and then check the files, the connection and the number of reset notices.
class TestMaintenanceWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void launchersPrepareTheirWindows();
    void theOfferedFoldersAreBuilt();
    void backupThroughTheFolderChooser();
    void backupHoldsTheFileStillWhileCopying();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row, with init and cleanup around each row.
    void backupErrorsKeepTheWindow_data();
    void backupErrorsKeepTheWindow();
    void backupOfADamagedFileSaysWhyAndKeepsTheOldOne();
    void restoreRoundTrip();
    void restoreOfAWalBackupThenABackupHoldsTheLaterSaves();
    void restoreRefusals_data();
    void restoreRefusals();
    void restoreOfAFileWithoutAColumn();
    void restoreThatTheHomePageCannotShowPutsTheFileBack();
    void compaction();
    void failedCompactionKeepsTheWindowAndTheFile();
    void compactionThatCannotWriteKeepsTheDatabaseOpen_data();
    void compactionThatCannotWriteKeepsTheDatabaseOpen();
    void folderTurnedReadOnlyDuringCompactionEndsTheProgram();
    void compactionThatTheHomePageCannotShowIsNoSuccess();
    void restoreOfABackupWithoutOperators();
    void folderTurnedReadOnlyDuringRestoreEndsTheProgram();
    void cleanupEmptiesExactlyTheSixTables();
    void failedCleanupDeletesNothing();

private:
    // Runs a launcher with body while its window is shown.
    void launch(void (TmainForm::*launcher)(), const QString &window, const std::function<void(QDialog *)> &body);
    // Every data-module member that has a command text opens.
    void verifyMembersOpen();
    // Presses the cleanup button and checks the wait window and the row counts; before maps table
    // names to the counts taken ahead of the first cleanup.
    void verifyCleanupWindow(QDialog *w, const QHash<QString, qint64> &before);
    // A backup of the database changed by sql; returns its path.
    QString changedBackup(const QStringList &sql);
    // Runs the window of launcher (prepared, then its BitBtn1 pressed) while
    // the data folder turns read-only at the first file step named: the
    // program says that it ends, and ends, the database file as it was.
    void endsOnAFolderTurnedReadOnly(void (TmainForm::*launcher)(), const QString &window, FailingOps &ops,
                                     const QString &atStep, const std::function<void(QDialog *)> &prepare);
    // 恢复 of the file, answered by the messages given; the window stays.
    void restoreRefused(const QString &file, const QStringList &errors);

    // These three are made in init and destroyed in cleanup, and are null in between.
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
    // Counts the reset notices of the program's connection since the login. The expected number
    // differs by test: 0 for a backup, 1 for a restore or a compaction, 2 for a restore that is
    // taken back.
    QSignalSpy *m_resets = nullptr;
};

// The seam is made before the program starts, so it is in place for anything shown during start
// and login. The spy comes last: it needs the open connection, and notices raised while starting
// are then not counted.
void TestMaintenanceWindows::init()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
    m_resets = new QSignalSpy(conn()->notices(), &db::ChangeNotices::reset);
}

// The script is verified while the seam still exists. After that the objects go in the reverse
// order of their creation, the spy before the connection it listens to and the seam after the
// program. Setting the pointers to null means that an init that stops early leaves nothing stale
// to delete here.
void TestMaintenanceWindows::cleanup()
{
    VERIFY_SEAM(*m_seam);
    delete m_resets;
    m_resets = nullptr;
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
}

// The window is scripted before the launcher is called, because the body has to run during that
// call, while the window is up; this is also why the bodies may capture the locals of a test by
// reference. A QVERIFY or QCOMPARE that fails inside a body returns from the body alone: the
// failure is recorded, but the rest of the test still runs.
void TestMaintenanceWindows::launch(void (TmainForm::*launcher)(), const QString &window,
                                    const std::function<void(QDialog *)> &body)
{
    bool shown = false;
    m_seam->expectModal(window, [&](QDialog *w) {
        shown = true;
        body(w);
        return int(QDialog::Rejected);
    });
    (mainForm->*launcher)();
    // Without this flag, a launcher that showed no window would skip all the checks of the body
    // unnoticed.
    QVERIFY2(shown, qPrintable(window));
}

// Run after an operation that closes or replaces the database, to show that the data module's
// queries still run against the file now in place. What they return is not checked, just that
// opening them raises no error.
void TestMaintenanceWindows::verifyMembersOpen()
{
    QVERIFY(conn()->isOpen());
    for (db::Dataset *ds : tolvanerDMForm->members()) {
        // Two members are passed over by name whatever text they hold, and so is any member
        // without a command text, which has nothing to run.
        if (ds == tolvanerDMForm->ADOQ_change || ds == tolvanerDMForm->ADODS_list || ds->commandText().isEmpty())
            continue;
        // Every parameter needs some value before the query runs. A name such as "time1" would get
        // the date text, any other name the filler.
        for (const QString &p : ds->paramNames())
            ds->setParam(p, p.startsWith(QLatin1String("time")) ? QStringLiteral("2025-01-01")
                                                                 : QStringLiteral("XXXYYYZZZ"));
        try {
            // Closing first makes this a fresh opening even for a member that was already showing
            // rows.
            ds->close();
            ds->open();
        } catch (const db::Error &e) {
            // QFAIL returns from the method, so the first member that fails ends the loop and is
            // the one named in the report.
            QFAIL(qPrintable(ds->name() + QStringLiteral(": ") + e.message()));
        }
    }
}

void TestMaintenanceWindows::launchersPrepareTheirWindows()
{
    // The program path is joined to "backup" with no separator, so it has to end in one. The edit
    // box shows native separators, hence the conversion before comparing.
    const QString backup = QDir::toNativeSeparators(m_program->path() + QStringLiteral("backup"));
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("数据备份"));
        QCOMPARE(edit1(w)->text(), backup);
        // BitBtn3 closes the window without doing any work.
        press(w, "BitBtn3");
        QVERIFY(!w->isVisible());
    });
    launch(&TmainForm::N28Click, QStringLiteral("restoreForm"), [&](QDialog *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("数据恢复"));
        QCOMPARE(edit1(w)->text(), backup);
        press(w, "BitBtn3");
        QVERIFY(!w->isVisible());
    });
    launch(&TmainForm::N29Click, QStringLiteral("sjysForm"), [&](QDialog *w) {
        QCOMPARE(button(w, "BitBtn1")->text(), QStringLiteral("开始压缩"));
        // Index 1 is the second line of the memo. value() gives an empty string if there are fewer
        // lines, so a short text fails the comparison instead of reading past the end.
        QCOMPARE(control<QPlainTextEdit>(w, "Memo1")->toPlainText().split(u'\n').value(1),
                 QStringLiteral("    随着输入数据的增多，数据库文件"));
    });
    launch(&TmainForm::N30Click, QStringLiteral("sjqlForm"), [&](QDialog *w) {
        QCOMPARE(button(w, "BitBtn1")->text(), QStringLiteral("开始清理"));
        QCOMPARE(control<QPlainTextEdit>(w, "Memo1")->toPlainText().split(u'\n').size(), 7);
    });
    // Opening and leaving the four windows must not touch the database, so no reset notice may
    // have been raised.
    QCOMPARE(m_resets->count(), 0);
}

void TestMaintenanceWindows::theOfferedFoldersAreBuilt()
{
    // The build's program folder holds the backup and template folders
    // beside data, and so does every program folder made from it.
    const QDir built = QFileInfo(QStringLiteral(BRENIT_SHIPPED_DB)).dir();
    // The paths are taken relative to the folder of the shipped database, so "../backup" is the
    // sibling of that folder.
    for (const char *folder : {"../backup", "../demo"})
        QVERIFY2(QFileInfo(built.filePath(QString::fromLatin1(folder))).isDir(), folder);
    // The backup folder needs no such check here, since the backup below could not succeed without
    // it.
    QVERIFY(QFileInfo(m_program->path() + QStringLiteral("demo")).isDir());
    // The first backup to the offered folder succeeds.
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        QCOMPARE(edit1(w)->text(), QDir::toNativeSeparators(m_program->path() + QStringLiteral("backup")));
        m_seam->expectMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
    });
    // A backup is a byte-for-byte copy of the database file, under the name brenit.wkb.
    QCOMPARE(checksum(m_program->path() + QStringLiteral("backup/brenit.wkb")), checksum(m_program->databasePath()));
}

// The chosen folder already holds a file of the backup's name. Since the success message is the
// one message scripted, the old file has to be replaced without a question, and the checksum at
// the end shows that it was.
void TestMaintenanceWindows::backupThroughTheFolderChooser()
{
    const QString folder = m_program->path() + QStringLiteral("elsewhere");
    QVERIFY(QDir().mkpath(folder));
    QFile old(folder + QStringLiteral("/brenit.wkb"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        const QString before = edit1(w)->text();
        m_seam->answerFolder(QString());  // cancelled: the box keeps its text
        button(w, "BitBtn2")->click();
        QCOMPARE(edit1(w)->text(), before);
        m_seam->answerFolder(folder);
        button(w, "BitBtn2")->click();
        QCOMPARE(edit1(w)->text(), QDir::toNativeSeparators(folder));
        m_seam->expectMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(checksum(folder + QStringLiteral("/brenit.wkb")), checksum(m_program->databasePath()));
    // A backup leaves the program's own connection open and announces no reset, because its data
    // has not changed.
    QVERIFY(conn()->isOpen());
    QCOMPARE(m_resets->count(), 0);
}

// Another copy of the program cannot commit while the backup copies the
// file; it can again afterwards.
void TestMaintenanceWindows::backupHoldsTheFileStillWhileCopying()
{
    // A second connection to the same file plays the other copy of the program. Its locking is
    // switched off before it is opened, so that it can stand beside the connection the program
    // already holds.
    db::Connection other;
    other.setLocking(false);
    other.open(m_program->databasePath(), QString::fromLatin1(testdb::kKey));
    const QString rename = QStringLiteral("update [用户信息] set [公司名称]='另一份的名称'");
    QString refused;
    FailingOps ops;
    // The write is tried from inside the backup, at the moment of its copy step. The error is
    // caught here so that it does not pass up through the backup code; had the write gone through,
    // refused would stay empty and the comparison below would fail.
    ops.onStep = [&](const QString &step) {
        if (step != QLatin1String("copy"))
            return;
        try {
            other.exec(rename);
        } catch (const db::Error &e) {
            refused = e.message();
        }
    };
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation);
        button(w, "BitBtn1")->click();
    });
    QCOMPARE(refused, QStringLiteral("数据库正被其它程序写入，等待超时，请稍后再试。"));
    // Compared before the rename is repeated, since that write changes the database file and the
    // two checksums would then differ.
    QCOMPARE(checksum(m_program->path() + QStringLiteral("backup/brenit.wkb")), checksum(m_program->databasePath()));
    // The same statement now succeeds, which shows that the backup gave up its hold on the file.
    // The program's connection reads the new name straight away.
    other.exec(rename);
    QCOMPARE(companyName(), QStringLiteral("另一份的名称"));
}

void TestMaintenanceWindows::backupErrorsKeepTheWindow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("备份路径不能为空！");
    QTest::newRow("missing") << QStringLiteral("nowhere") << QStringLiteral("备份路径不存在！");
}

void TestMaintenanceWindows::backupErrorsKeepTheWindow()
{
    QFETCH(QString, folder);
    QFETCH(QString, error);
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        // A name is placed under the program folder, so "nowhere" becomes a full path to a folder
        // that does not exist. The blank row goes into the box as it is, because a prefix would
        // turn it into a path.
        edit1(w)->setText(folder.trimmed().isEmpty() ? folder : m_program->path() + folder);
        m_seam->expectMessage(error, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    // The backup must report the missing folder and not create it.
    QVERIFY(!QFileInfo::exists(m_program->path() + QStringLiteral("nowhere")));
}

// A good backup is made first by calling BackupDatabase directly, without the window. Then a page
// of the live file is damaged while the program has it open, so the second backup has an older
// file that it could lose.
void TestMaintenanceWindows::backupOfADamagedFileSaysWhyAndKeepsTheOldOne()
{
    const QString backup = m_program->path() + QStringLiteral("backup/brenit.wkb");
    QVERIFY(maintenance::BackupDatabase(m_program->databasePath(), m_program->path() + QStringLiteral("backup"),
                                        QString::fromLatin1(testdb::kKey))
                .ok);
    const QByteArray sound = checksum(backup);
    testdb::damageRootPage(m_program->databasePath(), QStringLiteral("签约提成"));
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("备份失败，数据库文件已损坏，请用备份恢复！"), ui::MsgIcon::Error,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    QCOMPARE(checksum(backup), sound);
    // Hidden files are listed too, so that a partly written copy left behind by the failed backup
    // would show up here.
    QCOMPARE(QDir(m_program->path() + QStringLiteral("backup")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("brenit.wkb")});
    QVERIFY(conn()->isOpen());
}

void TestMaintenanceWindows::restoreRoundTrip()
{
    const QString caption = mainForm->windowTitle();
    const QString before = companyName();
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation);
        button(w, "BitBtn1")->click();
    });
    const QString backup = m_program->path() + QStringLiteral("backup/brenit.wkb");
    QVERIFY(QFileInfo::exists(backup));
    // Changed after the backup was taken, so the old name can come back later only from the
    // restored file.
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='改过的名称'"));
    // A filter box ticked on the home page before the restore.
    QCheckBox *rentOnly = control<QCheckBox>(mainForm->homePage, "CheckBox1");
    QVERIFY(rentOnly);
    // The ticked box is state that the reset of the home page has to undo; the checks after the
    // restore look for it.
    rentOnly->setChecked(true);

    launch(&TmainForm::N28Click, QStringLiteral("restoreForm"), [&](QDialog *w) {
        m_seam->answerOpenFile(QString());  // cancelled: the box keeps its text
        button(w, "BitBtn2")->click();
        QCOMPARE(edit1(w)->text(), QDir::toNativeSeparators(m_program->path() + QStringLiteral("backup")));
        m_seam->answerOpenFile(backup);
        button(w, "BitBtn2")->click();
        QCOMPARE(edit1(w)->text(), QDir::toNativeSeparators(backup));
        m_seam->expectMessage(QStringLiteral("恭喜，您已经恢复数据成功！"), ui::MsgIcon::Exclamation,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(companyName(), before);
    // One notice for the one file that was put in place.
    QCOMPARE(m_resets->count(), 1);
    // The home page is back in its start-up state and shows every listing.
    QVERIFY(!rentOnly->isChecked());
    QVERIFY(tolvanerDMForm->ADODS_mainfyxx->active());
    // With the filter gone, the listing query must return as many rows as the table holds.
    QCOMPARE(tolvanerDMForm->ADODS_mainfyxx->recordCount(), count(QStringLiteral("房源信息")));
    // Still logged in, the caption as it was.
    QCOMPARE(CurrentOperator, QStringLiteral("超级用户"));
    QCOMPARE(mainForm->windowTitle(), caption);
    verifyMembersOpen();
}

// A backup switched to write-ahead logging restores into the rollback
// journal: nothing is left beside the database, and the next 数据备份 holds
// every later save.
void TestMaintenanceWindows::restoreOfAWalBackupThenABackupHoldsTheLaterSaves()
{
    // SQLite records write-ahead logging in the database file itself, so a backup switched to it
    // brings the mode along when it is restored. In that mode, commits can sit in a separate -wal
    // file, and a copy of the main file alone would lack them.
    const QString backup = changedBackup({QStringLiteral("PRAGMA journal_mode=WAL"),
                                          QStringLiteral("update [用户信息] set [公司名称]='备份的名称'")});
    QVERIFY(!backup.isEmpty());
    const QString data = m_program->path() + QStringLiteral("data");
    launch(&TmainForm::N28Click, QStringLiteral("restoreForm"), [&](QDialog *w) {
        edit1(w)->setText(QDir::toNativeSeparators(backup));
        m_seam->expectMessage(QStringLiteral("恭喜，您已经恢复数据成功！"), ui::MsgIcon::Exclamation);
        button(w, "BitBtn1")->click();
    });
    QCOMPARE(companyName(), QStringLiteral("备份的名称"));
    // "delete" is SQLite's name for the ordinary rollback journal, the one that is removed at the
    // end of a transaction.
    QCOMPARE(conn()->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='后来的名称'"));
    // A -wal or -shm file would appear in this list. entryList sorts by name, so the order of the
    // two expected names is fixed.
    QCOMPARE(QDir(data).entryList(QDir::Files),
             (QStringList{QStringLiteral("brenit.wkd"), QStringLiteral("brenit.wkd.lock")}));
    launch(&TmainForm::N27Click, QStringLiteral("backupForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MsgIcon::Exclamation);
        button(w, "BitBtn1")->click();
    });
    // The second backup goes to the same path and replaces the file that was restored from, so
    // backup now names the new copy.
    QCOMPARE(checksum(backup), checksum(m_program->databasePath()));
    // Opened by itself, the copy must contain the name saved after the restore, which shows that
    // the save reached the main file.
    db::Connection copy;
    copy.setLocking(false);
    copy.open(backup, QString::fromLatin1(testdb::kKey));
    QCOMPARE(copy.scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString(), QStringLiteral("后来的名称"));
}

void TestMaintenanceWindows::restoreRefusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("还原文件名称不能为空！");
    // The null string means that the box is left alone and still holds the folder filled in by the
    // launcher. It differs from the row of blanks, which is typed into the box.
    QTest::newRow("the pre-filled folder") << QString() << QStringLiteral("请选择要恢复的备份文件！");
    QTest::newRow("no such file") << QStringLiteral("backup/none.wkb") << QStringLiteral("恢复文件不存在！");
}

void TestMaintenanceWindows::restoreRefusals()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='改过的名称'"));
    // Watches for the connection being closed. These refusals depend just on what is in the box,
    // so they must come before that point.
    QSignalSpy closing(conn(), &db::Connection::aboutToClose);
    launch(&TmainForm::N28Click, QStringLiteral("restoreForm"), [&](QDialog *w) {
        // The rows end up as follows: null leaves the box untouched, "   " is entered as it
        // stands, and "backup/none.wkb" is entered behind the program path.
        if (!file.isNull())
            edit1(w)->setText(file.trimmed().isEmpty() ? file : m_program->path() + file);
        m_seam->expectMessage(error, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    // Nothing was closed or copied.
    QCOMPARE(closing.count(), 0);
    QCOMPARE(companyName(), QStringLiteral("改过的名称"));
    QVERIFY(count(QStringLiteral("操作人员")) > 0);
}

// The file starts as a genuine backup with the right key, and the statements then alter that one
// thing the test is about. An empty result means that the backup failed, so callers check for it;
// a failing statement throws db::Error. The path is the usual backup/brenit.wkb, so a second call
// replaces the first file.
QString TestMaintenanceWindows::changedBackup(const QStringList &sql)
{
    const QString folder = m_program->path() + QStringLiteral("backup");
    if (!maintenance::BackupDatabase(m_program->databasePath(), folder, QString::fromLatin1(testdb::kKey)).ok)
        return QString();
    const QString backup = folder + QStringLiteral("/brenit.wkb");
    db::Connection c;
    c.setLocking(false);
    c.open(backup, QString::fromLatin1(testdb::kKey));
    for (const QString &statement : sql)
        c.exec(statement);
    return backup;
}

// The live database is given its own marker name first, so that finding it afterwards proves that
// the program's data survived. The messages must appear in the order of the list. The number of
// reset notices is left to the callers, because it depends on how far the restore got.
void TestMaintenanceWindows::restoreRefused(const QString &file, const QStringList &errors)
{
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='改过的名称'"));
    const QByteArray chosen = checksum(file);
    launch(&TmainForm::N28Click, QStringLiteral("restoreForm"), [&](QDialog *w) {
        edit1(w)->setText(QDir::toNativeSeparators(file));
        for (const QString &error : errors)
            m_seam->expectMessage(error, ui::MsgIcon::Error, ui::MsgResult::Ok);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    QCOMPARE(companyName(), QStringLiteral("改过的名称"));
    // The chosen backup must come out unchanged as well, since the user may still need it.
    QCOMPARE(checksum(file), chosen);
    // No working copy or set-aside original may remain beside the database and its lock file.
    QCOMPARE(QDir(m_program->path() + QStringLiteral("data")).entryList(QDir::Files),
             (QStringList{QStringLiteral("brenit.wkd"), QStringLiteral("brenit.wkd.lock")}));
    QVERIFY(tolvanerDMForm->ADODS_mainfyxx->active());
    verifyMembersOpen();
}

// The table is rebuilt from a select of one column and then given its old name. The table check is
// thus satisfied and the missing column is what the refusal has to name.
void TestMaintenanceWindows::restoreOfAFileWithoutAColumn()
{
    const QString backup = changedBackup({QStringLiteral("create table [x] as select [操作人员] from [操作人员]"),
                                          QStringLiteral("drop table [操作人员]"),
                                          QStringLiteral("alter table [x] rename to [操作人员]")});
    QVERIFY(!backup.isEmpty());
    restoreRefused(backup, {QStringLiteral("所选文件不是本系统的数据备份文件！\n"
                                           "文件不是本系统的数据库（数据表[操作人员]缺少字段[操作密码]）。")});
    // One notice is raised although the data stays the same, unlike the refusals above, where the
    // connection is not even closed.
    QCOMPARE(m_resets->count(), 1);
}

// The inserted row matters as much as the trigger: SQLite triggers run per row, so deleting from
// an empty table would not fire it and the restore would succeed. Two messages follow, first the
// cause and then the statement that the original data was kept.
void TestMaintenanceWindows::restoreThatTheHomePageCannotShowPutsTheFileBack()
{
    // A sound file whose match table refuses to be emptied: the home page's
    // reset fails on it.
    const QString backup = changedBackup(
        {QStringLiteral("insert into [临时房源匹配] ([客户编号]) values ('K0001')"),
         QStringLiteral("create trigger [不许清空] before delete on [临时房源匹配]"
                        " begin select raise(abort, '不许清空'); end")});
    QVERIFY(!backup.isEmpty());
    restoreRefused(backup, {QStringLiteral("不许清空"), QStringLiteral("恢复失败，原数据已保留！")});
    // Once for the restored file, once for the one put back.
    QCOMPARE(m_resets->count(), 2);
}

void TestMaintenanceWindows::compaction()
{
    // A file of the compaction's working name is already there, as if an earlier run had been cut
    // short. The compaction has to get past it and leave no such file behind.
    const QString work = m_program->path() + QStringLiteral("data/brenit1.wkd");
    QFile leftover(work);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write("left over");
    leftover.close();
    // The counts are taken before the window opens and compared after it, since compaction may
    // shrink the file but must not lose a row.
    const QHash<QString, qint64> rows = [] {
        QHash<QString, qint64> out;
        for (const QString &t : tables())
            out[t] = count(t);
        return out;
    }();

    FailingOps ops;
    QStringList waitSeen;
    // The wait window is up just while the work runs, so it is looked at from inside the export
    // step. The last value noted is whether the connection is open at that time, expected as "0":
    // closed.
    ops.onStep = [&](const QString &step) {
        if (step == QLatin1String("export"))
            waitSeen << QString::number(ysgcForm->isVisible()) << ysgcForm->windowTitle() << ysgcForm->PanelText()
                     << QString::number(conn()->isOpen());
    };
    launch(&TmainForm::N29Click, QStringLiteral("sjysForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("恭喜，您已经压缩数据成功！"), ui::MsgIcon::Exclamation,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(!w->isVisible());
    });
    // Exactly four values also means that the export step ran once.
    QCOMPARE(waitSeen, (QStringList{QStringLiteral("1"), QStringLiteral("压缩数据"),
                                    QStringLiteral("正在压缩，请稍候......"), QStringLiteral("0")}));
    QVERIFY(!ysgcForm->isVisible());
    QVERIFY(!QFileInfo::exists(work));
    QCOMPARE(m_resets->count(), 1);
    for (auto it = rows.begin(); it != rows.end(); ++it)
        QCOMPARE(count(it.key()), it.value());
    QCOMPARE(CurrentOperator, QStringLiteral("超级用户"));
    verifyMembersOpen();
}

void TestMaintenanceWindows::failedCompactionKeepsTheWindowAndTheFile()
{
    const QString db = m_program->databasePath();
    // The export fails; the file is compared when the compaction starts and
    // after its last step.
    FailingOps failing(2);
    // One checksum is added per step, so the indexes follow the log: 0 is the first remove, 1 the
    // export and 2 the closing remove.
    QList<QByteArray> sums;
    failing.onStep = [&](const QString &) { sums << checksum(db); };
    launch(&TmainForm::N29Click, QStringLiteral("sjysForm"), [&](QDialog *w) {
        m_seam->expectMessage(QStringLiteral("压缩失败，无法写入压缩后的文件！"), ui::MsgIcon::Exclamation,
                              ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
        QVERIFY(!ysgcForm->isVisible());
    });
    QCOMPARE(failing.log(), (QStringList{QStringLiteral("remove"), QStringLiteral("export"), QStringLiteral("remove")}));
    QCOMPARE(sums.size(), 3);
    QCOMPARE(sums.at(2), sums.at(0));
    // The failed run still raises one notice, and the members must open again afterwards.
    QCOMPARE(m_resets->count(), 1);
    verifyMembersOpen();
}

void TestMaintenanceWindows::compactionThatCannotWriteKeepsTheDatabaseOpen_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only folder") << true << QStringLiteral("压缩失败，数据库文件所在的文件夹是只读的！");
    QTest::newRow("full disk") << false << QStringLiteral("压缩失败，磁盘空间不足，请腾出空间后再试！");
}

// Refused before the connection is closed: every window goes on working.
void TestMaintenanceWindows::compactionThatCannotWriteKeepsTheDatabaseOpen()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    const QString data = m_program->path() + QStringLiteral("data");
    // Kept so that the folder can be given back its permissions at the end.
    const QFileDevice::Permissions folder = QFileInfo(data).permissions();
    const QByteArray before = checksum(m_program->databasePath());
    FailingOps ops;
    // Without the write permission no new file can be made in the folder, and compaction needs
    // one. The other row leaves the folder alone and has the file operations report 4096 free
    // bytes.
    if (readOnly)
        QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    else
        ops.freeBytes = 4096;
    QSignalSpy closing(conn(), &db::Connection::aboutToClose);
    launch(&TmainForm::N29Click, QStringLiteral("sjysForm"), [&](QDialog *w) {
        m_seam->expectMessage(message, ui::MsgIcon::Exclamation, ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    // Done ahead of the remaining checks, because a failed check leaves the function at once and
    // the folder would stay read-only. In the full-disk row this sets the permissions it already
    // has.
    QVERIFY(QFile::setPermissions(data, folder));
    QCOMPARE(closing.count(), 0);
    QCOMPARE(checksum(m_program->databasePath()), before);
    QVERIFY(!startup::ProgramEnded());
    verifyMembersOpen();
}

// The caller creates ops and picks the step. The hook set here refers to locals of this function,
// so it is good just for the steps that run within this call.
void TestMaintenanceWindows::endsOnAFolderTurnedReadOnly(void (TmainForm::*launcher)(), const QString &window,
                                                         FailingOps &ops, const QString &atStep,
                                                         const std::function<void(QDialog *)> &prepare)
{
    const QString data = m_program->path() + QStringLiteral("data");
    const QFileDevice::Permissions folder = QFileInfo(data).permissions();
    const QByteArray before = checksum(m_program->databasePath());
    ops.onStep = [&](const QString &step) {
        if (step == atStep)
            QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    launch(launcher, window, [&](QDialog *w) {
        // Runs before the closing message is scripted, so a message that prepare expects comes
        // ahead of it. The compaction test depends on this: its own failure is reported first,
        // then the end of the program.
        prepare(w);
        m_seam->expectMessage(QStringLiteral("数据库无法重新打开，本系统必须退出，请重新启动本系统！"),
                              ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        button(w, "BitBtn1")->click();
    });
    // Given back before the checks, so that a failed one does not leave a read-only folder behind.
    QVERIFY(QFile::setPermissions(data, folder));
    QVERIFY(startup::ProgramEnded());
    // The file in place is the one the program had.
    QCOMPARE(checksum(m_program->databasePath()), before);
}

// A folder that becomes read-only while the connection is closed: the
// database cannot be opened again, and the program says that it ends.
void TestMaintenanceWindows::folderTurnedReadOnlyDuringCompactionEndsTheProgram()
{
    // The second step is the export, so the step that fails is also the one at which the folder
    // turns read-only.
    FailingOps ops(2);
    endsOnAFolderTurnedReadOnly(&TmainForm::N29Click, QStringLiteral("sjysForm"), ops, QStringLiteral("export"),
                                [&](QDialog *) {
                                    m_seam->expectMessage(QStringLiteral("压缩失败，数据库文件所在的文件夹是只读的！"),
                                                          ui::MsgIcon::Exclamation, ui::MsgResult::Ok, kTitle);
                                });
}

// The compaction counts as done only when the home page shows the file.
void TestMaintenanceWindows::compactionThatTheHomePageCannotShowIsNoSuccess()
{
    // The trigger acts per deleted row, so the table needs a row for the home page's reset to fail
    // on.
    m_program->exec(QStringLiteral("insert into [临时房源匹配] ([客户编号]) values ('K0001')"));
    m_program->exec(QStringLiteral("create trigger [不许清空] before delete on [临时房源匹配]"
                                   " begin select raise(abort, '不许清空'); end"));
    launch(&TmainForm::N29Click, QStringLiteral("sjysForm"), [&](QDialog *w) {
        m_seam->expectErrorBox(QStringLiteral("不许清空"));
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
    });
    // The notice was raised and the compacted file is open, yet the error keeps the window up and
    // no success message is scripted.
    QCOMPARE(m_resets->count(), 1);
    QVERIFY(conn()->isOpen());
}

// The structure of this file is complete; it is refused for its content, since nobody could log in
// after restoring it.
void TestMaintenanceWindows::restoreOfABackupWithoutOperators()
{
    const QString backup = changedBackup({QStringLiteral("delete from [操作人员]")});
    QVERIFY(!backup.isEmpty());
    restoreRefused(backup, {QStringLiteral("所选备份文件中没有任何操作人员，恢复后将无人能登录本系统，不能用它恢复！")});
    QCOMPARE(m_resets->count(), 1);
    QVERIFY(count(QStringLiteral("操作人员")) > 0);
}

void TestMaintenanceWindows::folderTurnedReadOnlyDuringRestoreEndsTheProgram()
{
    const QString backup = changedBackup({QStringLiteral("update [用户信息] set [公司名称]='备份的名称'")});
    QVERIFY(!backup.isEmpty());
    // No step number is given, so the trouble comes from the permissions that change at the first
    // rename.
    FailingOps ops;
    endsOnAFolderTurnedReadOnly(&TmainForm::N28Click, QStringLiteral("restoreForm"), ops, QStringLiteral("rename"),
                                [&](QDialog *w) { edit1(w)->setText(QDir::toNativeSeparators(backup)); });
}

void TestMaintenanceWindows::verifyCleanupWindow(QDialog *w, const QHash<QString, qint64> &before)
{
    QStringList waitSeen;
    // The reset notice arrives while the cleanup is still working, which makes it the moment to
    // look at the wait window.
    const auto seen = connect(conn()->notices(), &db::ChangeNotices::reset, this, [&] {
        waitSeen << QString::number(ysgcForm->isVisible()) << ysgcForm->windowTitle() << ysgcForm->PanelText();
    });
    m_seam->expectMessage(QStringLiteral("数据清理完毕！"), ui::MsgIcon::Exclamation, ui::MsgResult::Ok, kTitle);
    button(w, "BitBtn1")->click();
    // The slot writes to a local variable, so it must be gone before this method returns. For that
    // reason no check that could return early stands between connecting and disconnecting.
    disconnect(seen);
    QVERIFY(!w->isVisible());
    // A single group of three values also means that one reset was announced.
    QCOMPARE(waitSeen, (QStringList{QStringLiteral("1"), QStringLiteral("清理数据"),
                                    QStringLiteral("正在清理，请稍候......")}));
    QVERIFY(!ysgcForm->isVisible());
    for (auto it = before.begin(); it != before.end(); ++it) {
        // The home page's reset empties the match table as well.
        const bool emptied = kCleaned.contains(it.key()) || it.key() == QStringLiteral("临时房源匹配");
        // For example, a count of 1 in 签约信息 must become 0, while the operators must keep the
        // number they had.
        QVERIFY2(count(it.key()) == (emptied ? 0 : it.value()), qPrintable(it.key()));
    }
}

void TestMaintenanceWindows::cleanupEmptiesExactlyTheSixTables()
{
    // A row in every table (the operators and rights have theirs).
    for (const QString &t : tables()) {
        // Tables that do not accept a row of defaults raise an error, which is ignored at this
        // point. The next loop requires a row in every table, so a table that stayed empty still
        // fails the test there.
        try {
            m_program->exec(QStringLiteral("insert into [%1] default values").arg(t));
        } catch (const db::Error &) {
        }
    }
    QHash<QString, qint64> before;
    for (const QString &t : tables()) {
        before[t] = count(t);
        QVERIFY2(before[t] > 0, qPrintable(t));
    }
    launch(&TmainForm::N30Click, QStringLiteral("sjqlForm"), [&](QDialog *w) { verifyCleanupWindow(w, before); });
    QCOMPARE(m_resets->count(), 1);
    // A second run finds the six tables empty and succeeds.
    launch(&TmainForm::N30Click, QStringLiteral("sjqlForm"), [&](QDialog *w) { verifyCleanupWindow(w, before); });
    QCOMPARE(m_resets->count(), 2);
    verifyMembersOpen();
}

// Each of the six tables gets a row first, so the deletes that succeed before the failing one have
// something that must come back, and the trigger has a row to fire on.
void TestMaintenanceWindows::failedCleanupDeletesNothing()
{
    for (const QString &t : kCleaned)
        m_program->exec(QStringLiteral("insert into [%1] default values").arg(t));
    // The last of the six deletes fails.
    m_program->exec(QStringLiteral("create trigger [不可删除] before delete on [签约信息] "
                                   "begin select raise(abort, '签约信息不可删除'); end"));
    QHash<QString, qint64> before;
    for (const QString &t : kCleaned)
        before[t] = count(t);
    launch(&TmainForm::N30Click, QStringLiteral("sjqlForm"), [&](QDialog *w) {
        m_seam->expectErrorBox(QStringLiteral("签约信息不可删除"));
        button(w, "BitBtn1")->click();
        QVERIFY(w->isVisible());
        QVERIFY(!ysgcForm->isVisible());
    });
    for (const QString &t : kCleaned)
        QCOMPARE(count(t), before[t]);
    // The reset is not announced for a cleanup that was undone.
    QCOMPARE(m_resets->count(), 0);
    // A depth of 0 shows that the transaction was ended and not left open, where later saves would
    // become part of it.
    QCOMPARE(conn()->transactionDepth(), 0);
    verifyMembersOpen();
}

// The class with Q_OBJECT is defined in this source file, so the output of moc is included at the
// end, where the class is already known.
QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
