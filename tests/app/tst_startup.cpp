// Start-up: the window set, the connection, the INI's input method, the
// check of every page told before the main window.
#include "app/autobackup.h"
#include "app/login.h"
#include "app/main.h"
#include "app/registry.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "listings/fygl.h"
#include "common/programfolder.h"
#include "common/testdb.h"
#include "db/connection.h"
#include "common/scriptedseam.h"
#include "db/clock.h"
#include "ui/form.h"
#include "ui/inifile.h"
#include "ui/inputmethod.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A file that cannot be opened yields a marker instead of an empty array, so a missing file
// differs from an empty one, while two readings of a missing file compare equal.
QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden files and folders are included and the order is fixed by name, so comparing with an exact
// list also reveals leftovers.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A seam that also notes, for every message, whether the main window was
// already shown.
class WatchingSeam : public ScriptedSeam {
public:
    // One entry per message, in order of arrival. It is noted before the scripted answer is given,
    // and a main window that does not exist yet counts as not shown.
    QList<bool> mainShown;
    ui::MsgResult message(QWidget *parent, const QString &text, const QString &title, ui::MsgIcon icon,
                          ui::MsgButtons buttons) override
    {
        mainShown << (mainForm && mainForm->isVisible());
        return ScriptedSeam::message(parent, text, title, icon, buttons);
    }
};

} // namespace

// The tests build their own seam and ProgramFolder as locals, the seam first. Locals are destroyed
// in reverse, so the seam is still there while the program shuts down, even when a failed check
// leaves the test early.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowsCreatedOnceAtFirstUse();
    void applicationTitleLeavesCaptionsAlone();
    void onlyTheSplashIsShown();
    void databaseThatCannotBeOpened_data();
    void databaseThatCannotBeOpened();
    void iniNamedAfterTheProgramFile();
    void missingKeyGivesTheEmptyName();
    void emptyOperatorTable();
    void damageStartUpDoesNotReadIsToldAtTheLogin_data();
    void damageStartUpDoesNotReadIsToldAtTheLogin();
    void runEndsWhenTheLoginWindowCloses();
};

// The table gives class, instance name and caption in the order that Windows() must report. The
// first two rows are the windows made at start-up; the others must come into being only when asked
// for.
void TestStartup::windowsCreatedOnceAtFirstUse()
{
    struct W {
        const char *cls, *instance, *caption;
    };
    const W table[] = {
        {"TLoginForm", "LoginForm", "欢迎使用Quorvel房产中介管理系统"},
        {"TmainForm", "mainForm", "Quorvel房产中介管理系统"},
        {"TfyglForm", "fyglForm", "房源管理"}, {"TcjglForm", "cjglForm", "成交管理"},
        {"TfygjForm", "fygjForm", "房源跟进"}, {"TmdztForm", "mdztForm", "门店招贴单"},
        {"TkhglForm", "khglForm", "客户管理"}, {"TqycxForm", "qycxForm", "签约查询"},
        {"TkhgjForm", "khgjForm", "客户跟进"}, {"TldjlForm", "ldjlForm", "来电记录"},
        {"TfycxForm", "fycxForm", "房源查询"}, {"TkycxForm", "kycxForm", "客源查询"},
        {"TtxglForm", "txglForm", "提醒管理"}, {"TtcmxForm", "tcmxForm", "提成明细"},
        {"TtchzForm", "tchzForm", "提成汇总"}, {"TzhtjForm", "zhtjForm", "综合统计"},
        {"TcsszForm", "csszForm", "参数设置"}, {"TgsxxForm", "gsxxForm", "公司信息"},
        {"ThtybForm", "htybForm", "合同样本设置"}, {"TygglForm", "ygglForm", "员工管理"},
        {"TfyxxForm", "fyxxForm", "房源信息"}, {"TzsfcxForm", "zsfcxForm", "租售房查询"},
        {"TqyxxForm", "qyxxForm", "签约信息"}, {"TkhxxForm", "khxxForm", "客户信息"},
        {"TcsszsForm", "csszsForm", "参数设置"}, {"TygxxForm", "ygxxForm", "员工信息"},
        {"TDovrPreview", "DovrPreview", "打印预览"}, {"TygxxreportForm", "ygxxreportForm", "员工信息"},
        {"TbmglForm", "bmglForm", "部门管理"}, {"TbmxxForm", "bmxxForm", "部门信息"},
        {"ThtxxForm", "htxxForm", "合同信息"}, {"TxzgwForm", "xzgwForm", "置业顾问"},
        {"TxzssForm", "xzssForm", "配套设施"}, {"TphotoForm", "photoForm", "房产图片"},
        {"TfyxxreportForm", "fyxxreportForm", "房源信息表"}, {"TkhbmxxForm", "khbmxxForm", "客户保密信息"},
        {"TkhcxForm", "khcxForm", "客户查询"}, {"TkhxxreportForm", "khxxreportForm", "客户信息表"},
        {"TfygjxxForm", "fygjxxForm", "跟进信息"}, {"TfygjreportForm", "fygjreportForm", "跟进记录"},
        {"TxzkhForm", "xzkhForm", "客户信息"}, {"TfcxxForm", "fcxxForm", "分成信息"},
        {"TxzhtwbForm", "xzhtwbForm", "选择合同文本"}, {"TcjxxreportForm", "cjxxreportForm", "成交信息"},
        {"TmdztreportForm", "mdztreportForm", "门店招贴单"}, {"TldtxForm", "ldtxForm", "来电提醒"},
        {"TldjlreportForm", "ldjlreportForm", "来电记录"}, {"TtxxxForm", "txxxForm", "提醒信息"},
        {"TtxglreportForm", "txglreportForm", "提醒信息"}, {"TtcmxreportForm", "tcmxreportForm", "提成明细"},
        {"TtchzreportForm", "tchzreportForm", "提成汇总"}, {"TgjcxForm", "gjcxForm", "跟进查询"},
        {"TczszForm", "czszForm", "操作人员权限设置"}, {"TsjysForm", "sjysForm", "数据压缩"},
        {"TsjqlForm", "sjqlForm", "数据清理"}, {"TysgcForm", "ysgcForm", "压缩数据"},
        {"TrestoreForm", "restoreForm", "数据恢复"}, {"TbackupForm", "backupForm", "数据备份"},
        {"TselctdirectoryForm", "selctdirectoryForm", "硬盘备份路径选择"},
        {"TgzrysingleForm", "gzrysingleForm", "操作人员"}, {"TxtjsForm", "xtjsForm", "软件简介"},
        {"TbqxxForm", "bqxxForm", "版权信息"}, {"TchangemmForm", "changemmForm", "更改密码"},
        {"TreloginForm", "reloginForm", "换班登录"}, {"TsrfForm", "srfForm", "设置输入法"},
    };
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // Before the login window is shown only it and the main window exist.
    QCOMPARE(int(startup::Windows().size()), 2);
    // The loops below use 65 as a literal, so both the table and the registry are checked against
    // it first. A new window needs a row here and the number raised throughout.
    QCOMPARE(int(std::size(table)), 65);
    QCOMPARE(int(registry::windows().size()), 65);
    // Starts at 2 to skip the login and main windows. existing() is used because it only looks;
    // instanceNow() would create the very window whose absence is being checked.
    for (int i = 2; i < 65; ++i)
        QVERIFY2(!registry::find(QString::fromLatin1(table[i].instance))->existing(), table[i].instance);
    // Every other window is created at its first use, once.
    for (int i = 0; i < 65; ++i) {
        const registry::Window *entry = registry::find(QString::fromLatin1(table[i].instance));
        QVERIFY2(entry, table[i].instance);
        ui::Form *form = entry->instanceNow();
        QVERIFY2(form, table[i].instance);
        // A second request must return the same object, not another one.
        QCOMPARE(entry->instanceNow(), form);
        QCOMPARE(entry->existing(), form);
        // Opening one window must not create others. The count stays 2 for i = 0 and 1, is 3 for i
        // = 2, and reaches 65 for i = 64.
        QCOMPARE(int(startup::Windows().size()), std::max(2, i + 1));
    }
    const auto windows = startup::Windows();
    for (int i = 0; i < 65; ++i) {
        QCOMPARE(windows[i].first, QString::fromLatin1(table[i].instance));
        // className() gives the nearest class that has Q_OBJECT, so a window class without the
        // macro would show its base class's name here.
        QCOMPARE(QString::fromLatin1(windows[i].second->metaObject()->className()),
                 QString::fromLatin1(table[i].cls));
        QCOMPARE(windows[i].second->objectName(), QString::fromLatin1(table[i].instance));
        // Captions are Chinese and need fromUtf8; the class and instance names are plain ASCII,
        // for which fromLatin1 is enough.
        QCOMPARE(windows[i].second->windowTitle(), QString::fromUtf8(table[i].caption));
    }
    QCOMPARE(windows[0].second, static_cast<ui::Form *>(LoginForm));
    QCOMPARE(windows[1].second, static_cast<ui::Form *>(mainForm));
    // A window used through its global instance is the one created.
    QCOMPARE(static_cast<ui::Form *>(fyglForm), windows[2].second);
    QVERIFY(tolvanerDMForm->mainADOC->isOpen());
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quorvel房产中介管理系统"));
    // The login list holds the operators; the first is the current one.
    auto *list = control<QComboBox>(LoginForm, "ComboBox1");
    // No operators were added, so the list holds just the one that the folder's database starts
    // with.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QStringLiteral("超级用户"));
    QCOMPARE(CurrentOperator, QStringLiteral("超级用户"));
    VERIFY_SEAM(seam);

    // Stopping must clear the global pointers as well as the window list, because the next start
    // in the same process tests and fills them again.
    program.stop();
    QVERIFY(startup::Windows().isEmpty());
    QVERIFY(!LoginForm);
    QVERIFY(!tolvanerDMForm);
}

void TestStartup::applicationTitleLeavesCaptionsAlone()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    const QString title = QStringLiteral("Quorvel房产中介管理系统");
    QCOMPARE(QCoreApplication::applicationName(), title);
    // An explicitly set display name is appended by the desktop to every
    // window's caption ("房源管理 - ..."); it must follow the name instead.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString shown = QGuiApplication::applicationDisplayName();
    // The name is restored before the comparison, because a failing QCOMPARE leaves the function
    // at once and "probe" would carry over into later tests.
    QCoreApplication::setApplicationName(title);
    QCOMPARE(shown, QStringLiteral("probe"));
    VERIFY_SEAM(seam);
}

void TestStartup::onlyTheSplashIsShown()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    QVERIFY(splashForm);
    QVERIFY(splashForm->isVisible());
    QCOMPARE(splashForm->size(), QSize(500, 228));
    // The splash is visible while everything in Windows() must be hidden, so the splash cannot
    // itself be part of that list.
    for (const auto &w : startup::Windows())
        QVERIFY2(!w.second->isVisible(), qPrintable(w.first));
    VERIFY_SEAM(seam);
}

void TestStartup::databaseThatCannotBeOpened_data()
{
    // The number selects how the test prepares the file. From 3 upwards the error text is checked
    // as well; for 0 to 2 it only has to be non-empty.
    QTest::addColumn<int>("fault");
    QTest::newRow("missing file") << 0;
    QTest::newRow("wrong password setting") << 1;
    QTest::newRow("not a database") << 2;
    QTest::newRow("a page of the listings zeroed") << 3;
    QTest::newRow("cut one page short") << 4;
    QTest::newRow("a column missing") << 5;
    QTest::newRow("an overflow page of the newest listing's memo") << 6;
}

// Each fault is prepared before the first start(). Then start() must return false with one
// message, leave no window or data module behind, and not change the database file by a single
// byte.
void TestStartup::databaseThatCannotBeOpened()
{
    QFETCH(int, fault);
    ScriptedSeam seam;
    ProgramFolder program;
    if (fault == 0) {
        QFile::remove(program.databasePath());
    } else if (fault == 1) {
        // Only the setting is wrong; the database file itself stays intact.
        program.writeIni(QStringLiteral("database"), QStringLiteral("Password"), QStringLiteral("zz99wrong000"));
    } else if (fault == 2) {
        QFile f(program.databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is no database at all, only text");
    } else if (fault == 6) {
        testdb::damageMemoOverflow(program.databasePath(), QStringLiteral("FC209912310001"));
    } else {
        // The home page reads the listing list through its key's index at
        // start-up.
        qint64 page = 0;
        {
            // The inner scope closes the connection before the file is changed as raw bytes below,
            // so SQLite neither holds it open nor writes to it afterwards.
            db::Connection c;
            c.open(program.databasePath(), QString::fromLatin1(testdb::kKey));
            // SQLite gives this name to the index it creates by itself for a table's first key or
            // unique constraint. rootpage is the number of the index's top page.
            page = c.scalar(QStringLiteral("select rootpage from sqlite_master"
                                           " where name='sqlite_autoindex_房源信息_1'")).toInt();
            // Page 1 holds the schema, and 0 would mean that no such index was found, so only a
            // higher number can be a page to damage.
            QVERIFY(page > 1);
            if (fault == 5) {
                // The copy takes over one column, so after the rename the table has its old name
                // but lacks 登记日期, the field named in the expected message.
                c.exec(QStringLiteral("create table [x] as select [房源编号] from [房源信息]"));
                c.exec(QStringLiteral("drop table [房源信息]"));
                c.exec(QStringLiteral("alter table [x] rename to [房源信息]"));
            }
        }
        QFile f(program.databasePath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (fault == 3) {
            // Pages are counted from 1 and are 1024 bytes long here: page 5, for instance, begins
            // at byte 4096.
            QVERIFY(f.seek((page - 1) * 1024));
            QCOMPARE(f.write(QByteArray(1024, '\0')), 1024);
        } else if (fault == 4) {
            QVERIFY(f.resize(f.size() - 1024));
        }
    }
    // Removed before the snapshot, so start() meets no lock file from the preparation. If there is
    // none, remove() just returns false.
    QFile::remove(program.databasePath() + QStringLiteral(".lock"));
    // Taken after the damage is done, so it is the damaged file that must stay unchanged. With the
    // file missing, both readings give the same marker.
    const QByteArray before = fileContent(program.databasePath());
    QVERIFY(!program.start());
    // The error went to the default error box: error icon, application title.
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].icon, ui::MsgIcon::Error);
    QCOMPARE(seam.messages()[0].title, QStringLiteral("Quorvel房产中介管理系统"));
    QVERIFY(!seam.messages()[0].text.isEmpty());
    if (fault >= 3)
        QVERIFY2(seam.messages()[0].text.contains(fault == 5 ? QStringLiteral("数据表[房源信息]缺少字段[登记日期]")
                                                             : QStringLiteral("文件已损坏")),
                 qPrintable(seam.messages()[0].text));
    seam.reset();
    QVERIFY(startup::Windows().isEmpty());
    QVERIFY(!LoginForm);
    QVERIFY(!splashForm);
    QVERIFY(!tolvanerDMForm);
    if (fault == 0)
        QVERIFY(!QFile::exists(program.databasePath()));  // never created
    QCOMPARE(fileContent(program.databasePath()), before);
}

// Two INI files hold different names, so the value that arrives shows which file was read: the one
// matching the program's file name, or the default one after the second start.
void TestStartup::iniNamedAfterTheProgramFile()
{
    ScriptedSeam seam;
    ProgramFolder program;
    program.writeIni(QStringLiteral("tolvaner"), QStringLiteral("Input"), QStringLiteral("旧名称"));
    ui::IniFile(program.path() + QStringLiteral("renamed.INI"))
        .writeString(QStringLiteral("tolvaner"), QStringLiteral("Input"), QStringLiteral("  不存在的输入法 "));

    QVERIFY(program.start(QStringLiteral("renamed")));
    // The blanks around the name survive reading, unlike in the input-method dialog, which trims a
    // name before writing it.
    QCOMPARE(InputMethodName, QStringLiteral("  不存在的输入法 "));
    // Every box of the list that exists got the name unchanged, also on the
    // windows created after start-up.
    int found = 0;
    for (const auto &[window, boxes] : InputMethodBoxes()) {
        // instanceNow() creates the window if necessary, so this loop also covers windows opened
        // long after the INI was read.
        QWidget *w = registry::find(window)->instanceNow();
        QVERIFY2(w, qPrintable(window));
        for (const QString &box : boxes) {
            // A listed box may be absent from its window; such names are skipped and not counted
            // in found.
            if (QWidget *b = w->findChild<QWidget *>(box)) {
                QCOMPARE(ui::inputMethodName(b), QStringLiteral("  不存在的输入法 "));
                ++found;
            }
        }
    }
    QVERIFY(found >= 1);  // the home page's quick search at least
    int listed = 0;
    for (const auto &entry : InputMethodBoxes())
        listed += int(entry.second.size());
    // Counts every listed name, including those without a control, so found may be lower than 76.
    QCOMPARE(listed, 76);
    program.stop();
    QVERIFY(program.start());
    // The default INI still has its own name, so the run as "renamed" did not write to it.
    QCOMPARE(InputMethodName, QStringLiteral("旧名称"));
    VERIFY_SEAM(seam);
}

void TestStartup::missingKeyGivesTheEmptyName()
{
    ScriptedSeam seam;
    ProgramFolder program;
    // No INI was written for this program name, so the key is missing and the name must come out
    // empty, without any message.
    QVERIFY(program.start(QStringLiteral("other.exe")));
    QCOMPARE(InputMethodName, QString());
    VERIFY_SEAM(seam);
}

void TestStartup::emptyOperatorTable()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // Deleting needs a running program; the restart then makes the login window fill its list from
    // the empty table.
    program.exec(QStringLiteral("delete from [操作人员]"));
    program.stop();
    QVERIFY(program.start());
    auto *list = control<QComboBox>(LoginForm, "ComboBox1");
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->currentIndex(), -1);
    seam.expectMessage(QStringLiteral("查无此人！"), ui::MsgIcon::Error, ui::MsgResult::Ok,
                       QStringLiteral("提示信息"));
    // With nobody to choose, the login must be refused with a message and return false. The
    // message is registered first because it appears during this call.
    QVERIFY(!program.login(QString(), QString()));
    VERIFY_SEAM(seam);
}

void TestStartup::damageStartUpDoesNotReadIsToldAtTheLogin_data()
{
    // The value is a table or index whose root page gets damaged. The last row names none and
    // takes the separate path for a memo's overflow page.
    QTest::addColumn<QString>("page");
    QTest::newRow("a leaf of the commission shares") << QStringLiteral("签约提成");
    QTest::newRow("a leaf of the follow-ups") << QStringLiteral("房源跟进");
    QTest::newRow("the index of the listings' state") << QStringLiteral("ix_房源信息_当前状态");
    QTest::newRow("an overflow page of an older listing's memo") << QString();
}

// Start-up reads none of these pages; the check of every page beside the
// login window finds the damage, the clerk is told before the main window
// opens, the day's sound backup survives the exit, and 数据恢复 puts a sound
// file back.
void TestStartup::damageStartUpDoesNotReadIsToldAtTheLogin()
{
    QFETCH(QString, page);
    // The fixed day makes the exit's backup use the same file name as dayBackup, so the test
    // really covers the case where a backup of that day already exists.
    db::Clock::setNow(QDateTime(QDate(2024, 3, 31), QTime(17, 30)));
    WatchingSeam seam;
    ProgramFolder program;
    // QFile::copy does not create folders, so the backup folder must exist before the copy below.
    QVERIFY(QDir().mkpath(program.backupFolder()));
    const QString dayBackup = program.backupFolder() + u'/' + AutoBackupFileName(QDate(2024, 3, 31));
    if (page.isEmpty()) {
        // The home page shows the newest listing and lists the older ones
        // without their memo.
        {
            QVERIFY(program.start());
            // Dated 2099-12-31, this listing becomes the newest, which leaves FC202001010001 as an
            // older one whose memo start-up does not read.
            program.exec(QStringLiteral("insert into [房源信息] ([房源编号],[登记日期],[当前状态])"
                                        " values ('FC209912310001','2099-12-31','正常状态')"));
            program.stop();
        }
        testdb::damageMemoOverflow(program.databasePath(), QStringLiteral("FC202001010001"));
        // Only a marker that the damage has been done; it makes the test skip damageRootPage,
        // which needs a real table or index name.
        page = QStringLiteral("overflow");
    }
    QVERIFY(QFile::copy(program.databasePath(), dayBackup));
    const QByteArray sound = fileContent(dayBackup);
    if (page != QLatin1String("overflow"))
        testdb::damageRootPage(program.databasePath(), page);

    QVERIFY(program.start());
    // Checked before the message is registered, so a message that came during start() could not
    // pass for the one due at the login.
    VERIFY_SEAM(seam);
    seam.expectMessage(QStringLiteral("数据库文件已损坏，请用备份恢复。"), ui::MsgIcon::Error, ui::MsgResult::Ok,
                       QStringLiteral("提示信息"));
    // The damage is reported but does not block the login, which must still succeed.
    QVERIFY(program.login());
    VERIFY_SEAM(seam);
    // Exactly one message, and the main window was not yet visible. This has to be checked before
    // the exit, whose question adds another entry.
    QCOMPARE(seam.mainShown, QList<bool>{false});

    // The exit's backup of the damaged file leaves the day's sound one.
    seam.expectMessage(QStringLiteral("您确定退出本系统吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
    mainForm->SpeedButton31->click();
    VERIFY_SEAM(seam);
    // The folder must hold the day's file and nothing else, so the exit leaves no second or
    // half-written backup beside it.
    QCOMPARE(entries(program.backupFolder()), QStringList{AutoBackupFileName(QDate(2024, 3, 31))});
    QCOMPARE(fileContent(dayBackup), sound);
    program.stop();
    // The clock is set through a static call and outlives this test, so the fixed day must not
    // stay in force for the next one.
    db::Clock::setNow(QDateTime());
}

// Run() blocks in its event loop, so the test has to act from a timer that fires inside that loop.
void TestStartup::runEndsWhenTheLoginWindowCloses()
{
    ScriptedSeam seam;
    ProgramFolder program;  // not started: Run does it all
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!LoginForm || !LoginForm->isVisible())
            return;  // still starting
        // Stopped before the window is closed, so that the handler acts only once.
        poll.stop();
        // Only recorded here and checked after Run() returns, since a failing QVERIFY inside this
        // lambda would leave just the lambda and the login window would stay open.
        shown = splashForm && splashForm->isVisible();
        LoginForm->close();
    });
    poll.start();
    QCOMPARE(startup::Run(program.path(), program.executablePath()), 0);
    QVERIFY(shown);
    QVERIFY(startup::ProgramEnded());
    QVERIFY(!LoginForm);
    QVERIFY(!tolvanerDMForm);
    QVERIFY(startup::Windows().isEmpty());
    VERIFY_SEAM(seam);

    // A database that cannot be opened ends the program before the loop.
    QFile::remove(program.databasePath());
    // The timer is already stopped, so nothing would close a login window now: Run() must return 1
    // by itself, after one message.
    QCOMPARE(startup::Run(program.path(), program.executablePath()), 1);
    QCOMPARE(seam.messages().size(), 1);
    seam.reset();
}

// Provides main() with a QApplication, which the windows need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
