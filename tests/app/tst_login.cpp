// The login window.
#include "app/login.h"
#include "app/main.h"
#include "app/password.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Both refusals of the login window, the wrong password and the deleted operator, are expected
// under this caption.
const QString kTitle = QStringLiteral("提示信息");
const QString kWrongPassword = QStringLiteral("您输入的密码不正确，不能登录！");
} // namespace

// Each test runs between init and cleanup with a program and a seam of its own. The tests act on
// the global LoginForm as a person would, by clicks and keys, and script an expected message on
// the seam before the action that raises it.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowLayout();
    void wrongPasswordEmptiesTheBox();
    void deletedOperator();
    void enterPressesLogin();
    void typingRightAfterOpeningLogsIn();
    void storedForms_data();
    void storedForms();
    void selectingAnOperator();
    void loginShowsTheMainWindow();
    void missingAgencyRow();
    void closeSystemEndsWithoutBackup();
    void closeBoxEndsWithoutBackup();

private:
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
    // These three look the control up on every call and keep no pointer, so they follow whatever
    // LoginForm points to at that moment.
    QComboBox *list() { return control<QComboBox>(LoginForm, "ComboBox1"); }
    QLineEdit *password() { return control<QLineEdit>(LoginForm, "Edit1"); }
    QPushButton *loginButton() { return control<QPushButton>(LoginForm, "BitBtn1"); }
    // Waits until the window is exposed and active, because hasFocus and the application's focus
    // widget only hold for an active window.
    void showLogin()
    {
        LoginForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(LoginForm));
        LoginForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(LoginForm));
    }
};

// The seam is made before the program starts, so it exists for the whole of the start. If the
// start fails, Qt Test does not run the test itself.
void TestLogin::init()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
}

// Undoes init in reverse, so the seam outlives the program.
void TestLogin::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
}

// Judges the window as the start leaves it, without showing it first.
void TestLogin::windowLayout()
{
    QCOMPARE(LoginForm->size(), QSize(344, 200));
    QCOMPARE(control<QPushButton>(LoginForm, "BitBtn1")->text(), QStringLiteral("用户登录"));
    QCOMPARE(control<QPushButton>(LoginForm, "BitBtn2")->text(), QStringLiteral("关闭系统"));
    QCOMPARE(password()->echoMode(), QLineEdit::Password);
    QCOMPARE(control<QLabel>(LoginForm, "Panel2")->text(),
             QStringLiteral("系统超级用户初始密码为\"7306\"，请更改此密码。"));
    QVERIFY(password()->text().isEmpty());
}

void TestLogin::wrongPasswordEmptiesTheBox()
{
    showLogin();
    password()->setText(QStringLiteral("1234"));
    // Scripted before the click, since click() runs the button's handler before it returns.
    m_seam->expectMessage(kWrongPassword, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    loginButton()->click();
    VERIFY_SEAM(*m_seam);
    QVERIFY(password()->text().isEmpty());
    QVERIFY(password()->hasFocus());
    QVERIFY(LoginForm->isVisible());
    QVERIFY(!mainForm->isVisible());
    // A refused login keeps the splash window; loginShowsTheMainWindow checks that a successful
    // one leaves none.
    QVERIFY(splashForm);
    // No limit on attempts: the right password still logs in.
    password()->setText(QStringLiteral("7306"));
    loginButton()->click();
    QVERIFY(mainForm->isVisible());
    VERIFY_SEAM(*m_seam);
}

void TestLogin::deletedOperator()
{
    showLogin();
    // The row goes after the list was filled, so the name is still selected there and only the
    // lookup at login can miss it.
    m_program->exec(QStringLiteral("delete from [操作人员] where [操作人员]='超级用户'"));
    password()->setText(QStringLiteral("7306"));
    m_seam->expectMessage(QStringLiteral("查无此人！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    loginButton()->click();
    VERIFY_SEAM(*m_seam);
    // The list loses its selection (-1), while CurrentOperator keeps the name chosen before.
    QCOMPARE(list()->currentIndex(), -1);
    QCOMPARE(CurrentOperator, QStringLiteral("超级用户"));
    QVERIFY(list()->hasFocus());
    QVERIFY(LoginForm->isVisible());
    QVERIFY(!mainForm->isVisible());
}

void TestLogin::enterPressesLogin()
{
    showLogin();
    // Focus is set by hand, so this test covers Enter alone; where focus lands on opening is left
    // to typingRightAfterOpeningLogsIn.
    password()->setFocus();
    QTest::keyClicks(password(), QStringLiteral("7306"));
    QTest::keyClick(password(), Qt::Key_Return);
    QVERIFY(mainForm->isVisible());
    QVERIFY(!LoginForm->isVisible());
    VERIFY_SEAM(*m_seam);
}

// With an operator chosen the opening starts in the password box: what is
// typed first, and Enter, log in.
void TestLogin::typingRightAfterOpeningLogsIn()
{
    showLogin();
    QCOMPARE(list()->currentText(), QStringLiteral("超级用户"));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused, static_cast<QWidget *>(password()));
    QTest::keyClicks(focused, QStringLiteral("7306"));
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(mainForm->isVisible());
    QVERIFY(!LoginForm->isVisible());
    VERIFY_SEAM(*m_seam);
}

// Each stored form is tried with the exact password and with a trailing blank, which counts: "abc1
// " does not match "abc1".
void TestLogin::storedForms_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("legacy clear, exact") << false << "abc1" << true;
    QTest::newRow("legacy clear, trailing blank") << false << "abc1 " << false;
    QTest::newRow("encoded, exact") << true << "abc1" << true;
    QTest::newRow("encoded, trailing blank") << true << "abc1 " << false;
    // "<stored>" is a marker: the encoded text exists only once storedForms has made it, and is
    // put in there.
    QTest::newRow("encoded, the stored text itself") << true << "<stored>" << false;
}

void TestLogin::storedForms()
{
    QFETCH(bool, encoded);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const QString stored = encoded ? EncodePassword(QStringLiteral("abc1"), 1000) : QStringLiteral("abc1");
    if (typed == QStringLiteral("<stored>"))
        typed = stored;
    m_program->addOperator(QStringLiteral("张三"), stored);
    // Fills the list again from the table, so the added operator joins the one already there and
    // the count is 2.
    LoginForm->FormCreate();
    QCOMPARE(list()->count(), 2);
    // Only refused rows script a message; for "abc1 " login must return false and the wrong
    // password message must appear.
    if (!accepted)
        m_seam->expectMessage(kWrongPassword, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    QCOMPARE(m_program->login(QStringLiteral("张三"), typed), accepted);
    VERIFY_SEAM(*m_seam);
    if (accepted)
        QCOMPARE(CurrentOperator, QStringLiteral("张三"));
}

void TestLogin::selectingAnOperator()
{
    m_program->addOperator(QStringLiteral("张三"), QStringLiteral("x"));
    // The second operator has to be in the list before the Down key can move from index 0 to 1.
    LoginForm->FormCreate();
    showLogin();
    // The first operator of the list, in the order the table returns them.
    QCOMPARE(list()->currentIndex(), 0);
    // Compared with the list's own text, not a fixed name, because the table decides the order.
    QCOMPARE(CurrentOperator, list()->itemText(0));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);  // a keyboard choice is a selection too
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(CurrentOperator, list()->itemText(1));
    // Choosing an operator moves the focus on from the list, where the test had put it.
    QVERIFY(password()->hasFocus());
    VERIFY_SEAM(*m_seam);
}

void TestLogin::loginShowsTheMainWindow()
{
    QVERIFY(m_program->login());
    VERIFY_SEAM(*m_seam);
    QVERIFY(!splashForm);
    QVERIFY(!LoginForm->isVisible());
    QVERIFY(mainForm->isVisible());
    QVERIFY(mainForm->isMaximized());
    QCOMPARE(mainForm->windowTitle(), TmainForm::AgencyCaption(QStringLiteral("示范房产中介有限公司")));
    // The check above takes its expected title from AgencyCaption itself; this one fails if that
    // caption leaves the name out.
    QVERIFY(mainForm->windowTitle().contains(QStringLiteral("示范房产中介有限公司")));
    QCOMPARE(mainForm->StatusBar1->panelText(1), QStringLiteral(" 操作人员：超级用户"));
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 本软件使用单位：示范房产中介有限公司"));
    QVERIFY(tolvanerDMForm->mainADOC->isOpen());
}

// Without the agency's row the login still succeeds, and the title and status panel end at the
// colon the name would follow.
void TestLogin::missingAgencyRow()
{
    m_program->exec(QStringLiteral("delete from [用户信息]"));
    QVERIFY(m_program->login());
    VERIFY_SEAM(*m_seam);
    QVERIFY(mainForm->windowTitle().endsWith(QStringLiteral("：")));
    QCOMPARE(mainForm->StatusBar1->panelText(2), QStringLiteral(" 本软件使用单位："));
}

void TestLogin::closeSystemEndsWithoutBackup()
{
    showLogin();
    control<QPushButton>(LoginForm, "BitBtn2")->click();
    VERIFY_SEAM(*m_seam);
    QVERIFY(startup::ProgramEnded());
    QVERIFY(!tolvanerDMForm->mainADOC->isOpen());
    QVERIFY(!LoginForm->isVisible());
    // The folder must not exist at all, so a backup begun and left empty would fail too.
    QVERIFY(!QDir(m_program->backupFolder()).exists());
}

// Closing the window itself must end the program as the button does in
// closeSystemEndsWithoutBackup.
void TestLogin::closeBoxEndsWithoutBackup()
{
    showLogin();
    LoginForm->close();
    VERIFY_SEAM(*m_seam);
    QVERIFY(startup::ProgramEnded());
    QVERIFY(!tolvanerDMForm->mainADOC->isOpen());
    QVERIFY(!QDir(m_program->backupFolder()).exists());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
