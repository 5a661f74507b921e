// Shift change, password change and the input-method dialog.
#include "app/changemm.h"
#include "app/login.h"
#include "app/main.h"
#include "app/password.h"
#include "app/relogin.h"
#include "app/srf.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "ui/inifile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// One helper per window: its controls by their designer names.
struct Relogin {
    // The helpers borrow the window and own nothing. They are built on the spot, as in Relogin{w},
    // and look the control up again at each call.
    QWidget *w;
    QComboBox *list() const { return control<QComboBox>(w, "ComboBox1"); }
    QLineEdit *password() const { return control<QLineEdit>(w, "Edit1"); }
    QPushButton *login() const { return control<QPushButton>(w, "BitBtn1"); }
};
// Designer names repeat between windows: Edit1 is the login password in Relogin but the current
// password here. A helper given the wrong window would therefore act on a different control.
struct ChangePassword {
    QWidget *w;
    QLineEdit *oldBox() const { return control<QLineEdit>(w, "Edit1"); }
    QLineEdit *newBox() const { return control<QLineEdit>(w, "Edit2"); }
    QPushButton *ok() const { return control<QPushButton>(w, "BitBtn1"); }
};
struct InputMethod {
    QWidget *w;
    QComboBox *list() const { return control<QComboBox>(w, "ComboBox1"); }
    QPushButton *ok() const { return control<QPushButton>(w, "BitBtn1"); }
    QPushButton *cancel() const { return control<QPushButton>(w, "BitBtn2"); }
};

// Title expected on the refusals raised by the shift change and password change dialogs.
const QString kTitle = QStringLiteral("提示信息");

// Reads through the running program's own connection, so the program must be started. Comparing
// this value before and after an action shows whether the action wrote to the operator's row.
QString storedPassword(ProgramFolder &p, const QString &op)
{
    return tolvanerDMForm->mainADOC
        ->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:o"),
                 {{QStringLiteral("o"), op}})
        .toString();
}
} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test gets a new
// ProgramFolder with 张三 logged in and can change operators or passwords without affecting the next
// one.
class TestShellDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shiftChange();
    void shiftChangeRefusals();
    void shiftChangeToTheSameOperator();
    void passwordChangeRefusals();
    void passwordChangeStoresTheTrimmedPassword();
    void inputMethodDialogWritesTheIni();
    void inputMethodIniNotWritable();

    void cancelChangesNothing();

private:
    // Runs the shift change launcher with a script for the dialog.
    // refusal: the message the 登录 button is expected to show, if any.
    void shiftTo(const QString &op, const QString &password, const QString &refusal = QString());
    ProgramFolder *m_program = nullptr;
    ScriptedSeam *m_seam = nullptr;
};

// The seam is created before the program, so it is in place when start() runs. FormCreate runs
// after both operators are added, so whatever it loads for the login includes them. The blanks in
// 李四's password are deliberate: the shift change tests depend on them.
void TestShellDialogs::init()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    m_program->addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    m_program->addOperator(QStringLiteral("李四"), QStringLiteral(" l4 "));
    LoginForm->FormCreate();
    QVERIFY(m_program->login(QStringLiteral("张三"), QStringLiteral("abc")));
}

// Reverse order of init(): the seam must outlive the program, whose destructor may still need it.
// The pointers are nulled so that no stale one is left between tests.
void TestShellDialogs::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_seam;
    m_seam = nullptr;
}

// Scripts one shift change and then clicks the launcher. The expectations have to be registered
// before the click, because the dialog and its message run inside it. The caller does the
// VERIFY_SEAM, so several calls can be chained before one check.
void TestShellDialogs::shiftTo(const QString &op, const QString &password, const QString &refusal)
{
    m_seam->expectModal(QStringLiteral("reloginForm"), [=](QDialog *w) {
        auto *list = Relogin{w}.list();
        // findText gives -1 for a name that is not listed, which would clear the selection, so op
        // must be an operator present when the dialog fills its list.
        list->setCurrentIndex(list->findText(op));
        Relogin{w}.password()->setText(password);
        Relogin{w}.login()->click();
        // An empty refusal means the login must have closed the dialog; a given one means it must
        // still be open. The check sits in a lambda of its own because QCOMPARE leaves its
        // function with a plain return, which does not fit a handler that returns int.
        [&] { QCOMPARE(w->isVisible(), !refusal.isEmpty()); }();
        return int(QDialog::Rejected);
    });
    if (!refusal.isEmpty())
        m_seam->expectMessage(refusal, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    mainForm->SpeedButton30->click();
}

void TestShellDialogs::shiftChange()
{
    // The caption and panel 2 are noted first, since a shift change may alter only the operator
    // shown in panel 1.
    const QString caption = mainForm->windowTitle();
    const QString panel2 = mainForm->StatusBar1->panelText(2);
    // Text is left in the box on purpose. Without it, the check for an empty password would pass
    // even if the launcher cleared nothing.
    Relogin{reloginForm}.password()->setText(QStringLiteral("left over"));
    m_seam->expectModal(QStringLiteral("reloginForm"), [](QDialog *w) {
        // The launcher filled the list in table order, chose the first and
        // emptied the password.
        auto *list = Relogin{w}.list();
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // Sorting makes the check cover which names are listed, not their order. QString sorts by
        // code unit, so the expected list runs 张 (5F20), 李 (674E), 超 (8D85).
        items.sort();
        [&] { QCOMPARE(items, (QStringList{QStringLiteral("张三"), QStringLiteral("李四"),
                                           QStringLiteral("超级用户")})); }();
        [&] { QCOMPARE(list->currentIndex(), 0); }();
        [&] { QVERIFY(Relogin{w}.password()->text().isEmpty()); }();
        list->setCurrentIndex(list->findText(QStringLiteral("李四")));
        Relogin{w}.password()->setText(QStringLiteral(" l4 "));
        Relogin{w}.login()->click();
        [&] { QVERIFY(!w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    mainForm->SpeedButton30->click();
    VERIFY_SEAM(*m_seam);
    // The operator is held in two places, the global and the login window's member, and the shift
    // change has to update both.
    QCOMPARE(CurrentOperator, QStringLiteral("李四"));
    QCOMPARE(LoginForm->CurrentOperator, QStringLiteral("李四"));
    QCOMPARE(mainForm->StatusBar1->panelText(1), QStringLiteral(" 操作人员：李四"));
    QCOMPARE(mainForm->windowTitle(), caption);
    QCOMPARE(mainForm->StatusBar1->panelText(2), panel2);
}

// Both refusals happen within one opening of the dialog, so the test also shows that it stays
// usable after the first. The two messages are expected in the order of the clicks.
void TestShellDialogs::shiftChangeRefusals()
{
    // Wrong password: message, box emptied, nothing else changes.
    m_seam->expectModal(QStringLiteral("reloginForm"), [this](QDialog *w) {
        auto *list = Relogin{w}.list();
        list->setCurrentIndex(list->findText(QStringLiteral("李四")));
        // The stored password is " l4 ", so "l4" must fail: the shift change compares what was
        // typed without trimming it.
        Relogin{w}.password()->setText(QStringLiteral("l4"));  // blanks are part of it
        Relogin{w}.login()->click();
        [&] { QVERIFY(Relogin{w}.password()->text().isEmpty()); }();
        [&] { QVERIFY(w->isVisible()); }();
        // The operator is deleted after the list was filled.
        m_program->exec(QStringLiteral("delete from [操作人员] where [操作人员]='李四'"));
        Relogin{w}.password()->setText(QStringLiteral(" l4 "));
        Relogin{w}.login()->click();
        // 李四 is still in the list but his row is gone, so the login reports 查无此人！ and clears the
        // selection.
        [&] { QCOMPARE(list->currentIndex(), -1); }();
        [&] { QVERIFY(w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    m_seam->expectMessage(QStringLiteral("您输入的密码不正确，不能登录！"), ui::MsgIcon::Error,
                          ui::MsgResult::Ok, kTitle);
    m_seam->expectMessage(QStringLiteral("查无此人！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    mainForm->SpeedButton30->click();
    VERIFY_SEAM(*m_seam);
    QCOMPARE(CurrentOperator, QStringLiteral("张三"));
    QCOMPARE(mainForm->StatusBar1->panelText(1), QStringLiteral(" 操作人员：张三"));
}

// Choosing the operator already on duty is an ordinary login: shiftTo is given no refusal, so the
// dialog must close without a message.
void TestShellDialogs::shiftChangeToTheSameOperator()
{
    shiftTo(QStringLiteral("张三"), QStringLiteral("abc"));
    VERIFY_SEAM(*m_seam);
    QCOMPARE(CurrentOperator, QStringLiteral("张三"));
}

void TestShellDialogs::passwordChangeRefusals()
{
    // Both boxes are filled beforehand so that finding them empty in the dialog proves the
    // launcher cleared them.
    ChangePassword{changemmForm}.oldBox()->setText(QStringLiteral("x"));
    ChangePassword{changemmForm}.newBox()->setText(QStringLiteral("y"));
    m_seam->expectModal(QStringLiteral("changemmForm"), [this](QDialog *w) {
        auto *oldBox = ChangePassword{w}.oldBox();
        auto *newBox = ChangePassword{w}.newBox();
        [&] { QVERIFY(oldBox->text().isEmpty() && newBox->text().isEmpty()); }();
        [&] { QCOMPARE(changemmForm->OperatorName, QStringLiteral("张三")); }();
        // Blanks only: refused before the database is read.
        oldBox->setText(QStringLiteral("abc"));
        // The current password is right here, so only the blank new one can cause the refusal.
        // Three blanks count as empty because the new password is trimmed.
        newBox->setText(QStringLiteral("   "));
        ChangePassword{w}.ok()->click();
        // The current password is compared as typed.
        oldBox->setText(QStringLiteral(" abc"));
        newBox->setText(QStringLiteral("new1"));
        ChangePassword{w}.ok()->click();
        [&] { QVERIFY(oldBox->text().isEmpty()); }();
        // An operator row that has gone is a wrong current password.
        changemmForm->OperatorName = QStringLiteral("王五");
        oldBox->setText(QStringLiteral("abc"));
        ChangePassword{w}.ok()->click();
        [&] { QVERIFY(w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    m_seam->expectMessage(QStringLiteral("操作密码不能为空！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    m_seam->expectMessage(QStringLiteral("原密码不正确，不能更改密码！"), ui::MsgIcon::Error,
                          ui::MsgResult::Ok, kTitle);
    m_seam->expectMessage(QStringLiteral("原密码不正确，不能更改密码！"), ui::MsgIcon::Error,
                          ui::MsgResult::Ok, kTitle);
    mainForm->SpeedButton28->click();
    VERIFY_SEAM(*m_seam);
    // The row still holds exactly the text that init() added, so none of the three clicks wrote
    // anything.
    QCOMPARE(storedPassword(*m_program, QStringLiteral("张三")), QStringLiteral("abc"));
}

void TestShellDialogs::passwordChangeStoresTheTrimmedPassword()
{
    m_seam->expectModal(QStringLiteral("changemmForm"), [](QDialog *w) {
        ChangePassword{w}.oldBox()->setText(QStringLiteral("abc"));
        // Only the outer blanks are cut: "  new 1  " becomes "new 1", with the inner blank kept.
        ChangePassword{w}.newBox()->setText(QStringLiteral("  new 1  "));
        ChangePassword{w}.ok()->click();
        [&] { QVERIFY(!w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    mainForm->SpeedButton28->click();
    VERIFY_SEAM(*m_seam);
    const QString stored = storedPassword(*m_program, QStringLiteral("张三"));
    // What is stored is derived from the password rather than its text, so the checks use
    // PasswordMatches instead of comparing strings.
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2_sha256$600000$")));
    QVERIFY(PasswordMatches(stored, QStringLiteral("new 1")));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("  new 1  ")));

    // The shift change refuses the old password and accepts the new one.
    shiftTo(QStringLiteral("张三"), QStringLiteral("abc"), QStringLiteral("您输入的密码不正确，不能登录！"));
    QCOMPARE(CurrentOperator, QStringLiteral("张三"));
    shiftTo(QStringLiteral("张三"), QStringLiteral("new 1"));
    VERIFY_SEAM(*m_seam);

    // So does the login of the next start.
    m_program->stop();
    // A restart on the same folder shows that the new password is in the database file, not just
    // in memory.
    QVERIFY(m_program->start());
    m_seam->expectMessage(QStringLiteral("您输入的密码不正确，不能登录！"), ui::MsgIcon::Error);
    QVERIFY(!m_program->login(QStringLiteral("张三"), QStringLiteral("abc")));
    QVERIFY(m_program->login(QStringLiteral("张三"), QStringLiteral("new 1")));
    VERIFY_SEAM(*m_seam);
}

void TestShellDialogs::inputMethodDialogWritesTheIni()
{
    ui::IniFile ini(m_program->iniPath());
    // An old value is written first, so that the empty name stored by the first 确定 is a visible
    // change.
    ini.writeString(QStringLiteral("tolvaner"), QStringLiteral("Input"), QStringLiteral("old"));
    auto *list = InputMethod{srfForm}.list();
    QCOMPARE(list->currentIndex(), -1);
    // Nothing selected writes the empty name.
    m_seam->expectModal(QStringLiteral("srfForm"), [](QDialog *w) {
        InputMethod{w}.ok()->click();
        [&] { QVERIFY(!w->isVisible()); }();
        return int(QDialog::Rejected);
    });
    mainForm->N7->trigger();
    VERIFY_SEAM(*m_seam);
    // The default "unset" tells an empty value from a missing key: a missing key would return
    // "unset", so the empty result proves that the key was written.
    QCOMPARE(ini.readString(QStringLiteral("tolvaner"), QStringLiteral("Input"), QStringLiteral("unset")),
             QString());
    // A chosen name is written without its blanks; 取消 writes nothing.
    list->addItem(QStringLiteral(" 拼音输入法 "));
    m_seam->expectModal(QStringLiteral("srfForm"), [list](QDialog *w) {
        // addItem appends, so the last index is the name just added.
        list->setCurrentIndex(list->count() - 1);
        InputMethod{w}.ok()->click();
        return int(QDialog::Rejected);
    });
    m_seam->expectModal(QStringLiteral("srfForm"), [](QDialog *w) {
        // Confirming with nothing selected would store an empty name, as shown above. The name
        // still being there at the end therefore proves that this button wrote nothing.
        InputMethod{w}.list()->setCurrentIndex(-1);
        InputMethod{w}.cancel()->click();
        return int(QDialog::Rejected);
    });
    mainForm->N7->trigger();
    mainForm->N7->trigger();
    VERIFY_SEAM(*m_seam);
    QCOMPARE(ini.readString(QStringLiteral("tolvaner"), QStringLiteral("Input")), QStringLiteral("拼音输入法"));
    // The backup setting of the same file is kept.
    QCOMPARE(ini.readString(QStringLiteral("backup"), QStringLiteral("Folder")), m_program->backupFolder());
}

void TestShellDialogs::inputMethodIniNotWritable()
{
    QFile::remove(m_program->iniPath());
    // A folder of the same name makes every attempt to write the file fail. mkpath also fails if
    // the file is still there, so this check covers the removal as well.
    QVERIFY(QDir().mkpath(m_program->iniPath()));  // a folder in the file's place
    m_seam->expectModal(QStringLiteral("srfForm"), [](QDialog *w) {
        InputMethod{w}.ok()->click();
        [&] { QVERIFY(w->isVisible()); }();  // the dialog stays open
        return int(QDialog::Rejected);
    });
    m_seam->expectErrorBox(QStringLiteral("无法写入文件 %1").arg(m_program->iniPath()));
    mainForm->N7->trigger();
    VERIFY_SEAM(*m_seam);
    QDir(m_program->iniPath()).removeRecursively();
}

// main() needs only the class declaration, so a slot defined below it still links.
QTEST_MAIN(TestShellDialogs)
// 取消 of the shift change and of the password change closes the dialog
// with the operator and his password as they were.
void TestShellDialogs::cancelChangesNothing()
{
    const QString password = storedPassword(*m_program, QStringLiteral("张三"));
    const QString op = CurrentOperator;
    // One script serves both dialogs because each has an Edit1 and a BitBtn2. VERIFY_SEAM runs in
    // every round, so a failure belongs to the window just opened.
    for (const char *window : {"reloginForm", "changemmForm"}) {
        m_seam->expectModal(QString::fromLatin1(window), [](QDialog *w) {
            control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("abc"));
            press(w, "BitBtn2");
            [&] { QVERIFY(!w->isVisible()); }();
            // The handler answers Accepted although the dialog was cancelled, and the operator and
            // password must still be unchanged.
            return int(QDialog::Accepted);
        });
        // Wrapping the name in QByteArray compares the text; == on two const char pointers would
        // compare addresses.
        press(mainForm, QByteArray(window) == "reloginForm" ? "SpeedButton30" : "SpeedButton28");
        VERIFY_SEAM(*m_seam);
    }
    QCOMPARE(CurrentOperator, op);
    QCOMPARE(storedPassword(*m_program, QStringLiteral("张三")), password);
}

#include "tst_shelldialogs.moc"
