// Employees and departments: the launcher, the employee dialog's defaults,
// loading, validation and save, delete, search, the printed list, the
// department list and dialog, and the employee as the agent picker sees it.
#include "admin/bmgl.h"
#include "admin/bmxx.h"
#include "admin/mypreview.h"
#include "admin/xzgw.h"
#include "admin/yggl.h"
#include "admin/ygxx.h"
#include "app/login.h"
#include "app/main.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "listings/fyxx.h"
#include "report/pdfexport.h"
#include "report/reportlayout.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QFileInfo>
#include <QtTest>

namespace {

// The table names, column names and messages are Chinese literals in UTF-8; each one passes
// through here before it is compared or sent.
QString s(const char *u) { return QString::fromUtf8(u); }
const QString kTitle = QStringLiteral("提示信息");
// The same question is asked by the employee list and the department list, so both delete tests
// share it.
const QString kConfirm = QStringLiteral("删除后将不能恢复，确定删除吗？");

db::Dataset *employees() { return tolvanerDMForm->ADODS_ygxx; }
db::Dataset *deptList() { return tolvanerDMForm->ADODS_bmxx; }

// Looks a control up by object name in the employee dialog. A line edit is the default type, as
// most of the boxes asked for are line edits.
template <typename T = QLineEdit>
T *dlg(const char *name) { return control<T>(ygxxForm, name); }
QComboBox *combo(const char *name) { return dlg<QComboBox>(name); }
ui::TDateEdit *date(const char *name) { return dlg<ui::TDateEdit>(name); }
template <typename T = QLineEdit>
T *dept(const char *name) { return control<T>(bmxxForm, name); }
// The two lists' controls by name.
template <typename T = QLineEdit>
T *list(const char *name) { return control<T>(ygglForm, name); }
template <typename T>
T *depts(const char *name) { return control<T>(bmglForm, name); }

// The texts in display order, so that one comparison checks the content and the order of a pick
// list.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Column of the dataset's visible rows.
QStringList column(db::Dataset *ds, int col)
{
    QStringList out;
    // Rows are counted from 0 here, while setRecNo and recNo count from 1. Under a filter the
    // count covers just the rows found.
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, col).toString();
    return out;
}

// Adds a row with a value in each column, so that a test names only what matters to it. An entry
// in "more" replaces the default of the same column: {所属部门: 销售部} changes the department and leaves
// the other twelve as they are.
void addEmployee(ProgramFolder &p, const QString &no, const QString &name,
                 const QHash<QString, db::Value> &more = {})
{
    QHash<QString, db::Value> v{{s("员工编号"), no}, {s("员工姓名"), name}, {s("性别"), s("男")},
                                {s("联系电话"), QString()}, {s("所属部门"), QString()},
                                {s("就职日期"), QDate(2020, 1, 2)}, {s("籍贯"), QString()},
                                {s("学历"), s("本科")}, {s("婚姻状况"), s("未婚")},
                                {s("出生日期"), QDate(1990, 5, 6)}, {s("身份证号"), QString()},
                                {s("住址"), QString()}, {s("备注"), QString()}};
    // Runs after the defaults are in, because a later insert under the same key replaces the
    // earlier value.
    for (auto it = more.begin(); it != more.end(); ++it)
        v.insert(it.key(), it.value());
    QStringList cols, marks;
    QHash<QString, db::Value> params;
    int i = 0;
    // A QHash has no fixed order, so column, marker and value are taken from the same step of one
    // loop. The thirteen columns get the markers :p0 to :p12.
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        cols << QLatin1Char('[') + it.key() + QLatin1Char(']');
        marks << QStringLiteral(":p%1").arg(i);
        params.insert(QStringLiteral("p%1").arg(i), it.value());
    }
    // The two-argument form of arg puts in both texts at once, so a percent sign in the first
    // would not be taken for a place to fill.
    p.exec(QStringLiteral("insert into [员工信息] (%1) values (%2)").arg(cols.join(','), marks.join(',')), params);
}

// Departments are listed in the order they were stored, so the order of the calls matters to the
// tests that compare lists.
void addDepartment(ProgramFolder &p, const QString &no, const QString &name)
{
    p.exec(s("insert into [部门信息] ([部门编号],[部门名称]) values (:n,:m)"), {{s("n"), no}, {s("m"), name}});
}

// One column of one employee, as text. The column name goes into the statement itself, since a
// name cannot be bound as a parameter; the employee number is bound. A null and an empty text look
// alike in the result.
QString stored(const QString &no, const char *col)
{
    return tolvanerDMForm->mainADOC
        ->scalar(QStringLiteral("select [%1] from [员工信息] where [员工编号]=:n").arg(s(col)), {{s("n"), no}})
        .toString();
}

// Counts the rows in the table itself, whatever filter the window's dataset has on.
int rows(const char *table)
{
    return int(tolvanerDMForm->mainADOC->scalar(QStringLiteral("select count(*) from [%1]").arg(s(table))).toInt());
}

// Runs body while the named window is shown by the opener; the window is
// closed afterwards unless body closed it.
void whileShown(ScriptedSeam &seam, const char *window, const std::function<void()> &opener,
                const std::function<void()> &body)
{
    // Registered before the opener runs, because the opener returns only after the window has
    // closed. The body is captured by value, so the registered step does not depend on this call's
    // parameter.
    seam.expectModal(s(window), [body](QDialog *) {
        body();
        return int(QDialog::Rejected);
    });
    opener();
}

// The visible preview windows among all top-level windows. Qt gives no order for them, so a test
// with two previews has to tell them apart by content.
QList<TDovrPreview *> previews()
{
    QList<TDovrPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TDovrPreview *>(w); p && p->isVisible())
            out << p;
    return out;
}

} // namespace

// Each test and data row starts with a new program folder and a fixed clock. Unlike the tests of
// the agency's details, init does not log in: the test of the right logs in with its own operator,
// and the others prepare the list directly. A check that fails inside a window's body leaves only
// that body, and the lines after the window still run.
class TestEmployees : public QObject {
    Q_OBJECT
    ScriptedSeam *seam = nullptr;
    // Made after the seam and deleted before it. A test adds its rows through it after start.
    ProgramFolder *program = nullptr;

    // The employee window as its launcher prepares it (not shown).
    void prepareList() { QVERIFY(ygglForm->PrepareForLaunch()); }

private slots:
    void init()
    {
        // Set before the program starts. The dates that a new employee is offered come from this
        // day, so addDefaultsAndSave can expect 2025-03-07.
        db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
        seam = new ScriptedSeam;
        program = new ProgramFolder;
        QVERIFY(program->start());
    }
    void cleanup()
    {
        // The previews are not modal and stay open after a test, so they are closed here;
        // otherwise the next test would count them.
        for (TDovrPreview *p : previews())
            p->close();
        // Carries out the deletions that were put off with deleteLater now, while the program and
        // the seam still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete program;
        delete seam;
        // Hands the clock an invalid time, so that the fixed day does not outlast the test.
        db::Clock::setNow(QDateTime());
    }

    void launcherNeedsTheRight_data();
    void launcherNeedsTheRight();
    void addDefaultsAndSave();
    void saveRefusals_data();
    void saveRefusals();
    void failedWriteKeepsTheList();
    void editLoadsAndKeepsTheNumber();
    void storedDates_data();
    void storedDates();
    void enterMovesThroughTheDialog();
    void escKeepsTheDialogs();
    void deleteAsksFirst();
    void nothingOnAnEmptyList_data();
    void nothingOnAnEmptyList();
    void searchAndPrint();
    void reportLayout();
    void departments();
    void departmentRefusals_data();
    void departmentRefusals();
    void newEmployeeInTheAgentPicker();
};

void TestEmployees::launcherNeedsTheRight_data()
{
    // Three states and not two: an operator may have no row at all for the right, which an invalid
    // QVariant stands for.
    QTest::addColumn<QVariant>("right");  // invalid: no rights row
    QTest::newRow("no row") << QVariant();
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("true") << QVariant(true);
}

void TestEmployees::launcherNeedsTheRight()
{
    QFETCH(QVariant, right);
    program->addOperator(s("张三"), s("abc"));
    // Skipped for the invalid value, so that the operator really has no entry for this right.
    if (right.isValid())
        program->setRight(s("张三"), s("员工管理"), right.toBool());
    // Run again after the operator was added, and before the login that uses him.
    LoginForm->FormCreate();
    QVERIFY(program->login(s("张三"), s("abc")));
    addEmployee(*program, s("E002"), s("李四"));
    // Stored after E002, so the order checked below shows that the list sorts by number and not by
    // storage.
    addEmployee(*program, s("E001"), s("王五"));
    // Text left from an earlier search; the launcher has to clear it before the window is seen.
    list<QLineEdit>("Edit1")->setText(s("旧的查询"));

    // An invalid QVariant converts to false, so "no row" and "false" share this branch: one
    // message, and the list is never opened.
    if (!right.toBool()) {
        seam->expectMessage(s("对不起，您无权进行员工管理操作！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        mainForm->N25->trigger();
        VERIFY_SEAM(*seam);
        QVERIFY(!employees()->active());
        return;
    }
    whileShown(*seam, "ygglForm", [] { mainForm->N25->trigger(); }, [] {
        QVERIFY(employees()->active());
        QCOMPARE(column(employees(), 0), (QStringList{s("E001"), s("E002")}));
        QVERIFY(list<QLineEdit>("Edit1")->text().isEmpty());
        auto *grid = list<ui::DBGrid>("DBGrid1");
        // One width for each of the thirteen columns, in the order of the grid; none of them may
        // be hidden.
        const int widths[13] = {70, 70, 50, 90, 90, 70, 100, 70, 70, 70, 100, 100, 150};
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(grid->columnWidth(i), widths[i]);
            QVERIFY(!grid->isColumnHidden(i));
        }
        // The search stays until the window closes.
        list<QLineEdit>("Edit1")->setText(s("李"));
        press(ygglForm, "BitBtn1");
        // Of the two employees, 李四 and 王五, just the first contains the text searched for.
        QCOMPARE(employees()->recordCount(), 1);
    });
    VERIFY_SEAM(*seam);
    QVERIFY(!employees()->active());
    // Closing the window must switch off the filter as well as close the dataset; otherwise the
    // next opening would show part of the list.
    QVERIFY(!employees()->filtered());
}

void TestEmployees::addDefaultsAndSave()
{
    // The higher number goes in first, so that stored order and number order differ and the pick
    // list can be told to follow the first.
    addDepartment(*program, s("D02"), s("销售部"));
    addDepartment(*program, s("D01"), s("行政部"));
    addEmployee(*program, s("E001"), s("张三"), {{s("所属部门"), s("销售部")}});
    addEmployee(*program, s("E009"), s("赵六"));
    prepareList();
    // The dialog keeps what the last showing left.
    dlg("Edit1")->setEnabled(false);
    // This text, the disabled number box, the fourth degree and the memo text stand for an earlier
    // use of the dialog. Add mode has to reset them all.
    dlg("Edit3")->setText(s("left over"));
    combo("ComboBox2")->setCurrentIndex(3);
    dlg<QPlainTextEdit>("Memo1")->setPlainText(s("old"));
    // A search is on: the save keeps it.
    list<QLineEdit>("Edit1")->setText(s("张"));
    // Finds 张三 and leaves out 赵六. The new employee is also named 张三, so he must appear in the list
    // after the save.
    press(ygglForm, "BitBtn1");

    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton1"); }, [] {
        QVERIFY(ygxxForm->AddMode);
        QVERIFY(dlg("Edit1")->isEnabled());
        for (const char *n : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
            QVERIFY2(dlg(n)->text().isEmpty(), n);
        QVERIFY(dlg<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
        QCOMPARE(items(combo("ComboBox1")), (QStringList{s("男"), s("女")}));
        QCOMPARE(items(combo("ComboBox2")), (QStringList{s("博士研究生"), s("研士研究生"), s("本科"), s("专科"),
                                                         s("高中"), s("初中"), s("小学")}));
        QCOMPARE(items(combo("ComboBox3")), (QStringList{s("未婚"), s("已婚")}));
        QCOMPARE(combo("ComboBox1")->currentText(), s("男"));
        // The leftover choice was index 3; a new employee starts with the first entry again.
        QCOMPARE(combo("ComboBox2")->currentText(), s("博士研究生"));
        QCOMPARE(combo("ComboBox3")->currentText(), s("未婚"));
        // Departments in stored order, no blank first item, none chosen.
        QCOMPARE(items(combo("ComboBox4")), (QStringList{s("销售部"), s("行政部")}));
        // A department is not preselected, unlike the other three lists.
        QCOMPARE(combo("ComboBox4")->currentIndex(), -1);
        QCOMPARE(date("DateEdit1")->Text(), s("2025-03-07"));
        QCOMPARE(date("DateEdit2")->Text(), s("2025-03-07"));
        // All of them are pick-only, so nothing can be typed that is not in the list.
        for (QComboBox *c : ygxxForm->findChildren<QComboBox *>())
            QVERIFY(!c->isEditable());

        // The blanks here and in the next two boxes must be trimmed; the row is looked up below
        // under E005 without them.
        dlg("Edit1")->setText(s(" E005 "));
        dlg("Edit2")->setText(s(" 张三 "));  // a name may repeat
        dlg("Edit4")->setText(s("0000-1234 "));
        dlg("Edit6")->setText(s("和平路1号"));
        combo("ComboBox1")->setCurrentIndex(1);
        combo("ComboBox2")->setCurrentIndex(2);
        // Typed without leading zeros; the stored date is 1988-01-09.
        date("DateEdit1")->setText(s("1988-1-9"));
        // The line break and blanks at both ends go, while the break between the two lines stays.
        // The stored remark is exactly those two lines.
        dlg<QPlainTextEdit>("Memo1")->setPlainText(s("\n  第一行\n第二行 \n"));
        press(ygxxForm, "BitBtn1");
        QVERIFY(!ygxxForm->isVisible());
    });
    VERIFY_SEAM(*seam);
    const QString no = s("E005");
    QCOMPARE(stored(no, "员工姓名"), s("张三"));
    QCOMPARE(stored(no, "性别"), s("女"));
    QCOMPARE(stored(no, "学历"), s("本科"));
    QCOMPARE(stored(no, "婚姻状况"), s("未婚"));
    QCOMPARE(stored(no, "联系电话"), s("0000-1234"));
    // No department was chosen, and the result is an empty text, not the first department of the
    // list.
    QCOMPARE(stored(no, "所属部门"), QString());
    QCOMPARE(stored(no, "出生日期"), s("1988-01-09"));
    QCOMPARE(stored(no, "就职日期"), s("2025-03-07"));
    QCOMPARE(stored(no, "备注"), s("第一行\n第二行"));
    // stored cannot tell null from empty, so this count checks that boxes left empty are written
    // as ''.
    QCOMPARE(tolvanerDMForm->mainADOC->scalar(s("select count(*) from [员工信息] where [员工编号]='E005' and [籍贯]='' and [身份证号]=''"))
                 .toInt(), 1);
    // The list was reopened on its first row, under the search.
    QVERIFY(employees()->active());
    QVERIFY(employees()->filtered());
    // E009 is still left out, so the list was opened again with the filter on, and the new row
    // passed it.
    QCOMPARE(column(employees(), 0), (QStringList{s("E001"), s("E005")}));
    QCOMPARE(employees()->recNo(), 1);
    // The last column's width, to show that the layout was applied again after the list was
    // reopened.
    QCOMPARE(list<ui::DBGrid>("DBGrid1")->columnWidth(12), 150);
}

void TestEmployees::saveRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("born");
    // With a message given, the dialog refuses the input itself; without one, the error comes from
    // reading the date.
    QTest::addColumn<QString>("message");  // empty: the default error box
    QTest::addColumn<QString>("focus");
    QTest::newRow("number of blanks") << s("  ") << s("") << s("1990-01-01") << s("员工编号不能为空！") << s("Edit1");
    QTest::newRow("name of blanks") << s("E002") << s(" ") << s("1990-01-01") << s("员工姓名不能为空！") << s("Edit2");
    // The leading blank shows that the number is trimmed before it is compared with those in the
    // table: " E001" counts as E001.
    QTest::newRow("number taken") << s(" E001") << s("李四") << s("1990-01-01") << s("重复的员工编号！") << s("Edit1");
    // Month 13 passes the checks for number and name and fails as a date. No box is named for the
    // focus in this case.
    QTest::newRow("not a date") << s("E002") << s("李四") << s("1990-13-01") << QString() << QString();
}

void TestEmployees::saveRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, born);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // The row that "number taken" runs into. In the other cases it is the one row that must be
    // left alone.
    addEmployee(*program, s("E001"), s("张三"));
    prepareList();
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton1"); }, [&] {
        dlg("Edit1")->setText(number);
        dlg("Edit2")->setText(name);
        date("DateEdit1")->setText(born);
        // The expectation is set before the click, because the box appears and is answered during
        // it.
        if (message.isEmpty())
            seam->expectErrorBox(s("'1990-13-01'不是有效的日期"));
        else
            seam->expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        dlg<QPushButton>("BitBtn1")->click();
        QVERIFY(ygxxForm->isVisible());
        // The form's own focusWidget is asked, which names the box that has the focus within the
        // form even when the window is not active.
        if (!focus.isEmpty())
            QCOMPARE(ygxxForm->focusWidget()->objectName(), focus);
    });
    VERIFY_SEAM(*seam);
    // Still the one row added at the start, so none of the refused saves wrote anything.
    QCOMPARE(rows("员工信息"), 1);
    // Nothing happened to the list.
    QVERIFY(employees()->active());
    QCOMPARE(employees()->recordCount(), 1);
}

// A write that the database refuses ends with its error box, writes
// nothing, and leaves the list showing the table.
void TestEmployees::failedWriteKeepsTheList()
{
    // Has to come before the trigger, which refuses each later insert into the table, this
    // helper's included.
    addEmployee(*program, s("E001"), s("张三"));
    program->exec(s("create trigger [no_new] before insert on [员工信息] begin select raise(abort, 'refused'); end"));
    prepareList();
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton1"); }, [&] {
        dlg("Edit1")->setText(s("E002"));
        dlg("Edit2")->setText(s("李四"));
        // The input itself is valid here. The trigger stops the insert, and its text must reach
        // the person in the error box.
        seam->expectErrorBox(s("refused"));
        dlg<QPushButton>("BitBtn1")->click();
        QVERIFY(ygxxForm->isVisible());
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(rows("员工信息"), 1);
    QVERIFY(employees()->active());
    // The list must be open and filled again although the save ended with an error.
    QCOMPARE(column(employees(), 0), QStringList{s("E001")});
}

void TestEmployees::editLoadsAndKeepsTheNumber()
{
    addDepartment(*program, s("D01"), s("销售部"));
    addEmployee(*program, s("E001"), s("张三"));
    // Two values are chosen to lie outside the pick lists: the degree 硕士 is not among the seven
    // offered, and 旧部门 is not in the department table, which holds 销售部 alone.
    addEmployee(*program, s("E002"), s("李四"),
                {{s("性别"), s("女")}, {s("学历"), s("硕士")}, {s("婚姻状况"), s("已婚")},
                 {s("所属部门"), s("旧部门")}, {s("联系电话"), s("0000-1")}, {s("籍贯"), s("江苏")},
                 {s("身份证号"), s("110")}, {s("住址"), s("路1号")}, {s("备注"), s("第一行\n第二行")},
                 {s("出生日期"), QDate(1985, 12, 1)}, {s("就职日期"), QDate(2019, 7, 15)}});
    // A listing that names the employee keeps the old name.
    program->exec(s("insert into [房源信息] ([房源编号],[置业顾问]) values ('FC202503070001','李四')"));
    prepareList();
    // The second row, so that a dialog that always loaded the first would be noticed.
    employees()->setRecNo(2);
    whileShown(*seam, "ygxxForm", [] { doubleClickRow(ygglForm, "DBGrid1"); }, [] {
        QVERIFY(!ygxxForm->AddMode);
        // The number is the key by which the row is found again, so it cannot be changed here.
        QVERIFY(!dlg("Edit1")->isEnabled());
        QCOMPARE(dlg("Edit1")->text(), s("E002"));
        QCOMPARE(dlg("Edit2")->text(), s("李四"));
        QCOMPARE(dlg("Edit3")->text(), s("110"));
        QCOMPARE(dlg("Edit4")->text(), s("0000-1"));
        QCOMPARE(dlg("Edit5")->text(), s("江苏"));
        QCOMPARE(dlg("Edit6")->text(), s("路1号"));
        QCOMPARE(dlg<QPlainTextEdit>("Memo1")->toPlainText(), s("第一行\n第二行"));
        QCOMPARE(combo("ComboBox1")->currentText(), s("女"));
        QCOMPARE(combo("ComboBox3")->currentText(), s("已婚"));
        // Values outside the lists show no choice.
        QCOMPARE(combo("ComboBox2")->currentIndex(), -1);
        QCOMPARE(combo("ComboBox4")->currentIndex(), -1);
        QCOMPARE(items(combo("ComboBox4")), QStringList{s("销售部")});
        QCOMPARE(date("DateEdit1")->Text(), s("1985-12-01"));
        QCOMPARE(date("DateEdit2")->Text(), s("2019-07-15"));
        dlg("Edit2")->setText(s("李四四"));
        // E002 is already in the table, as the edited row itself. Testing for a repeated number,
        // as add mode does, would refuse each change.
        press(ygxxForm, "BitBtn1");  // its own number is not tested again
        QVERIFY(!ygxxForm->isVisible());
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(rows("员工信息"), 2);
    QCOMPARE(stored(s("E002"), "员工姓名"), s("李四四"));
    // The degree and the department had no choice in their boxes, so the save writes them as empty
    // texts in place of the old values.
    QCOMPARE(stored(s("E002"), "学历"), QString());
    QCOMPARE(stored(s("E002"), "所属部门"), QString());
    QCOMPARE(stored(s("E002"), "出生日期"), s("1985-12-01"));
    QCOMPARE(stored(s("E001"), "员工姓名"), s("张三"));
    // The listing holds the agent's name as text of its own, so renaming the employee leaves it as
    // it was.
    QCOMPARE(tolvanerDMForm->mainADOC->scalar(s("select [置业顾问] from [房源信息]")).toString(), s("李四"));
    // The change was made on row 2; the reopened list stands on row 1.
    QCOMPARE(employees()->recNo(), 1);
}

// Two stored values that give no date: a null, which the dialog accepts as an empty box, and a
// text, which stops it from opening.
void TestEmployees::storedDates_data()
{
    QTest::addColumn<QString>("literal");  // SQL literal of [出生日期]
    QTest::addColumn<QString>("refusal"); // empty: the dialog opens with the box empty
    QTest::newRow("null") << s("null") << QString();
    QTest::newRow("no date") << s("'不详'") << s("'不详'不是有效的日期");
}

// A null date opens empty and saves once a date is typed; a stored text that
// is no date is refused in Chinese and opens nothing.
void TestEmployees::storedDates()
{
    QFETCH(QString, literal);
    QFETCH(QString, refusal);
    addEmployee(*program, s("E001"), s("张三"));
    // The value is put into the statement as written, since null has to arrive as the keyword and
    // '不详' with its quotes.
    program->exec(QStringLiteral("update [员工信息] set [出生日期]=%1").arg(literal));
    prepareList();
    // For the text no dialog is registered: the double click may bring up the error box and
    // nothing else, which the count of messages confirms.
    if (!refusal.isEmpty()) {
        seam->expectErrorBox(refusal);
        doubleClickRow(ygglForm, "DBGrid1");
        VERIFY_SEAM(*seam);
        QCOMPARE(seam->messages().size(), 1);
        return;
    }
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton2"); }, [this] {
        QVERIFY(date("DateEdit1")->Text().isEmpty());
        // The other date is the default that addEmployee stored, so the null affects its own box
        // only.
        QCOMPARE(date("DateEdit2")->Text(), s("2020-01-02"));
        // An empty box is no date for the save, and the message quotes the empty text. The dialog
        // stays open, so that a date can be typed and saved right after.
        seam->expectErrorBox(s("''不是有效的日期"));
        dlg<QPushButton>("BitBtn1")->click();
        QVERIFY(ygxxForm->isVisible());
        date("DateEdit1")->setText(s("1990-5-6"));
        dlg<QPushButton>("BitBtn1")->click();
        QVERIFY(!ygxxForm->isVisible());
    });
    VERIFY_SEAM(*seam);
    // Typed as 1990-5-6 and stored with leading zeros.
    QCOMPARE(stored(s("E001"), "出生日期"), s("1990-05-06"));
}

void TestEmployees::enterMovesThroughTheDialog()
{
    prepareList();
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton1"); }, [] {
        ygxxForm->activateWindow();
        // Key presses go to the widget that has the focus, and there is one only when the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(ygxxForm));
        dlg("Edit1")->setFocus();
        QStringList order;
        // Twelve presses lead from the first box to the memo, and the thirteenth from the memo to
        // the save button.
        for (int i = 0; i < 13; ++i) {
            // The key is sent to whatever has the focus, which may be the inner box of a date edit
            // and not the date edit itself.
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w, Qt::Key_Return);
            QWidget *now = QApplication::focusWidget();
            // A date edit's inner box stands for the date edit.
            while (now && now->objectName().isEmpty())
                now = now->parentWidget();
            // Null would mean that the focus was lost; it is noted as an empty name, so the
            // comparison below shows at which step.
            order << (now ? now->objectName() : QString());
        }
        QCOMPARE(order, (QStringList{s("Edit2"), s("ComboBox1"), s("Edit4"), s("ComboBox4"), s("DateEdit2"),
                                     s("Edit5"), s("ComboBox2"), s("ComboBox3"), s("DateEdit1"), s("Edit3"),
                                     s("Edit6"), s("Memo1"), s("BitBtn1")}));
        // Enter in the memo moves on like in the other boxes and must not leave a line break
        // behind.
        QVERIFY(dlg<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    });
    VERIFY_SEAM(*seam);
    // The last press put the focus on the save button without pressing it, so nothing was saved.
    QCOMPARE(rows("员工信息"), 0);
}

// Esc is no cancel key in the two dialogs: a half-filled dialog stays.
void TestEmployees::escKeepsTheDialogs()
{
    // The department list is opened directly here, as its window is not shown in this test.
    deptList()->open();
    // What differs between the two dialogs: the name the seam knows the window by, the form, and
    // the button that opens it. The steps themselves are the same for both.
    const struct {
        const char *window;
        ui::Form *form;
        std::function<void()> opener;
    } dialogs[] = {{"ygxxForm", ygxxForm, [] { press(ygglForm, "SpeedButton1"); }},
                   {"bmxxForm", bmxxForm, [] { press(bmglForm, "SpeedButton1"); }}};
    for (const auto &d : dialogs) {
        whileShown(*seam, d.window, d.opener, [&] {
            auto *number = control<QLineEdit>(d.form, "Edit1");
            number->setText(s("E9"));
            number->setFocus();
            // Sent to the number box, from where a key that is not used there goes on to the
            // dialog, which by default would close on Esc.
            QTest::keyClick(number, Qt::Key_Escape);
            QVERIFY(d.form->isVisible());
            // The typed text must still be there, so the dialog was neither closed nor emptied.
            QCOMPARE(number->text(), s("E9"));
            // 取消 closes it.
            press(d.form, "BitBtn2");
            QVERIFY(!d.form->isVisible());
        });
    }
    VERIFY_SEAM(*seam);
    deptList()->close();
}

void TestEmployees::deleteAsksFirst()
{
    addEmployee(*program, s("E001"), s("张三"));
    addEmployee(*program, s("E002"), s("李四"));
    prepareList();
    // The row to be deleted is the second, so the check on E001 shows that the delete follows the
    // current row.
    employees()->setRecNo(2);
    // Cancel first: the count in the table stays at 2. Then the same button is pressed with OK.
    seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Cancel, kTitle);
    list<QToolButton>("SpeedButton3")->click();
    QCOMPARE(rows("员工信息"), 2);
    seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Ok, kTitle);
    press(ygglForm, "SpeedButton3");
    VERIFY_SEAM(*seam);
    QCOMPARE(stored(s("E001"), "员工姓名"), s("张三"));
    QCOMPARE(rows("员工信息"), 1);
    QCOMPARE(column(employees(), 0), QStringList{s("E001")});
    // The question must offer a way to refuse, so the buttons it was shown with are checked too.
    QVERIFY(seam->messages().last().buttons == ui::MsgButtons::OkCancel);
}

// A closed dataset and an open one without rows are different states, and the buttons have to cope
// with both.
void TestEmployees::nothingOnAnEmptyList_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("closed") << false;
    QTest::newRow("empty") << true;
}

// 修改 and 删除 of both lists do nothing and say nothing.
void TestEmployees::nothingOnAnEmptyList()
{
    QFETCH(bool, open);
    if (open) {
        employees()->open();
        deptList()->open();
    }
    // Buttons 2 and 3 change and delete in both windows. No window or message is registered, so
    // whatever appeared would break the script.
    press(ygglForm, "SpeedButton2");
    press(ygglForm, "SpeedButton3");
    press(bmglForm, "SpeedButton2");
    press(bmglForm, "SpeedButton3");
    VERIFY_SEAM(*seam);
    QVERIFY(seam->messages().isEmpty());
}

void TestEmployees::searchAndPrint()
{
    // Added out of order, so that the results below also show the sorting by number.
    addEmployee(*program, s("E003"), s("王五"), {{s("住址"), s("和平路3号")}});
    addEmployee(*program, s("E001"), s("张三"), {{s("所属部门"), s("销售部")}});
    addEmployee(*program, s("E002"), s("李四"), {{s("籍贯"), s("销售")}, {s("备注"), s("O'Brien")}});
    addEmployee(*program, s("E004"), s("O'Neil"));
    prepareList();
    QLineEdit *search = list<QLineEdit>("Edit1");
    // Search texts with the numbers they must find. The same box is used for one case after
    // another, so each search has to replace the filter of the one before.
    const struct {
        const char *text;
        QStringList found;
    } cases[] = {
        {"销售", {s("E001"), s("E002")}},  // department, native place
        {" 平路 ", {s("E003")}},          // inside the address, trimmed
        {"e00", {s("E001"), s("E002"), s("E003"), s("E004")}},
        {"O'N", {s("E004")}},             // a quote as typed; remarks are not searched
        {"  ", {s("E001"), s("E002"), s("E003"), s("E004")}},
    };
    for (const auto &c : cases) {
        search->setText(s(c.text));
        list<QPushButton>("BitBtn1")->click();
        QCOMPARE(column(employees(), 0), c.found);
    }
    // The last case is only blanks, so the filter must be off and not merely one that matches
    // everything.
    QVERIFY(!employees()->filtered());

    // Narrows the list to E001 and E002 before it is exported and printed; the report must hold
    // these two and count them.
    search->setText(s("销售"));
    press(ygglForm, "BitBtn1");
    const QString book = program->path() + s("employees.xlsx");
    // The file name is queued first, because the export asks for it while the button press is
    // running.
    seam->answerSaveFile(book);
    press(ygglForm, "SpeedButton4");
    QVERIFY(QFileInfo(book).size() > 0);
    press(ygglForm, "SpeedButton5");
    QList<TDovrPreview *> shown = previews();
    QCOMPARE(shown.size(), 1);
    // The report's title, then its eight column headings, in the order in which they are put on
    // the page.
    QStringList expected{s("员工信息表"), s("员工编号"), s("员工姓名"), s("性别"), s("联系电话"),
                         s("就职日期"), s("学历"), s("身份证号"), s("住址")};
    // Five texts for eight boxes: telephone, identity number and address are empty for both
    // employees and add no text to the page.
    expected << s("E001") << s("张三") << s("男") << s("2020-01-02") << s("本科");
    expected << s("E002") << s("李四") << s("男") << s("2020-01-02") << s("本科");
    expected << s("记录数：2");
    QCOMPARE(shown.first()->output()->pages[0].texts(), expected);

    // An empty list still prints, with its count.
    search->setText(s("没有这个人"));
    press(ygglForm, "BitBtn1");
    press(ygglForm, "SpeedButton5");
    shown = previews();
    // The first preview is still open, so there are two now.
    QCOMPARE(shown.size(), 2);
    for (TDovrPreview *p : shown) {
        const QStringList t = p->output()->pages[0].texts();
        // Picks the empty report by its closing line, since the two previews come in no fixed
        // order.
        if (t.last() == s("记录数：0")) {
            // The title, eight headings and the count line make ten, so no detail text was
            // printed.
            QCOMPARE(t.size(), 10);
            const QString pdf = program->path() + s("employees.pdf");
            // A report without rows must still give a PDF file with something in it.
            QVERIFY(report::exportPdf(*p->output(), pdf));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
    }
    VERIFY_SEAM(*seam);
}

// Boxes of 80, 80, 50, 100, 80, 80, 120 and 120 pixels under a bold
// 15-point title, on A4 with 10 mm margins; long values stay in their box.
void TestEmployees::reportLayout()
{
    // An address far too long for its box of 120 pixels, to test that it stays inside.
    addEmployee(*program, s("E001"), s("张三"), {{s("住址"), s("很长很长很长很长很长很长很长很长很长很长很长的住址")}});
    prepareList();
    press(ygglForm, "SpeedButton5");
    QCOMPARE(previews().size(), 1);
    const auto out = previews().first()->output();
    QCOMPARE(out->pageCount(), 1);
    // The boxes are measured from the edge of the paper, so the margin, turned into pixels, is
    // added to each expected position.
    const double m = report::mmToPx(10);
    // The left edges of the eight boxes, and as the ninth value the right edge of the last. A
    // width is the difference of two neighbours: the third box runs from 160 to 210 and is 50
    // wide.
    const double lefts[9] = {0, 80, 160, 210, 310, 390, 470, 590, 710};
    QList<QRectF> header, detail;
    QRectF summary;
    for (const report::PageItem &i : out->pages[0].items) {
        if (i.kind == report::PageItem::Rectangle) {
            // The rectangles are told apart by size and order: the one wider than 700 is the
            // summary, the first eight others are the headings, and the rest belong to the
            // employee. This needs the headings to come before the details on the page.
            if (i.rect.width() > 700)
                summary = i.rect;
            else
                (header.size() < 8 ? header : detail) << i.rect;
        }
        if (i.text == s("员工信息表")) {
            QVERIFY(i.font.bold());
            QVERIFY(i.alignment & Qt::AlignHCenter);
        }
        if (i.kind == report::PageItem::Text && i.text.startsWith(s("很长")))
            QVERIFY(i.rect.right() <= m + 710);
    }
    QCOMPARE(header.size(), 8);
    QCOMPARE(detail.size(), 8);
    for (int c = 0; c < 8; ++c) {
        // The margin in pixels need not be a whole number, so positions are compared with a
        // tolerance for rounding.
        QVERIFY(qFuzzyCompare(header[c].left(), m + lefts[c]));
        QVERIFY(qFuzzyCompare(header[c].width(), lefts[c + 1] - lefts[c]));
        QVERIFY(qFuzzyCompare(detail[c].left(), m + lefts[c]));
        QVERIFY(detail[c].top() > header[c].top());
    }
    // The summary box spans all eight columns: 80+80+50+100+80+80+120+120 = 710.
    QVERIFY(qFuzzyCompare(summary.width(), 710));
    QVERIFY(summary.top() > detail[0].top());
    QCOMPARE(out->pageLayout.pageSize().id(), QPageSize::A4);
    QCOMPARE(out->pageLayout.orientation(), QPageLayout::Portrait);
}

void TestEmployees::departments()
{
    addDepartment(*program, s("D02"), s("销售部"));
    // The employee holds the department's name, which the rest of the test changes in the
    // department table.
    addEmployee(*program, s("E001"), s("张三"), {{s("所属部门"), s("销售部")}});
    prepareList();
    whileShown(*seam, "bmglForm", [] { list<QToolButton>("SpeedButton6")->click(); }, [this] {
        QVERIFY(deptList()->active());
        auto *grid = depts<ui::DBGrid>("DBGrid1");
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->columnWidth(1), 160);

        // Add: the dialog starts empty, its number enabled.
        dept("Edit1")->setEnabled(false);
        // Together with the disabled number box this is the state a rename leaves behind; adding
        // has to undo both.
        dept("Edit2")->setText(s("old"));
        // The dialog opens on top of the department list, so it is registered from inside the
        // list's body.
        whileShown(*seam, "bmxxForm", [] { press(bmglForm, "SpeedButton1"); }, [] {
            QVERIFY(bmxxForm->AddMode);
            QVERIFY(dept("Edit1")->isEnabled());
            QVERIFY(dept("Edit1")->text().isEmpty() && dept("Edit2")->text().isEmpty());
            dept("Edit1")->setText(s(" D01 "));
            dept("Edit2")->setText(s(" 行政部 "));
            dept<QPushButton>("BitBtn1")->click();
            QVERIFY(!bmxxForm->isVisible());
        });
        // The new department comes last although its number is lower: this list keeps stored
        // order, while the employee list sorts by number.
        QCOMPARE(column(deptList(), 1), (QStringList{s("销售部"), s("行政部")}));
        QCOMPARE(column(deptList(), 0), (QStringList{s("D02"), s("D01")}));
        // The grid's layout must survive the reopening that follows a save.
        QCOMPARE(grid->columnWidth(1), 160);

        // Rename: the number is fixed; the employee keeps the old name.
        deptList()->setRecNo(1);
        whileShown(*seam, "bmxxForm", [] { doubleClickRow(bmglForm, "DBGrid1"); }, [] {
            QVERIFY(!bmxxForm->AddMode);
            QVERIFY(!dept("Edit1")->isEnabled());
            QCOMPARE(dept("Edit1")->text(), s("D02"));
            QCOMPARE(dept("Edit2")->text(), s("销售部"));
            dept("Edit2")->setText(s("市场部"));
            press(bmxxForm, "BitBtn1");
        });
        QCOMPARE(column(deptList(), 1), (QStringList{s("市场部"), s("行政部")}));

        // Delete, after the question.
        deptList()->setRecNo(2);
        // Row 2 is D01, the department added above; the renamed one must stay.
        seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Ok, kTitle);
        depts<QToolButton>("SpeedButton3")->click();
        QCOMPARE(column(deptList(), 0), QStringList{s("D02")});
    });
    VERIFY_SEAM(*seam);
    QVERIFY(!deptList()->active());
    // Neither the rename nor the delete reaches the employee's row, which still has the old name.
    QCOMPARE(stored(s("E001"), "所属部门"), s("销售部"));
    QCOMPARE(rows("部门信息"), 1);

    // The employee dialog lists the departments as they are now.
    employees()->first();
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton2"); }, [] {
        // The list is read when the dialog opens, so it shows the new name alone. The employee's
        // 销售部 is no longer in it, which leaves the box without a choice.
        QCOMPARE(items(combo("ComboBox4")), QStringList{s("市场部")});
        QCOMPARE(combo("ComboBox4")->currentIndex(), -1);
    });
    VERIFY_SEAM(*seam);
}

void TestEmployees::departmentRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Both texts are blank or empty; the number is checked first, so its message is the one to
    // appear.
    QTest::newRow("number") << s(" ") << s("") << s("部门编号不能为空！") << s("Edit1");
    QTest::newRow("name") << s("D09") << s("  ") << s("部门名称不能为空！") << s("Edit2");
    // The trailing blank is trimmed before the comparison, so "D01 " is the number already taken.
    QTest::newRow("number taken") << s("D01 ") << s("另一个") << s("重复的部门编号！") << s("Edit1");
}

void TestEmployees::departmentRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    addDepartment(*program, s("D01"), s("销售部"));
    // Opened directly, because the department window itself is not shown here and the dialog is
    // started by its add button.
    deptList()->open();
    whileShown(*seam, "bmxxForm", [] { press(bmglForm, "SpeedButton1"); }, [&] {
        dept("Edit1")->setText(number);
        dept("Edit2")->setText(name);
        seam->expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
        press(bmxxForm, "BitBtn1");
        QVERIFY(bmxxForm->isVisible());
        // The form is asked for its focus box, which works without the window being active.
        QCOMPARE(bmxxForm->focusWidget()->objectName(), focus);
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(rows("部门信息"), 1);
    QVERIFY(deptList()->active());
    // The test opened the dataset without a window, so it also has to close it.
    deptList()->close();
}

void TestEmployees::newEmployeeInTheAgentPicker()
{
    // Has the higher number but is stored first; the picker below must still list E001 before it.
    addEmployee(*program, s("E002"), s("李四"));
    prepareList();
    whileShown(*seam, "ygxxForm", [] { press(ygglForm, "SpeedButton1"); }, [] {
        dlg("Edit1")->setText(s("E001"));
        dlg("Edit2")->setText(s("新员工"));
        press(ygxxForm, "BitBtn1");
    });
    // Emptied first, so that the name found at the end can only come from the picker.
    control<QLineEdit>(fyxxForm, "Edit2")->clear();
    whileShown(*seam, "xzgwForm", [] { press(fyxxForm, "SpeedButton1"); }, [] {
        db::Dataset *ds = tolvanerDMForm->ADODS_zygw;
        // The employee added a moment ago is there at once, without a new start of the program.
        QCOMPARE(column(ds, 0), (QStringList{s("E001"), s("E002")}));
        // Sets the current row explicitly, as that is the one whose name the button hands to the
        // listing dialog.
        ds->first();
        press(xzgwForm, "BitBtn2");
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(control<QLineEdit>(fyxxForm, "Edit2")->text(), s("新员工"));
}

// The include below supplies the meta-object code for the Q_OBJECT class declared in this source.
QTEST_MAIN(TestEmployees)
#include "tst_employees.moc"
