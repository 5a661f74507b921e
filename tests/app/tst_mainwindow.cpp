// The main window's frame: navigation, menus, toolbar, status bar and the
// launchers.
#include "admin/bqxx.h"
#include "admin/xtjs.h"
#include "app/changemm.h"
#include "app/login.h"
#include "app/main.h"
#include "app/registry.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "listings/homepage.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "common/widescreen.h"
#include "ui/dbgrid.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Fires a control as its user would. The cast picks the branch: a QAction is triggered, a button
// is clicked, and null or any other object is passed over without a word, so callers that look a
// control up by name check the result first.
void trigger(QObject *source)
{
    if (auto *a = qobject_cast<QAction *>(source))
        a->trigger();
    else if (auto *b = qobject_cast<QAbstractButton *>(source))
        b->click();
}

// Dereferences its argument, so it must not be null; superUserReachesEveryWindow uses the name to
// say which control failed inside its loop.
QString sourceName(QObject *source)
{
    return source->objectName();
}

// The data module's datasets that are open.
QStringList openDatasets()
{
    QStringList out;
    // The search is recursive, so datasets nested below the module's direct children count too. An
    // open dataset without an object name would appear as an empty string.
    for (const db::Dataset *ds : tolvanerDMForm->findChildren<db::Dataset *>())
        if (ds->active())
            out << ds->objectName();
    // Sorted so that two snapshots can be compared as plain lists, whatever order findChildren
    // returns.
    out.sort();
    return out;
}

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each row
// starts a new program with a new seam. The forms are reached through globals such as mainForm and
// are usable once the program has started.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsOnTheHomePage();
    void navigationPictures();
    void navigationBands_data();
    void navigationBands();
    void menuBarInOrder();
    void toolbarAndNavigationButtons();
    void statusBarPanels();
    void launcherNeedsExactlyItsRight_data();
    void launcherNeedsExactlyItsRight();
    void openLaunchersWorkWithoutRights();
    void superUserReachesEveryWindow();
    void helpPage();
    void ctrlTabKeepsThePage();
    void opensMaximisedOverTheWorkArea();
    void agencyFollowsTheCompanyNotice();
    void aboutAndIntroductionBoxes();

private:
    // Adds an operator, grants it nothing and logs it in. It needs the program that init() has
    // started.
    void loginWithoutRights();
    // A menu item or button of the main window by its designer name.
    QObject *mainControl(const QString &name) { return mainForm->findChild<QObject *>(name); }
    // Both objects are created in init() and deleted in cleanup(); outside a running test they are
    // null.
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
};

void TestMainWindow::init()
{
    // The seam is made before the program and deleted after it, so it exists during the whole of
    // the program's start and teardown.
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    // If the start fails, QtTest marks the row failed and does not run the test function, so the
    // tests can take the forms for granted.
    QVERIFY(m_program->start());
}

void TestMainWindow::cleanup()
{
    // Reverse order of init(): the program goes while the seam is still there. Deleting a null
    // pointer does nothing, so a partly finished init() is no problem here.
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
}

void TestMainWindow::loginWithoutRights()
{
    // The operator is added first, then LoginForm->FormCreate() runs, then the login is tried. A
    // failing QVERIFY returns from this helper but not from the calling test, which goes on
    // although it is already marked as failed.
    m_program->addOperator(QStringLiteral("张三"), QStringLiteral("z3"));
    LoginForm->FormCreate();
    QVERIFY(m_program->login(QStringLiteral("张三"), QStringLiteral("z3")));
}

void TestMainWindow::startsOnTheHomePage()
{
    // Nobody is logged in at this point, which is why the title checked below is the bare program
    // name; agencyFollowsTheCompanyNotice shows the longer title after a login.
    QCOMPARE(mainForm->PageControl2->currentIndex(), 0);
    QCOMPARE(mainForm->PageControl2->count(), 5);
    // With the tab bar hidden, the pages are chosen on the picture Image5. That label shows one of
    // the five state pictures Image11 to Image15, and for page 0 it must be Image11.
    QVERIFY(!mainForm->PageControl2->tabBar()->isVisible());
    QCOMPARE(mainForm->Image5->pixmap().toImage(), mainForm->Image11->pixmap().toImage());
    QCOMPARE(mainForm->windowTitle(), QStringLiteral("Quorvel房产中介管理系统"));
    QCOMPARE(mainForm->homePage->parentWidget(), mainForm->TabSheet4);
}

void TestMainWindow::navigationPictures()
{
    // The array index is the page index: states[i] is the picture shown while page i is selected.
    QLabel *states[5] = {mainForm->Image11, mainForm->Image12, mainForm->Image13, mainForm->Image14,
                         mainForm->Image15};
    for (int i = 0; i < 5; ++i) {
        const QImage img = states[i]->pixmap().toImage();
        // The state pictures have the same size as Image5, so a pixel position in them is also a
        // mouse position on the label. The lowest band ends at y 414, inside the 442 rows.
        QCOMPARE(img.size(), QSize(186, 442));
        QVERIFY(states[i]->isHidden());
        // Comparing with the earlier pictures alone covers each pair once, ten pairs for five
        // pictures.
        for (int j = 0; j < i; ++j)
            QVERIFY(img != states[j]->pixmap().toImage());
        // The band of the selected page is drawn in another colour than the
        // others, inside the band's coordinates.
        const QColor inside = img.pixelColor(93, 55 + 80 * i);
        // x 93 is the middle of the 186 pixel width and y 55 + 80 * i lies four pixels below the
        // top edge of band i + 1. The modulo wraps the last one round: for i = 4 the selected band
        // is read at y 375 and the other at y 55, in band 1.
        const QColor other = img.pixelColor(93, 55 + 80 * ((i + 1) % 5));
        // The absolute difference lets either colour be the brighter one; more than 60 of 255
        // steps of red rules out mere shading.
        QVERIFY(qAbs(inside.red() - other.red()) > 60);
    }
    QCOMPARE(mainForm->Image5->size(), QSize(186, 442));
    QVERIFY(!mainForm->Image3->pixmap().isNull());
}

void TestMainWindow::navigationBands_data()
{
    // The rows describe five bands that span x 10 to 176. Band n covers y 51 + 80 * (n - 1) to 94
    // + 80 * (n - 1), all ends included, so band 3 runs from 211 to 254. Between two bands lie 36
    // rows that select nothing.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("page");  // -1: nothing happens
    QTest::newRow("band 1, left edge") << 10 << 60 << 0;
    QTest::newRow("band 1, right edge") << 176 << 60 << 0;
    // The rows come in pairs around an edge, the last pixel inside and the first one outside, so a
    // comparison that is off by one fails: x 9 misses where x 10 hits, and y 95 misses where y 94
    // hits.
    QTest::newRow("left of the bands") << 9 << 60 << -1;
    QTest::newRow("right of the bands") << 177 << 60 << -1;
    QTest::newRow("above band 1") << 90 << 50 << -1;
    QTest::newRow("band 1, top edge") << 90 << 51 << 0;
    QTest::newRow("band 1, bottom edge") << 90 << 94 << 0;
    QTest::newRow("below band 1") << 90 << 95 << -1;
    // Band 2 is probed at its top left and bottom right corner pixels, which checks both limits of
    // x and y at once.
    QTest::newRow("band 2, top") << 10 << 131 << 1;
    QTest::newRow("band 2, bottom") << 176 << 174 << 1;
    QTest::newRow("between 2 and 3") << 90 << 175 << -1;
    QTest::newRow("band 3, top") << 90 << 211 << 2;
    QTest::newRow("band 3, bottom") << 90 << 254 << 2;
    QTest::newRow("band 4, top") << 90 << 291 << 3;
    QTest::newRow("band 4, bottom") << 90 << 334 << 3;
    QTest::newRow("above band 5") << 90 << 370 << -1;
    QTest::newRow("band 5, top") << 90 << 371 << 4;
    QTest::newRow("band 5, bottom") << 90 << 414 << 4;
    QTest::newRow("below band 5") << 90 << 415 << -1;
    QTest::newRow("title") << 90 << 10 << -1;
}

void TestMainWindow::navigationBands()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, page);
    QLabel *states[5] = {mainForm->Image11, mainForm->Image12, mainForm->Image13, mainForm->Image14,
                         mainForm->Image15};
    // The right button must select a page just as the left one does.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Start from a page the press would not select.
        const int start = page == 4 ? 1 : 4;
        // The click lands 20 pixels below the top of the start band: y 391 for start 4 and y 151
        // for start 1. Both lie well inside their bands, so this setup does not depend on the
        // edges under test.
        QTest::mouseClick(mainForm->Image5, Qt::LeftButton, {}, QPoint(90, 51 + 80 * start + 20));
        QCOMPARE(mainForm->PageControl2->currentIndex(), start);
        QTest::mousePress(mainForm->Image5, button, {}, QPoint(x, y));
        QTest::mouseRelease(mainForm->Image5, button, {}, QPoint(x, y));
        // A press outside the bands has page -1. Start is 4 in that case and must still be
        // selected afterwards, together with its picture.
        const int expected = page < 0 ? start : page;
        QCOMPARE(mainForm->PageControl2->currentIndex(), expected);
        QCOMPARE(mainForm->Image5->pixmap().toImage(), states[expected]->pixmap().toImage());
        // The static mapping is checked with the same coordinates, so the arithmetic and the mouse
        // handling cannot drift apart.
        QCOMPARE(TmainForm::NavigationPage(x, y), page);
    }
    VERIFY_SEAM(*m_seam);
}

void TestMainWindow::menuBarInOrder()
{
    // Items are written as caption, colon, object name, in the order of the menu. The N numbers do
    // not follow that order: N20 stands before N19 and N25 before N22. Comparing whole lists also
    // catches an extra item or a separator.
    const QList<QPair<QString, QStringList>> expected = {
        {"房源管理", {"房源管理:N8", "成交管理:N9", "房源跟进:N10", "门店招贴:N11"}},
        {"客户管理", {"客户管理:N12", "签约查询:N13", "客户跟进:N14", "来电记录:N15"}},
        {"内部统计", {"房源查询:N16", "客源查询:N17", "提醒管理:N18", "综合统计:N20", "提成明细:N19", "提成汇总:N21"}},
        {"基本设置", {"公司信息:N23", "员工管理:N25", "参数设置:N22", "合同样本:N24"}},
        {"系统维护", {"操作权限:N26", "数据备份:N27", "数据恢复:N28", "数据压缩:N29", "数据清理:N30"}},
        {"帮助", {"版权信息:N31", "系统介绍:N33"}},
    };
    const QList<QAction *> top = mainForm->MainMenu1->actions();
    // Checked before the indexing below, because a failing QCOMPARE leaves the function and top[6]
    // is then never read out of range.
    QCOMPARE(int(top.size()), 7);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(top[i]->text(), expected[i].first);
        QVERIFY(top[i]->menu());
        QStringList items;
        for (QAction *a : top[i]->menu()->actions())
            items << a->text() + u':' + a->objectName();
        QCOMPARE(items, expected[i].second);
    }
    // The last entry is an action without a submenu, so choosing it in the bar triggers N7
    // directly.
    QCOMPARE(top[6], mainForm->N7);
    QCOMPARE(top[6]->text(), QStringLiteral("设置输入法"));
    QVERIFY(!top[6]->menu());
}

void TestMainWindow::toolbarAndNavigationButtons()
{
    // Left to right as on the toolbar. SpeedButton26 is not among them, so the array index cannot
    // be turned into a button number by adding 23.
    QToolButton *toolbar[8] = {mainForm->SpeedButton23, mainForm->SpeedButton24, mainForm->SpeedButton25,
                               mainForm->SpeedButton27, mainForm->SpeedButton28, mainForm->SpeedButton29,
                               mainForm->SpeedButton30, mainForm->SpeedButton31};
    const QStringList captions = {"新增房源", "新增客户", "跟进查询", "软件帮助",
                                  "更改密码", "公司信息", "换班登录", "退出系统"};
    // The step is 86 pixels, a button width of 70 plus a gap of 16: the last button starts at 16 +
    // 7 * 86 = 618.
    const int lefts[8] = {16, 102, 188, 274, 360, 446, 532, 618};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(toolbar[i]->text(), captions[i]);
        QCOMPARE(toolbar[i]->geometry(), QRect(lefts[i], 10, 70, 62));
        QCOMPARE(toolbar[i]->parentWidget(), mainForm->Panel12);
        // The tag is a property looked up by name. Were it not set, the invalid variant would
        // convert to 0 and the comparison would fail.
        QCOMPARE(toolbar[i]->property("Tag").toInt(), 99);
    }
    // One expected button: the sheet that must be its parent and its position there. The size is
    // the same for the whole table and is checked in the loop.
    struct B {
        QToolButton *b;
        QWidget *page;
        int left, top;
    };
    const TmainForm *m = mainForm;
    // Buttons stand in two columns at x 200 and 468 with rows 100 pixels apart from y 32 on. The
    // sheets hold 4, 4, 6 and 4 buttons, which makes the 18 that the launcher tests count as well.
    const B nav[] = {
        {m->SpeedButton32, m->TabSheet5, 200, 32}, {m->SpeedButton33, m->TabSheet5, 468, 32},
        {m->SpeedButton34, m->TabSheet5, 200, 132}, {m->SpeedButton35, m->TabSheet5, 468, 132},
        {m->SpeedButton2, m->TabSheet6, 200, 32}, {m->SpeedButton3, m->TabSheet6, 468, 32},
        {m->SpeedButton4, m->TabSheet6, 200, 132}, {m->SpeedButton5, m->TabSheet6, 468, 132},
        {m->SpeedButton6, m->TabSheet7, 200, 32}, {m->SpeedButton7, m->TabSheet7, 468, 32},
        {m->SpeedButton8, m->TabSheet7, 200, 132}, {m->SpeedButton9, m->TabSheet7, 468, 132},
        {m->SpeedButton10, m->TabSheet7, 200, 232}, {m->SpeedButton11, m->TabSheet7, 468, 232},
        {m->SpeedButton12, m->TabSheet8, 200, 32}, {m->SpeedButton13, m->TabSheet8, 468, 32},
        {m->SpeedButton14, m->TabSheet8, 200, 132}, {m->SpeedButton15, m->TabSheet8, 468, 132},
    };
    QCOMPARE(int(std::size(nav)), 18);
    for (const B &n : nav) {
        // Geometry is relative to the parent, so the position below means something only once the
        // parent is known to be the right sheet.
        QCOMPARE(n.b->parentWidget(), n.page);
        QCOMPARE(n.b->geometry(), QRect(n.left, n.top, 162, 50));
        QCOMPARE(n.b->property("Tag").toInt(), 99);
        QVERIFY(!n.b->icon().isNull());
    }
    QCOMPARE(mainForm->PageControl2->widget(1), mainForm->TabSheet5);
    QCOMPARE(mainForm->PageControl2->widget(4), mainForm->TabSheet8);
}

void TestMainWindow::statusBarPanels()
{
    // Read before any login: the third panel has the user name caption with nothing behind it.
    // After a login it shows the agency instead, see agencyFollowsTheCompanyNotice.
    QCOMPARE(mainForm->StatusBar1->panelCount(), 3);
    QCOMPARE(mainForm->StatusBar1->panel(0)->width(), 400);
    QCOMPARE(mainForm->StatusBar1->panel(1)->width(), 160);
    QCOMPARE(mainForm->StatusBar1->panel(2)->width(), 300);
    QVERIFY(!mainForm->StatusBar1->panelText(0).isEmpty());
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 用户名称："));
}

// Makes one row per control, not per function, so a button that bypasses the check of its menu
// item fails under its own name.
void TestMainWindow::launcherNeedsExactlyItsRight_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("window");
    // The message of a preparation that fails when the day's numbers are
    // used up (empty: none can fail so).
    QTest::addColumn<QString>("usedUp");
    struct Row {
        // Object names separated by single spaces. They are split below, and every part becomes a
        // test row called after the control.
        const char *sources;
        const char *function;
        const char *window;
        // The default lets the rows that cannot run out of numbers leave the message out.
        const char *usedUp = "";
    };
    // The launchers' table: menu item, navigation and toolbar buttons.
    const Row rows[] = {
        {"N8 SpeedButton32", "房源管理", "fyglForm"},
        {"N9 SpeedButton33", "成交管理", "cjglForm"},
        {"N10 SpeedButton34", "房源跟进", "fygjForm"},
        {"N11 SpeedButton35", "门店招贴", "mdztForm"},
        {"N12 SpeedButton2", "客户管理", "khglForm"},
        {"N13 SpeedButton3", "签约查询", "qycxForm"},
        {"N14 SpeedButton4", "客户跟进", "khgjForm"},
        {"N15 SpeedButton5", "来电记录", "ldjlForm"},
        {"N16 SpeedButton6", "房源查询", "fycxForm"},
        {"N17 SpeedButton7", "客源查询", "kycxForm"},
        {"N18 SpeedButton8", "提醒管理", "txglForm"},
        {"N20 SpeedButton9", "综合统计", "zhtjForm"},
        {"N19 SpeedButton10", "提成明细", "tcmxForm"},
        {"N21 SpeedButton11", "提成汇总", "tchzForm"},
        {"N23 SpeedButton12 SpeedButton29", "公司信息", "gsxxForm"},
        {"N25 SpeedButton13", "员工管理", "ygglForm"},
        {"N22 SpeedButton14", "参数设置", "csszForm"},
        {"N24 SpeedButton15", "合同样本", "htybForm"},
        {"N26", "操作权限", "czszForm"},
        {"N27", "数据备份", "backupForm"},
        {"N28", "数据恢复", "restoreForm"},
        {"N29", "数据压缩", "sjysForm"},
        {"N30", "数据清理", "sjqlForm"},
        {"SpeedButton23", "新增房源", "fyxxForm", "今天的房源编号已经用完（每天最多9999个），不能再新增房源！"},
        {"SpeedButton24", "新增客户", "khxxForm", "今天的客户编号已经用完（每天最多9999个），不能再新增客户！"},
        {"SpeedButton25", "跟进查询", "gjcxForm"},
    };
    int count = 0;
    for (const Row &r : rows) {
        const QString function = QString::fromUtf8(r.function);
        // The rights window has a sentence of its own. The others are built around the function
        // name, so 房源管理 gives 对不起，您无权进行房源管理操作！
        const QString refusal = function == QStringLiteral("操作权限")
                                    ? QStringLiteral("对不起，您无权进行操作权限设置！")
                                    : QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！");
        for (const QString &source : QString::fromLatin1(r.sources).split(u' ')) {
            QTest::newRow(qPrintable(source)) << source << function << refusal << QString::fromLatin1(r.window)
                                              << QString::fromUtf8(r.usedUp);
            ++count;
        }
    }
    // Every menu item but the open ones, the guarded toolbar buttons and the
    // eighteen navigation buttons.
    QCOMPARE(count, 23 + 4 + 18);
}

void TestMainWindow::launcherNeedsExactlyItsRight()
{
    QFETCH(QString, source);
    QFETCH(QString, function);
    QFETCH(QString, refusal);
    QFETCH(QString, window);
    QFETCH(QString, usedUp);
    // Assigning the column to itself changes no data; the statement is run for its row count.
    // Exactly 1 shows that the function exists once in the rights table under this very name, so
    // the right granted later is a real one.
    QCOMPARE(m_program->exec(QStringLiteral("update [操作权限集合表] set [系统功能类别]=[系统功能类别] "
                                            "where [系统功能名称]=:f"),
                             {{QStringLiteral("f"), function}}),
             1);
    loginWithoutRights();
    QObject *launcher = mainControl(source);
    QVERIFY(launcher);

    // A refused or failed launch leaves the window closed and opens none of
    // its lists.
    ui::Form *form = registry::find(window)->instanceNow();
    // Taken after instanceNow(), so datasets opened by creating the window are already in the list
    // and do not count as opened by the refused launch.
    const QStringList open = openDatasets();
    // The expectation has to stand before the trigger, because the message box is raised and
    // answered inside that call.
    m_seam->expectMessage(refusal, ui::MsgIcon::Error, ui::MsgResult::Ok, QStringLiteral("提示信息"));
    trigger(launcher);
    VERIFY_SEAM(*m_seam);
    QVERIFY(!form->isVisible());
    QCOMPARE(openDatasets(), open);

    // Grants this single right while the operator stays logged in. The launch at the end then
    // shows that it is enough and that it takes effect without a new login.
    m_program->setRight(QStringLiteral("张三"), function, true);
    if (!usedUp.isEmpty()) {
        // A follow-up carries the day's last listing and customer numbers.
        const QString day = db::Clock::today().toString(QStringLiteral("yyyyMMdd"));
        // One row uses up both number ranges, so the same insert serves new listings and new
        // customers. On 2025-03-07 the values would be FC202503079999 and KH202503079999, after
        // which the four digits have no successor.
        const QString used = QStringLiteral("insert into [房源跟进] ([房源编号],[客户编号],[出租],[出售]) "
                                            "values (:f,:k,0,0)");
        m_program->exec(used, {{QStringLiteral("f"), QStringLiteral("FC") + day + QStringLiteral("9999")},
                               {QStringLiteral("k"), QStringLiteral("KH") + day + QStringLiteral("9999")}});
        m_seam->expectMessage(usedUp, ui::MsgIcon::Exclamation, ui::MsgResult::Ok, QStringLiteral("提示信息"));
        trigger(launcher);
        VERIFY_SEAM(*m_seam);
        QVERIFY(!form->isVisible());
        QCOMPARE(openDatasets(), open);
        // Frees the numbers again; with the row still there the launch below would end in the
        // message instead of the window.
        m_program->exec(QStringLiteral("delete from [房源跟进]"));
    }
    // The handler stands in for the user and ends the dialog at once with Rejected, so the trigger
    // returns.
    m_seam->expectModal(window, [](QDialog *) { return int(QDialog::Rejected); });
    trigger(launcher);
    VERIFY_SEAM(*m_seam);
}

void TestMainWindow::openLaunchersWorkWithoutRights()
{
    loginWithoutRights();
    // Must come before the loop: without the page the help button answers with an error message,
    // as helpPage shows.
    m_program->installHelpPage();
    // These are handler names, matched against Launcher::handler, not object names of controls.
    const QStringList open = {"SpeedButton27Click", "SpeedButton28Click", "SpeedButton30Click",
                              "N7Click", "N31Click", "N33Click"};
    int seen = 0;
    for (const TmainForm::Launcher &l : mainForm->launchers()) {
        if (!open.contains(l.handler))
            continue;
        ++seen;
        QVERIFY(l.right.isEmpty());
        // Null for a launcher that opens no window of the program; no dialog is scripted for it
        // then.
        QWidget *target = l.target();
        if (target)
            m_seam->expectModal(target->objectName(), [](QDialog *) { return int(QDialog::Rejected); });
        for (QObject *source : l.sources)
            trigger(source);
        QVERIFY2(m_seam->verifyDone(), qPrintable(l.handler + u' ' + m_seam->report()));
    }
    // Guards against the continue above: a handler that was renamed would be skipped silently, and
    // this count would fall below six.
    QCOMPARE(seen, open.size());
    QCOMPARE(m_seam->openedUrls().size(), 1);  // the help page
    // The password window must have been handed the operator who is logged in.
    QCOMPARE(changemmForm->OperatorName, QStringLiteral("张三"));
}

void TestMainWindow::superUserReachesEveryWindow()
{
    QVERIFY(m_program->login());
    int opened = 0;
    for (const TmainForm::Launcher &l : mainForm->launchers()) {
        // Open launchers and those without a window are left out here;
        // openLaunchersWorkWithoutRights deals with the open ones.
        QWidget *target = l.target();
        if (!target || l.right.isEmpty())
            continue;
        for (QObject *source : l.sources) {
            // Scripted anew for every source, since a menu item and its buttons each open the
            // window once.
            m_seam->expectModal(target->objectName(), [](QDialog *) { return int(QDialog::Rejected); });
            trigger(source);
            QVERIFY2(m_seam->verifyDone(), qPrintable(sourceName(source) + u' ' + m_seam->report()));
            ++opened;
        }
    }
    // The same 45 as in the data function of launcherNeedsExactlyItsRight, so the program's table
    // and the one written out there must agree in size.
    QCOMPARE(opened, 23 + 4 + 18);
}

void TestMainWindow::helpPage()
{
    loginWithoutRights();
    // The test goes through three states: no page on disk, page present, and page present with a
    // desktop that cannot open it. The first must end in the message without an attempt to open
    // anything.
    m_seam->expectMessage(QStringLiteral("操作手册不存在！"), ui::MsgIcon::Error, ui::MsgResult::Ok,
                          QStringLiteral("提示信息"));
    mainForm->SpeedButton27->click();
    VERIFY_SEAM(*m_seam);
    QVERIFY(m_seam->openedUrls().isEmpty());

    m_program->installHelpPage();
    mainForm->SpeedButton27->click();
    VERIFY_SEAM(*m_seam);
    QCOMPARE(m_seam->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(m_program->path() + "readme.htm")});

    // A desktop without a program for the page says so.
    m_seam->setOpenUrlResult(false);
    // The message names the path in the platform's own notation, while the URL above is built from
    // the plain path.
    const QString page = QDir::toNativeSeparators(m_program->path() + "readme.htm");
    m_seam->expectMessage(QStringLiteral("无法打开“") + page + QStringLiteral("”，请检查是否安装了打开它的程序！"),
                          ui::MsgIcon::Exclamation, ui::MsgResult::Ok, QStringLiteral("提示信息"));
    mainForm->SpeedButton27->click();
    VERIFY_SEAM(*m_seam);
}

void TestMainWindow::ctrlTabKeepsThePage()
{
    QVERIFY(m_program->login());
    // y 220 lies in band 3, which runs from 211 to 254, so page index 2 is selected.
    QTest::mouseClick(mainForm->Image5, Qt::LeftButton, {}, QPoint(90, 220));
    QCOMPARE(mainForm->PageControl2->currentIndex(), 2);
    // Qt's tab widget turns pages on Ctrl+Tab by itself, and a key that a child ignores travels up
    // to it. The keys are therefore sent from a button on a sheet as well as to the tab widget
    // directly.
    QWidget *inPage = mainForm->SpeedButton2;
    inPage->setFocus();
    QTest::keyClick(inPage, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(mainForm->PageControl2->currentIndex(), 2);
    QTest::keyClick(inPage, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mainForm->PageControl2->currentIndex(), 2);
    QTest::keyClick(mainForm->PageControl2, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(mainForm->PageControl2->currentIndex(), 2);
    QCOMPARE(mainForm->Image5->pixmap().toImage(), mainForm->Image13->pixmap().toImage());
}

// After the login the window fills the screen's work area; it is never
// smaller than its design size; the home page's grid takes the room the
// window gains while the detail tabs keep their height.
void TestMainWindow::opensMaximisedOverTheWorkArea()
{
    // The menu bar and the status bar contribute their size hints, because their heights depend on
    // style and font; 635 is the part between them.
    const QSize design(972, 635 + mainForm->MainMenu1->sizeHint().height()
                                + mainForm->StatusBar1->sizeHint().height());
    QCOMPARE(mainForm->minimumSize(), design);
    // Held at no size: a window manager cannot maximise a window whose
    // largest size is its smallest.
    QCOMPARE(mainForm->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(m_program->login());
    // The window system maximises asynchronously, so this and the following geometry checks poll
    // instead of comparing once.
    QTRY_VERIFY(mainForm->isMaximized());
    const QRect work = mainForm->screen()->availableGeometry();
    // The test relies on a screen with exactly this work area, which is why the file ends with its
    // own main macro instead of QTEST_MAIN.
    QCOMPARE(work.size(), QSize(1600, 1000));
    QTRY_COMPARE(mainForm->frameGeometry(), work);
    QCOMPARE(mainForm->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    auto *grid = control<ui::DBGrid>(mainForm->homePage, "DBGrid1");
    auto *tabs = control<QTabWidget>(mainForm->homePage, "PageControl1");
    QVERIFY(grid->isVisible());
    QCOMPARE(tabs->height(), 180);
    // Window and grid are measured together while maximised; the differences taken after restoring
    // refer to these two values.
    const QSize window = mainForm->size();
    const QSize wide = grid->size();

    // Restored, it takes the design size; the grid gives the room back.
    mainForm->showNormal();
    QTRY_COMPARE(mainForm->size(), design);
    QCOMPARE(tabs->height(), 180);
    // Sizes subtract per dimension, so all the window loses must come out of the grid. If the
    // window was 1600 wide it loses 628 to reach 972, and the grid must be 628 narrower as well.
    QCOMPARE(wide - grid->size(), window - design);
    // A request below the minimum size is raised to it, so the window stays at the design size.
    mainForm->resize(800, 600);
    QCOMPARE(mainForm->size(), design);
    mainForm->showMaximized();
    QTRY_COMPARE(mainForm->frameGeometry(), work);
    // The round trip must end at the very size measured first; an error that builds up with each
    // resize would show here.
    QCOMPARE(grid->size(), wide);
}

void TestMainWindow::agencyFollowsTheCompanyNotice()
{
    QVERIFY(m_program->login());
    const QString title = QStringLiteral("Quorvel房产中介管理系统  使用单位：");
    QCOMPARE(mainForm->windowTitle(), title + QStringLiteral("示范房产中介有限公司"));
    // Written straight to the database, past the program's own save, so no notice goes out by
    // itself.
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='新名称房产'"));
    // Nothing changes before the save is announced.
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 本软件使用单位：示范房产中介有限公司"));
    tolvanerDMForm->mainADOC->notices()->modified(db::Entity::Company);
    QCOMPARE(mainForm->windowTitle(), title + QStringLiteral("新名称房产"));
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 本软件使用单位：新名称房产"));
    // Other records leave it alone.
    m_program->exec(QStringLiteral("update [用户信息] set [公司名称]='别的'"));
    // The stored name differs from the displayed one by now. A handler that reloaded on any notice
    // would show the third name, so the unchanged text proves that the entity is looked at.
    tolvanerDMForm->mainADOC->notices()->modified(db::Entity::Listing, QStringLiteral("FC1"));
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 本软件使用单位：新名称房产"));
    VERIFY_SEAM(*m_seam);
}

void TestMainWindow::aboutAndIntroductionBoxes()
{
    QCOMPARE(bqxxForm->size(), QSize(600, 500));
    // The order of this array is the order of the clicks and so the order of the recorded URLs:
    // Label6 must give the web address and the other four a mail address.
    QLabel *links[5] = {control<QLabel>(bqxxForm, "Label6"), control<QLabel>(bqxxForm, "Label7"),
                        control<QLabel>(bqxxForm, "Label8"), control<QLabel>(bqxxForm, "Label9"),
                        control<QLabel>(bqxxForm, "Label10")};
    // The labels are captured by reference, which holds because the handler runs inside trigger()
    // below while the array is still in scope.
    m_seam->expectModal(QStringLiteral("bqxxForm"), [&](QDialog *) {
        for (QLabel *l : links)
            QTest::mouseClick(l, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    mainForm->N31->trigger();
    VERIFY_SEAM(*m_seam);
    const QList<QUrl> urls = m_seam->openedUrls();
    // Checked before indexing, so a link that opens nothing fails here and does not lead to a read
    // past the end.
    QCOMPARE(urls.size(), 5);
    QCOMPARE(urls[0].scheme(), QStringLiteral("http"));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(urls[i].scheme(), QStringLiteral("mailto"));

    QCOMPARE(xtjsForm->size(), QSize(274, 250));
    auto *memo = control<QPlainTextEdit>(xtjsForm, "Memo1");
    QVERIFY(memo->isReadOnly());
    QVERIFY(!memo->toPlainText().isEmpty());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(control<QLabel>(xtjsForm, "Label1")->text(), QStringLiteral("房产中介管理系统介绍"));
    m_seam->expectModal(QStringLiteral("xtjsForm"), [](QDialog *w) {
        control<QPushButton>(w, "BitBtn1")->click();
        // QVERIFY returns without a value, which does not compile in a lambda that returns int.
        // The inner lambda gives it a void function to leave; a failure is recorded and the
        // handler still returns its result.
        [&] { QVERIFY(!w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    mainForm->N33->trigger();
    VERIFY_SEAM(*m_seam);
}

QTEST_MAIN_ON_WIDE_SCREEN(TestMainWindow)
#include "tst_mainwindow.moc"
