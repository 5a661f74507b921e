// The agency's details and the contract templates: launchers, loading,
// saves with their refusals, the chooser, 打开 through the desktop, delete.
#include "admin/gsxx.h"
#include "admin/htxx.h"
#include "admin/htyb.h"
#include "app/login.h"
#include "app/main.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "db/changes.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The literals hold Chinese text, so they are read as UTF-8 whatever the locale of the machine.
QString s(const char *u) { return QString::fromUtf8(u); }
const QString kTitle = QStringLiteral("提示信息");
// This array and the next run in step: index i names a column and the box that edits it, so both
// must be changed together.
const char *const kCompanyColumns[5] = {"公司名称", "公司电话", "电子邮箱", "公司网址", "公司地址"};
const char *const kCompanyBoxes[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

// The seam that also notes where each file chooser starts.
class ChooserSeam : public ScriptedSeam {
public:
    // The start folders in call order. A test can compare the whole list and so also see how often
    // the chooser was opened.
    QStringList folders;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        // Noted before the call is passed on; the answer itself still comes from the scripted base
        // class.
        folders << dir;
        return ScriptedSeam::openFileName(parent, caption, dir, filter);
    }
};

db::Connection *conn() { return tolvanerDMForm->mainADOC; }
db::Dataset *templates() { return tolvanerDMForm->ADODS_htyb; }
QLineEdit *companyBox(int i) { return control<QLineEdit>(gsxxForm, kCompanyBoxes[i]); }
QLineEdit *templateBox(const char *name) { return control<QLineEdit>(htxxForm, name); }

// The company rows, each as its five texts.
QList<QStringList> companyRows()
{
    // A dataset of its own, so that checking the table does not move or reopen one the program
    // uses.
    db::Dataset rows(conn(), QStringLiteral("rows"));
    rows.setCommandText(QStringLiteral("select * from [用户信息]"));
    rows.open();
    QList<QStringList> out;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList row;
        // Read by name, because the order of columns from "select *" is the table's own and need
        // not match the array.
        for (const char *c : kCompanyColumns)
            row << rows.fieldByName(s(c)).asString();
        out << row;
    }
    return out;
}

// [合同名称] | [存放路径] of every template, in key order.
QStringList templateRows()
{
    db::Dataset rows(conn(), QStringLiteral("rows"));
    rows.setCommandText(QStringLiteral("select [合同名称],[存放路径] from [合同样本] order by [编号]"));
    rows.open();
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.field(0).asString() + u'|' + rows.field(1).asString();
    return out;
}

// Returns the new row's key, which modifyTemplate compares with the number the dialog took over.
qint64 addTemplate(ProgramFolder &p, const QString &name, const QString &path)
{
    p.exec(s("insert into [合同样本] ([合同名称],[存放路径]) values (:n,:p)"), {{s("n"), name}, {s("p"), path}});
    return conn()->lastInsertRowId();
}

QString makeFile(const QString &path)
{
    // The folder is made first, since opening a file for writing does not create the folders above
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Ends the whole run: without its file, a test about opening or keeping that file would prove
    // nothing.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write("contract");
    return path;
}

} // namespace

// Each test, and each data row of one, gets a new seam and a new logged-in program from init.
// Modal windows are scripted: the test first tells the seam what to do in the window, then
// triggers the control that opens it. A QVERIFY or QCOMPARE that fails inside such a body leaves
// only the body; the test is marked as failed, but the lines after the window still run.
class TestCompany : public QObject {
    Q_OBJECT
    ChooserSeam *seam = nullptr;
    // Made after the seam and deleted before it, so the seam is there for as long as the program
    // is.
    ProgramFolder *program = nullptr;

    // Only registers the body; the caller must open the window afterwards. Rejected is returned
    // whether or not the body has already closed the window with one of its buttons, so the tests
    // judge a save by the table and not by this result.
    void whileModal(const char *window, const std::function<void()> &body)
    {
        seam->expectModal(s(window), [body](QDialog *) {
            body();
            return int(QDialog::Rejected);
        });
    }
    // The template list as its launcher shows it, body run meanwhile.
    void whileTemplatesShown(const std::function<void()> &body)
    {
        // Registered before the trigger below, which returns only when the list window has closed.
        // A dialog that the body opens is registered the same way from inside it.
        whileModal("htybForm", body);
        mainForm->N24->trigger();
    }

private slots:
    void init()
    {
        seam = new ChooserSeam;
        program = new ProgramFolder;
        QVERIFY(program->start());
        QVERIFY(program->login());
    }
    void cleanup()
    {
        delete program;
        delete seam;
    }

    void companyLaunchersLoadTheRow_data();
    void companyLaunchersLoadTheRow();
    void companySaveStoresTrimmedTexts();
    void companyNameRequired();
    void companyRowMissing();

    void templateLauncherLaysOutTheList();
    void addTemplateThroughTheChooser();
    void cancelledChooserKeepsThePath();
    void modifyTemplate();
    void templateRefusals_data();
    void templateRefusals();
    void failedTemplateSaveKeepsTheList();
    void deleteTemplateLeavesTheFile();
    void openHandsTheStoredPath_data();
    void openHandsTheStoredPath();
    void missingTemplateFile();
    void nothingOnAnEmptyList();
};

// The three controls that open the same window: a menu action and two tool buttons, given by
// object name.
void TestCompany::companyLaunchersLoadTheRow_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("menu") << s("N23");
    QTest::newRow("page") << s("SpeedButton12");
    QTest::newRow("toolbar") << s("SpeedButton29");
}

void TestCompany::companyLaunchersLoadTheRow()
{
    QFETCH(QString, source);
    // The null e-mail address checks that a null column comes up as an empty box and not as some
    // text.
    program->exec(s("update [用户信息] set [公司名称]='甲公司',[公司电话]='0000-1',[电子邮箱]=null,"
                    "[公司网址]='w',[公司地址]='路1号'"));
    // Box 2 is the one whose column is null. With "old" in it beforehand, an empty box shows that
    // loading wrote to it and did not just skip the null.
    companyBox(2)->setText(s("old"));
    whileModal("gsxxForm", [] {
        const QStringList expected{s("甲公司"), s("0000-1"), QString(), s("w"), s("路1号")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(companyBox(i)->text(), expected[i]);
    });
    // N23 is a QAction and the two SpeedButtons are tool buttons. The search by type gives null
    // for the buttons, which leads to the second branch.
    if (auto *action = mainForm->findChild<QAction *>(source))
        action->trigger();
    else
        mainForm->findChild<QToolButton *>(source)->click();
    VERIFY_SEAM(*seam);
    // The list dataset must be closed again once the window is done.
    QVERIFY(!tolvanerDMForm->ADODS_list->active());
}

void TestCompany::companySaveStoresTrimmedTexts()
{
    // Set up before the save, so that the count below covers all notices the save sends.
    QSignalSpy notices(conn()->notices(), &db::ChangeNotices::changed);
    whileModal("gsxxForm", [] {
        // Blanks on both sides here and a leading one in the next line; both must be gone from the
        // stored row.
        companyBox(0)->setText(s("  乙房产 "));
        companyBox(1)->setText(s(" 0000-2"));
        for (int i = 2; i < 5; ++i)
            companyBox(i)->clear();
        control<QPushButton>(gsxxForm, "BitBtn1")->click();
        // A save that succeeds closes the window within the click, before the body returns.
        QVERIFY(!gsxxForm->isVisible());
    });
    mainForm->N23->trigger();
    VERIFY_SEAM(*seam);
    QCOMPARE(companyRows(), (QList<QStringList>{{s("乙房产"), s("0000-2"), QString(), QString(), QString()}}));
    // companyRows gives texts, in which null and empty compare equal. This query tells them apart:
    // a cleared box is stored as '' and not as null.
    QCOMPARE(conn()->scalar(s("select count(*) from [用户信息] where [电子邮箱]='' and [公司地址]=''")).toInt(), 1);
    // The save is announced, once, and the main window shows the new name
    // where the login put it.
    QCOMPARE(notices.size(), 1);
    // Each entry of the spy holds the arguments of one signal: first the kind of change, then what
    // was changed.
    QCOMPARE(notices[0][0].value<db::Change>(), db::Change::Modified);
    QCOMPARE(notices[0][1].value<db::Entity>(), db::Entity::Company);
    QCOMPARE(mainForm->StatusBar1->panelText(2), s(" 本软件使用单位：乙房产"));
    QVERIFY(mainForm->windowTitle().endsWith(s("乙房产")));
    QVERIFY(!mainForm->windowTitle().contains(s("示范房产中介有限公司")));
    // The login shows the same texts.
    const QString caption = mainForm->windowTitle();
    // Takes the name off the window first. Otherwise the checks after the login would pass on the
    // text that the save had left there.
    mainForm->ShowAgency(QString());
    LoginForm->FormCreate();
    QVERIFY(program->login());
    QCOMPARE(mainForm->windowTitle(), caption);
    QCOMPARE(mainForm->StatusBar1->panelText(2), s(" 本软件使用单位：乙房产"));
}

void TestCompany::companyNameRequired()
{
    // Rows and panel are kept from before, so that the refusal and the cancel can both be shown to
    // have changed nothing.
    const QList<QStringList> before = companyRows();
    const QString panel = mainForm->StatusBar1->panelText(2);
    whileModal("gsxxForm", [this] {
        gsxxForm->activateWindow();
        // QApplication::focusWidget gives a widget only while a window of the program is active,
        // so the check further down has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(gsxxForm));
        companyBox(0)->setText(s("   "));
        companyBox(1)->setText(s("0000-9"));
        // Puts the focus on another box, so that finding it on the first one proves the refusal
        // moved it.
        companyBox(1)->setFocus();
        // Must be scripted before the click, because the message is shown and answered while the
        // click is still running.
        seam->expectMessage(s("公司名称不能为空！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        control<QPushButton>(gsxxForm, "BitBtn1")->click();
        // Checked here as well as after the window, so that a wrong message shows up before the
        // cancel button is tried.
        VERIFY_SEAM(*seam);
        QVERIFY(gsxxForm->isVisible());
        QCOMPARE(QApplication::focusWidget(), companyBox(0));
        // 取消 writes nothing either.
        control<QPushButton>(gsxxForm, "BitBtn2")->click();
        QVERIFY(!gsxxForm->isVisible());
    });
    mainForm->N23->trigger();
    VERIFY_SEAM(*seam);
    QCOMPARE(companyRows(), before);
    QCOMPARE(mainForm->StatusBar1->panelText(2), panel);
}

// Should the row be missing, the save makes it instead of reporting a write
// that did not happen.
void TestCompany::companyRowMissing()
{
    // With the table empty, the load finds no row and the five boxes must come up empty.
    program->exec(s("delete from [用户信息]"));
    whileModal("gsxxForm", [] {
        for (int i = 0; i < 5; ++i)
            QVERIFY(companyBox(i)->text().isEmpty());
        companyBox(0)->setText(s("丙公司"));
        companyBox(4)->setText(s(" 大街 "));
        control<QPushButton>(gsxxForm, "BitBtn1")->click();
    });
    mainForm->SpeedButton29->click();
    VERIFY_SEAM(*seam);
    // Exactly one row is expected, with the address trimmed and the boxes that were left alone
    // stored as empty texts.
    QCOMPARE(companyRows(), (QList<QStringList>{{s("丙公司"), QString(), QString(), QString(), s("大街")}}));
}

// The launcher opens the dataset, ties it to the grid and sets the columns: the first one hidden,
// the other two 160 and 460 wide. Closing the window must close the dataset again.
void TestCompany::templateLauncherLaysOutTheList()
{
    addTemplate(*program, s("租赁合同"), s("/nowhere/a.doc"));
    whileTemplatesShown([] {
        QVERIFY(templates()->active());
        auto *grid = control<ui::DBGrid>(htybForm, "DBGrid1");
        QCOMPARE(grid->dataset(), templates());
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->columnWidth(1), 160);
        QCOMPARE(grid->columnWidth(2), 460);
    });
    VERIFY_SEAM(*seam);
    QVERIFY(!templates()->active());
}

void TestCompany::addTemplateThroughTheChooser()
{
    addTemplate(*program, s("旧合同"), s("/nowhere/old.doc"));
    // The file lies in the demo folder under the program's path, the folder where the chooser is
    // expected to start.
    const QString chosen = makeFile(program->path() + s("demo/买卖合同.doc"));
    whileTemplatesShown([&] {
        // Standing on the last row makes the later check for row 1 mean something.
        templates()->last();
        // A number and a name as an earlier use of the dialog could leave them; add mode has to
        // open with empty boxes all the same.
        htxxForm->EditedNo = 77;
        templateBox("Edit1")->setText(s("left over"));
        whileModal("htxxForm", [&] {
            QVERIFY(htxxForm->AddMode);
            QVERIFY(templateBox("Edit1")->text().isEmpty());
            QVERIFY(templateBox("Edit2")->text().isEmpty());
            // The answer is queued before the button is pressed, since the chooser returns within
            // the click.
            seam->answerOpenFile(chosen);
            control<QToolButton>(htxxForm, "SpeedButton1")->click();
            QCOMPARE(templateBox("Edit2")->text(), chosen);
            // The blanks around the name must not reach the table; the comparison at the end has
            // it without them.
            templateBox("Edit1")->setText(s(" 买卖合同 "));
            control<QPushButton>(htxxForm, "BitBtn1")->click();
            QVERIFY(!htxxForm->isVisible());
        });
        control<QToolButton>(htybForm, "SpeedButton1")->click();
        // The list was reopened and stands on its first row.
        QVERIFY(templates()->active());
        QCOMPARE(templates()->recordCount(), 2);
        QCOMPARE(templates()->recNo(), 1);
        // The list was closed and opened again for the save, and the column widths must still be
        // in force afterwards.
        QCOMPARE(control<ui::DBGrid>(htybForm, "DBGrid1")->columnWidth(2), 460);
    });
    VERIFY_SEAM(*seam);
    // One entry only: the chooser was opened once and started in the demo folder, although the row
    // already in the list points elsewhere.
    QCOMPARE(seam->folders, QStringList{program->path() + s("demo")});
    QCOMPARE(templateRows(), (QStringList{s("旧合同|/nowhere/old.doc"), s("买卖合同|") + chosen}));
}

void TestCompany::cancelledChooserKeepsThePath()
{
    whileTemplatesShown([this] {
        whileModal("htxxForm", [this] {
            templateBox("Edit2")->setText(s("D:\\合同\\typed.doc"));
            // An empty name is what a cancelled chooser returns. The path typed before must stay
            // in the box.
            seam->answerOpenFile(QString());
            control<QToolButton>(htxxForm, "SpeedButton1")->click();
            QCOMPARE(templateBox("Edit2")->text(), s("D:\\合同\\typed.doc"));
            templateBox("Edit1")->setText(s("手写"));
            // A path that points nowhere is accepted.
            control<QPushButton>(htxxForm, "BitBtn1")->click();
        });
        control<QToolButton>(htybForm, "SpeedButton1")->click();
        // 取消 adds nothing.
        whileModal("htxxForm", [] {
            templateBox("Edit1")->setText(s("不要"));
            press(htxxForm, "BitBtn2");
            QVERIFY(!htxxForm->isVisible());
        });
        // The dialog is opened a second time within the same list window, which is why it was
        // registered once more just above.
        control<QToolButton>(htybForm, "SpeedButton1")->click();
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(templateRows(), QStringList{s("手写|D:\\合同\\typed.doc")});
}

void TestCompany::modifyTemplate()
{
    addTemplate(*program, s("甲"), s("/a.doc"));
    // The middle row of three is edited, so that a save hitting the first or the last row would
    // show up in the final comparison.
    const qint64 second = addTemplate(*program, s("乙"), s("/b.doc"));
    addTemplate(*program, s("丙"), s("/c.doc"));
    whileTemplatesShown([&] {
        // Record numbers start at 1, so this is the second row, whose key was kept above.
        templates()->setRecNo(2);
        whileModal("htxxForm", [&] {
            QVERIFY(!htxxForm->AddMode);
            QCOMPARE(htxxForm->EditedNo, int(second));
            QCOMPARE(templateBox("Edit1")->text(), s("乙"));
            QCOMPARE(templateBox("Edit2")->text(), s("/b.doc"));
            templateBox("Edit1")->setText(s("乙二 "));
            templateBox("Edit2")->setText(s(" /a.doc"));  // the same path twice is allowed
            control<QPushButton>(htxxForm, "BitBtn1")->click();
        });
        // A double click on a row opens the dialog for changing it, with AddMode off.
        doubleClickRow(htybForm, "DBGrid1");
        // The save was made from row 2; the reopened list stands on its first row again.
        QCOMPARE(templates()->recNo(), 1);
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(templateRows(), (QStringList{s("甲|/a.doc"), s("乙二|/a.doc"), s("丙|/c.doc")}));
}

void TestCompany::templateRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Both texts are blank here, which fixes the order of the checks: only the message about the
    // name may appear.
    QTest::newRow("both empty: the name first") << s("  ") << s(" ") << s("合同文件名称不能为空！") << s("Edit1");
    QTest::newRow("name of blanks") << s("   ") << s("/x.doc") << s("合同文件名称不能为空！") << s("Edit1");
    QTest::newRow("path of blanks") << s("合同") << s("   ") << s("合同文件路径不能为空！") << s("Edit2");
}

void TestCompany::templateRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    whileTemplatesShown([&] {
        whileModal("htxxForm", [&] {
            htxxForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(htxxForm));
            templateBox("Edit1")->setText(name);
            templateBox("Edit2")->setText(path);
            // The focus starts on the cancel button, so it can be on the named box only if the
            // refusal put it there.
            control<QPushButton>(htxxForm, "BitBtn2")->setFocus();
            seam->expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
            control<QPushButton>(htxxForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            QVERIFY(htxxForm->isVisible());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        });
        control<QToolButton>(htybForm, "SpeedButton1")->click();
        // A refused save must leave the list behind the dialog open.
        QVERIFY(templates()->active());
    });
    VERIFY_SEAM(*seam);
    QVERIFY(templateRows().isEmpty());
}

void TestCompany::failedTemplateSaveKeepsTheList()
{
    addTemplate(*program, s("甲"), s("/a.doc"));
    // Makes the database itself refuse each new row with the text "refused". It is created after
    // the first template is in, as that insert would fail too.
    program->exec(s("create trigger [no_new] before insert on [合同样本] begin select raise(abort, 'refused'); end"));
    whileTemplatesShown([this] {
        whileModal("htxxForm", [this] {
            templateBox("Edit1")->setText(s("乙"));
            templateBox("Edit2")->setText(s("/b.doc"));
            // The error comes from the database and is shown as an error box, unlike the dialog's
            // own refusals, which are messages.
            seam->expectErrorBox(s("refused"));
            control<QPushButton>(htxxForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            QVERIFY(htxxForm->isVisible());
        });
        control<QToolButton>(htybForm, "SpeedButton1")->click();
        QVERIFY(templates()->active());
        QCOMPARE(templates()->recordCount(), 1);
        // The dataset and the grid's model are checked separately, so a grid that went empty over
        // an intact dataset would be noticed.
        QCOMPARE(control<ui::DBGrid>(htybForm, "DBGrid1")->model()->rowCount(), 1);
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(templateRows(), QStringList{s("甲|/a.doc")});
}

void TestCompany::deleteTemplateLeavesTheFile()
{
    // A real file, so that its existence after the delete can be tested.
    const QString file = makeFile(program->path() + s("demo/a.doc"));
    addTemplate(*program, s("甲"), file);
    addTemplate(*program, s("乙"), s("/b.doc"));
    whileTemplatesShown([this] {
        const QString confirm = s("删除后将不能恢复，确定删除吗？");
        // The first answer is Cancel and both rows must stay. The same button is then pressed
        // again with OK, and the current row, the first one, goes.
        seam->expectMessage(confirm, ui::MsgIcon::Question, ui::MsgResult::Cancel, kTitle);
        control<QToolButton>(htybForm, "SpeedButton3")->click();
        QCOMPARE(templates()->recordCount(), 2);
        seam->expectMessage(confirm, ui::MsgIcon::Question, ui::MsgResult::Ok, kTitle);
        control<QToolButton>(htybForm, "SpeedButton3")->click();
        QCOMPARE(templates()->recordCount(), 1);
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(templateRows(), QStringList{s("乙|/b.doc")});
    QVERIFY(QFile::exists(file));
}

// The names contain characters with a meaning in a shell (blank, ampersand, semicolon, quotes) or
// in a URL (percent, hash). Each has to arrive as a plain part of the file name.
void TestCompany::openHandsTheStoredPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << s("合同.doc");
    QTest::newRow("blanks and shell characters") << s("a b & c; rm -rf $(x) \"q\".doc");
    QTest::newRow("percent and hash") << s("50% #1.doc");
}

// 打开 hands exactly the stored path to the desktop as a local file; nothing
// is run.
void TestCompany::openHandsTheStoredPath()
{
    QFETCH(QString, fileName);
    const QString path = makeFile(program->path() + s("demo/") + fileName);
    // A first row with another path, so that row 2 must be selected and its path used.
    addTemplate(*program, s("其他"), s("/nowhere/x.doc"));
    addTemplate(*program, s("合同"), path);
    whileTemplatesShown([] {
        templates()->setRecNo(2);
        control<QToolButton>(htybForm, "SpeedButton4")->click();
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(seam->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    // Turning the URL back into a path must give the stored text. For "50% #1.doc" that holds only
    // if the percent sign and the hash were taken as characters of the name.
    QCOMPARE(seam->openedUrls()[0].toLocalFile(), path);
}

void TestCompany::missingTemplateFile()
{
    // A folder whose name ends like a document: the path exists but is no file, and must be
    // reported like a missing one.
    QDir().mkpath(program->path() + s("demo/folder.doc"));
    // Three ways to have no file: a path that does not exist, a folder, and an empty path. For the
    // last, the message has nothing between its two halves.
    const QString paths[3] = {s("/nowhere/租赁合同.doc"), program->path() + s("demo/folder.doc"), QString()};
    for (const QString &p : paths)
        addTemplate(*program, s("合同"), p);
    whileTemplatesShown([&] {
        for (int row = 1; row <= 3; ++row) {
            // Rows count from 1 and the array from 0, hence the row - 1 below; the list shows the
            // templates in the order they were added.
            templates()->setRecNo(row);
            seam->expectMessage(s("没有找到") + paths[row - 1] + s("这个合同文件！"), ui::MsgIcon::Exclamation,
                                ui::MsgResult::Ok, kTitle);
            control<QToolButton>(htybForm, "SpeedButton4")->click();
            VERIFY_SEAM(*seam);
        }
    });
    VERIFY_SEAM(*seam);
    QVERIFY(seam->openedUrls().isEmpty());
    QCOMPARE(templateRows().size(), 3);
}

// With no row to act on, changing, deleting and opening must show neither a dialog nor a message.
// Nothing is registered with the seam except the list window itself.
void TestCompany::nothingOnAnEmptyList()
{
    whileTemplatesShown([] {
        for (const char *b : {"SpeedButton2", "SpeedButton3", "SpeedButton4"})
            control<QToolButton>(htybForm, b)->click();
        doubleClickRow(htybForm, "DBGrid1");
    });
    VERIFY_SEAM(*seam);
    // And on a closed list.
    press(htybForm, "SpeedButton2");
    // The launcher closed the dataset when its window closed, so these presses meet a list that is
    // not even open.
    press(htybForm, "SpeedButton3");
    press(htybForm, "SpeedButton4");
    VERIFY_SEAM(*seam);
    QVERIFY(seam->openedUrls().isEmpty());
}

// The include after this line brings in the meta-object code of the class above, which is needed
// because a Q_OBJECT class is declared in a source file here.
QTEST_MAIN(TestCompany)
#include "tst_company.moc"
