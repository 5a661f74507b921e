// A whole session of a new user: refused, logged in, every menu item,
// password and shift change, exit with the day's backup.
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "db/clock.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// One long test on purpose: each step builds on the state left by the one before, such as the
// changed password that the shift change then uses.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void newUserSession();
};

void TestSession::newUserSession()
{
    // The fixed date decides the name of the backup file checked at the end: 2 January 2025 gives
    // 250102.
    db::Clock::setNow(QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
    ScriptedSeam seam;
    ProgramFolder program;
    program.installHelpPage();
    QVERIFY(program.start());

    seam.expectMessage(QStringLiteral("您输入的密码不正确，不能登录！"), ui::MsgIcon::Error);
    QVERIFY(!program.login(QStringLiteral("超级用户"), QStringLiteral("1234")));
    QVERIFY(program.login(QStringLiteral("超级用户"), QStringLiteral("7306")));
    VERIFY_SEAM(seam);

    // Every menu item opens its window (the super user holds every right).
    QHash<QAction *, QWidget *> targets;
    // Maps each menu action to the window it should open. Launchers can also have other sources,
    // which the cast filters out.
    for (const TmainForm::Launcher &l : mainForm->launchers())
        for (QObject *s : l.sources)
            if (auto *a = qobject_cast<QAction *>(s))
                targets.insert(a, l.target());
    int items = 0;
    for (QAction *top : mainForm->MainMenu1->actions()) {
        // A top entry without a submenu is itself the item to trigger. Only one level of submenu
        // is walked.
        const QList<QAction *> actions = top->menu() ? top->menu()->actions() : QList<QAction *>{top};
        for (QAction *a : actions) {
            QVERIFY2(targets.contains(a), qPrintable(a->text()));
            seam.expectModal(targets[a]->objectName(), [](QDialog *) { return int(QDialog::Rejected); });
            a->trigger();
            // Checked after each item, so a failure names the menu entry that caused it.
            QVERIFY2(seam.verifyDone(), qPrintable(a->text() + u' ' + seam.report()));
            ++items;
        }
    }
    // Guards against a menu that lost entries, which the loop alone would not notice.
    QCOMPARE(items, 26);
    mainForm->SpeedButton27->click();
    QCOMPARE(seam.openedUrls().size(), 1);

    // Password change, then a shift change with the new password.
    seam.expectModal(QStringLiteral("changemmForm"), [](QDialog *w) {
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("7306"));
        control<QLineEdit>(w, "Edit2")->setText(QStringLiteral("s3cret"));
        control<QPushButton>(w, "BitBtn1")->click();
        return int(QDialog::Rejected);
    });
    mainForm->SpeedButton28->click();
    seam.expectModal(QStringLiteral("reloginForm"), [](QDialog *w) {
        // Logging in with the new password shows that the change reached the database.
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("s3cret"));
        control<QPushButton>(w, "BitBtn1")->click();
        // QVERIFY leaves its function with a plain return, which does not compile in a lambda
        // returning int. The inner lambda gives it a void function to leave.
        [&] { QVERIFY(!w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    mainForm->SpeedButton30->click();
    VERIFY_SEAM(seam);
    QCOMPARE(mainForm->StatusBar1->panelText(1), QStringLiteral(" 操作人员：超级用户"));

    // Exit with the day's backup.
    seam.expectMessage(QStringLiteral("您确定退出本系统吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
    mainForm->SpeedButton31->click();
    VERIFY_SEAM(seam);
    QVERIFY(startup::ProgramEnded());
    QVERIFY(QFile::exists(program.backupFolder() + QStringLiteral("/brenit250102.wkb")));
    db::Clock::setNow(QDateTime());
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
