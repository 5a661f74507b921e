// Exit from the main window and the automatic backup.
#include "app/autobackup.h"
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "db/clock.h"

#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QtTest>

namespace {
const QString kQuestion = QStringLiteral("您确定退出本系统吗？");

// A file that cannot be opened gives an empty array, the same as an empty file, so the tests
// compare the folder listing before they compare a backup's contents.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each test starts with a logged-in program and a fixed date. It queues the answer to the exit
// question first, leaves the main window, and then checks through the seam that the question came
// as scripted.
class TestExit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cancelKeepsTheProgram_data();
    void cancelKeepsTheProgram();
    void okBacksUpAndEnds_data();
    void okBacksUpAndEnds();
    void twoExitsOnOneDayLeaveOneBackup();
    void backupFolderFromTheSettings();

private:
    void exitBy(int path);  // 0 退出系统, 1 the close box
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
};

void TestExit::init()
{
    // The date has to be fixed before an exit, because it becomes part of the backup's name: 31
    // March 2024 gives brenit240331.wkb.
    db::Clock::setNow(QDateTime(QDate(2024, 3, 31), QTime(17, 30)));
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
}

void TestExit::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
    db::Clock::setNow(QDateTime());
}

// Any value but 0 takes the close box, so one test body covers both ways out.
void TestExit::exitBy(int path)
{
    if (path == 0)
        mainForm->SpeedButton31->click();
    else
        mainForm->close();
}

void TestExit::cancelKeepsTheProgram_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("退出系统") << 0;
    QTest::newRow("close box") << 1;
}

void TestExit::cancelKeepsTheProgram()
{
    QFETCH(int, path);
    m_seam->expectMessage(kQuestion, ui::MsgIcon::Question, ui::MsgResult::Cancel, QStringLiteral("提示信息"));
    exitBy(path);
    VERIFY_SEAM(*m_seam);
    // The seam is new for each data row, so message 0 is the question just answered.
    QCOMPARE(m_seam->messages()[0].buttons, ui::MsgButtons::OkCancel);
    QVERIFY(mainForm->isVisible());
    QVERIFY(tolvanerDMForm->mainADOC->isOpen());
    QVERIFY(!startup::ProgramEnded());
    // A cancelled exit must not even create the folder, which would show a backup begun before the
    // answer.
    QVERIFY(!QDir(m_program->backupFolder()).exists());
    // The program still works.
    QCOMPARE(tolvanerDMForm->mainADOC->scalar(QStringLiteral("select count(*) from [操作人员]")).toInt(), 1);
}

void TestExit::okBacksUpAndEnds_data()
{
    cancelKeepsTheProgram_data();
}

void TestExit::okBacksUpAndEnds()
{
    QFETCH(int, path);
    m_seam->expectMessage(kQuestion, ui::MsgIcon::Question, ui::MsgResult::Ok);
    exitBy(path);
    VERIFY_SEAM(*m_seam);  // asked once
    QVERIFY(startup::ProgramEnded());
    QVERIFY(!tolvanerDMForm->mainADOC->isOpen());
    QVERIFY(!mainForm->isVisible());
    const QString backup = m_program->backupFolder() + QStringLiteral("/brenit240331.wkb");
    // The whole listing is compared, so an extra file beside the backup fails too.
    QCOMPARE(QDir(m_program->backupFolder()).entryList(QDir::Files), QStringList{"brenit240331.wkb"});
    QCOMPARE(readFile(backup), readFile(m_program->databasePath()));
    // A later close of the window asks nothing more.
    mainForm->close();
    VERIFY_SEAM(*m_seam);
}

void TestExit::twoExitsOnOneDayLeaveOneBackup()
{
    m_seam->expectMessage(kQuestion, ui::MsgIcon::Question, ui::MsgResult::Ok);
    mainForm->SpeedButton31->click();
    // These bytes are kept before the second run changes the same database file.
    const QByteArray first = readFile(m_program->databasePath());
    m_program->stop();

    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
    // The new operator makes the database differ from the first run, so the surviving backup can
    // be told from the one it replaced.
    m_program->addOperator(QStringLiteral("张三"), QStringLiteral("x"));
    m_seam->expectMessage(kQuestion, ui::MsgIcon::Question, ui::MsgResult::Ok);
    mainForm->close();
    VERIFY_SEAM(*m_seam);
    const QByteArray second = readFile(m_program->databasePath());
    QVERIFY(first != second);
    QCOMPARE(QDir(m_program->backupFolder()).entryList(QDir::Files), QStringList{"brenit240331.wkb"});
    QCOMPARE(readFile(m_program->backupFolder() + QStringLiteral("/brenit240331.wkb")), second);
}

void TestExit::backupFolderFromTheSettings()
{
    const QString elsewhere = m_program->path() + QStringLiteral("elsewhere/qv");
    // The folder is set while the program is already running, so the exit has to use the current
    // setting and not one remembered from the start.
    m_program->writeIni(QStringLiteral("backup"), QStringLiteral("Folder"), elsewhere);
    m_seam->expectMessage(kQuestion, ui::MsgIcon::Question, ui::MsgResult::Ok);
    mainForm->SpeedButton31->click();
    VERIFY_SEAM(*m_seam);
    QVERIFY(QFile::exists(elsewhere + QStringLiteral("/brenit240331.wkb")));
    // The configured folder replaces the default one; a copy in both places would fail.
    QVERIFY(!QDir(m_program->backupFolder()).exists());
}

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
