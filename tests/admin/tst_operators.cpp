// Operators and their rights: the launcher, the operator and rights grids,
// the check-box clicks, adding an operator with his rights rows, deleting
// him, and a new operator's rights through the login and the rights rule.
#include "admin/czysz.h"
#include "admin/gzrysingle.h"
#include "app/login.h"
#include "app/main.h"
#include "app/password.h"
#include "app/rights.h"
#include "app/tolvanerDM.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/sharedroutines.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The argument is a run-time char pointer, so this decodes UTF-8 bytes where QStringLiteral, used
// below for fixed text, would need a literal.
QString s(const char *u) { return QString::fromUtf8(u); }
const QString kTitle = QStringLiteral("提示信息");
const QString kConfirm = QStringLiteral("确定删除该操作人员吗？");

// This and the helpers below read the global forms at each call and keep no pointer, because
// init() starts a new program for every test and cleanup() deletes it.
db::Connection *conn() { return tolvanerDMForm->mainADOC; }
db::Dataset *operators() { return tolvanerDMForm->ADODS_gzry; }
db::Dataset *rightsList() { return tolvanerDMForm->ADOQ_czqx; }
ui::DBGrid *operatorGrid() { return control<ui::DBGrid>(czszForm, "DBGrid1"); }
ui::DBGrid *rightsGrid() { return control<ui::DBGrid>(czszForm, "DBGrid2"); }
QLineEdit *box(const char *name) { return control<QLineEdit>(gzrysingleForm, name); }

// Reads by row number and does not step with next(), so a test can compare a grid's whole column
// and still check recNo() or the rights parameter afterwards. A dataset without rows gives an
// empty list.
QStringList column(db::Dataset *ds, int col)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, col).toString();
    return out;
}

int count(const QString &sql, const QHash<QString, db::Value> &params = {})
{
    return int(conn()->scalar(sql, params).toInt());
}
int rightsRows(const QString &op)
{
    return count(s("select count(*) from [工作人员操作权限] where [操作人员]=:o"), {{s("o"), op}});
}
// The name is compared as given, without trimming, which is how newOperatorEndToEnd proves that "
// 王五 " was stored without its blanks. Exactly one row must match: a name stored twice gives false,
// just as a missing one does.
bool operatorExists(const QString &op)
{
    return count(s("select count(*) from [操作人员] where [操作人员]=:o"), {{s("o"), op}}) == 1;
}
// Uses a dataset of its own, so the ones behind the two grids are not disturbed. Expected row
// counts come from this table and not from a fixed number, so they follow the functions it holds.
// The query has no order by; a caller that compares names with another list has to sort both.
QStringList functionNames()
{
    db::Dataset rows(conn(), QStringLiteral("functions"));
    rows.setCommandText(QStringLiteral("select [系统功能名称] from [操作权限集合表]"));
    rows.open();
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.field(0).asString();
    return out;
}

// An operator with a rights row per function, all false but the given ones.
void addOperatorWithRights(ProgramFolder &p, const QString &op, const QStringList &granted = {})
{
    // The password is the same for every operator made here; a test that logs one in sets another
    // first. The rights rows start at 0, and a name in granted that matches no function updates
    // nothing and raises no error.
    p.addOperator(op, s("pw"));
    p.exec(s("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
             "select :o,[系统功能类别],[系统功能名称],0 from [操作权限集合表]"),
           {{s("o"), op}});
    for (const QString &f : granted)
        p.exec(s("update [工作人员操作权限] set [操作权限]=1 where [操作人员]=:o and [系统功能名称]=:f"),
               {{s("o"), op}, {s("f"), f}});
}

// The rights grid's row of a function.
int rightsRow(const QString &function)
{
    // Column 2 holds the function name. The answer holds for the operator whose rights are loaded
    // at that moment, so call it after clicking him; a function that is not listed gives -1.
    return column(rightsList(), 2).indexOf(function);
}

// visualRect() answers in viewport coordinates, so the click has to go to viewport() and not to
// the grid itself. The cell must exist and be scrolled into view, otherwise the centre of its
// rectangle is not a point on it.
void clickCell(ui::DBGrid *grid, int row, int col)
{
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Windows are driven from inside callbacks: a test registers what it expects, triggers the action,
// and its body runs while the window is up. VERIFY_SEAM afterwards checks the expectations, so
// that a window or message that did not come fails the test.
class TestOperators : public QObject {
    Q_OBJECT
    ScriptedSeam *seam = nullptr;
    // Created after the seam and deleted before it, so the seam is there for the program's whole
    // life.
    ProgramFolder *program = nullptr;

    // Call this before the action that opens the window. The body takes no dialog and reaches the
    // window through its global form. A failing QVERIFY or QCOMPARE in a body returns from that
    // lambda alone: the failure is recorded, but the code around it runs on.
    void whileModal(const char *window, const std::function<void()> &body)
    {
        seam->expectModal(s(window), [body](QDialog *) {
            body();
            return int(QDialog::Rejected);
        });
    }
    // The rights window as its launcher shows it (for 超级用户), body run meanwhile.
    void whileRightsShown(const std::function<void()> &body)
    {
        whileModal("czszForm", body);
        mainForm->N26->trigger();
    }
    // 增加 with the three boxes typed, then 确定; check runs after it.
    void addThroughDialog(const QString &name, const QString &password, const QString &confirm,
                          const std::function<void()> &check = {})
    {
        // The strings and check are captured by copy, so the body does not depend on this method's
        // parameters.
        whileModal("gzrysingleForm", [=] {
            box("Edit1")->setText(name);
            box("Edit2")->setText(password);
            box("Edit3")->setText(confirm);
            control<QPushButton>(gzrysingleForm, "BitBtn1")->click();
            // check defaults to an empty std::function, and calling an empty one throws.
            if (check)
                check();
        });
        // This button belongs to the rights window, so addThroughDialog has to be called from a
        // whileRightsShown body.
        control<QToolButton>(czszForm, "BitBtn1")->click();
    }

private slots:
    // Runs before every test and before every row of a data-driven one, so added operators and
    // triggers do not carry over. CurrentOperator is a global that several tests change, hence the
    // reset here.
    void init()
    {
        seam = new ScriptedSeam;
        program = new ProgramFolder;
        QVERIFY(program->start());
        CurrentOperator = kSuperUser;
    }
    void cleanup()
    {
        delete program;
        delete seam;
    }

    void launcherShowsOperatorsAndRights();
    void onlyTheSuperUser();
    void operatorClickShowsHisRights();
    void clickTogglesTheRightAtOnce();
    void clickWritesOnlyItsOwnRow();
    void addRefusals_data();
    void addRefusals();
    void newOperatorEndToEnd();
    void holderOfTheRightsReachesEveryBasicRecord();
    void failedAddLeavesNoHalfOperator();
    void deleteRemovesRowsAndOperator();
    void failedDeleteLeavesBoth();
};

void TestOperators::launcherShowsOperatorsAndRights()
{
    // The operator added first is the one the window opens on; this order is what the list and the
    // rights parameter are checked against below.
    addOperatorWithRights(*program, s("李四"), {s("参数设置")});
    addOperatorWithRights(*program, s("张三"));
    whileRightsShown([] {
        // Stored order, without the super user.
        QCOMPARE(column(operators(), 0), (QStringList{s("李四"), s("张三")}));
        QCOMPARE(operatorGrid()->columnWidth(0), 80);
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("李四"));
        QCOMPARE(rightsList()->recordCount(), functionNames().size());
        // Both lists are sorted before comparing, so the check is on which functions are shown and
        // how often, not on their order.
        QStringList shown = column(rightsList(), 2), functions = functionNames();
        shown.sort();
        functions.sort();
        QCOMPARE(shown, functions);
        QVERIFY(rightsGrid()->isColumnHidden(0));
        QCOMPARE(rightsGrid()->columnWidth(1), 122);
        QCOMPARE(rightsGrid()->columnWidth(2), 150);
        QCOMPARE(rightsGrid()->columnWidth(3), 80);
        QCOMPARE(rightsGrid()->columnKind(3), ui::DBGrid::ColumnKind::Boolean);
        QVERIFY(operatorGrid()->cellSelection());
        QVERIFY(rightsGrid()->cellSelection());
        QCOMPARE(rightsGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    });
    VERIFY_SEAM(*seam);
    // Both datasets must be closed once the window has gone.
    QVERIFY(!operators()->active());
    QVERIFY(!rightsList()->active());
}

void TestOperators::onlyTheSuperUser()
{
    whileRightsShown([this] {
        QCOMPARE(operators()->recordCount(), 0);
        // With no operator in the list the rights query is still open, but with a key that matches
        // no row, so the grid is empty and not left without a dataset.
        QCOMPARE(rightsList()->param(s("czry")).toString(), ui::NoRowKey);
        QVERIFY(rightsList()->active());
        QCOMPARE(rightsList()->recordCount(), 0);
        // 删除 and clicks do nothing.
        control<QToolButton>(czszForm, "BitBtn2")->click();
        // The handlers are called directly because empty grids have no cell to click.
        czszForm->DBGrid1CellClick();
        czszForm->DBGrid2CellClick();
        // 增加 works, with emptied boxes.
        box("Edit1")->setText(s("left"));
        // Text is left in the boxes before the dialog opens, so finding them empty inside it shows
        // that opening clears them.
        box("Edit3")->setText(s("over"));
        whileModal("gzrysingleForm", [] {
            for (const char *b : {"Edit1", "Edit2", "Edit3"})
                QVERIFY(box(b)->text().isEmpty());
            // Esc presses 取消: nothing is written.
            box("Edit1")->setText(s("王五"));
            box("Edit2")->setText(s("pw"));
            box("Edit3")->setText(s("pw"));
            QTest::keyClick(box("Edit3"), Qt::Key_Escape);
            QVERIFY(!gzrysingleForm->isVisible());
        });
        control<QToolButton>(czszForm, "BitBtn1")->click();
    });
    VERIFY_SEAM(*seam);
    QVERIFY(operatorExists(kSuperUser));
    // The list showed no operator, yet the table holds one row: the super user is stored there and
    // left out of the grid.
    QCOMPARE(count(s("select count(*) from [操作人员]")), 1);
}

void TestOperators::operatorClickShowsHisRights()
{
    addOperatorWithRights(*program, s("李四"));
    addOperatorWithRights(*program, s("张三"), {s("公司信息")});
    whileRightsShown([] {
        // Row 1 is the second operator. The window opened on the first, so the parameter has to
        // change for the next check to pass.
        clickCell(operatorGrid(), 1, 0);
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("张三"));
        QCOMPARE(column(rightsList(), 0).count(s("张三")), rightsList()->recordCount());
        // Without this the comparison above would also pass on an empty list, as 0 equals 0.
        QVERIFY(rightsList()->recordCount() > 0);
        // The hidden column and the widths have to survive the reload that the click causes.
        QVERIFY(rightsGrid()->isColumnHidden(0));
        QCOMPARE(rightsGrid()->columnWidth(2), 150);
        // The keyboard moves the list only.
        operators()->first();
        // Moving the dataset to the first row leaves the rights of the clicked operator on show;
        // the reload hangs on the click, not on the current row.
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("张三"));
    });
    VERIFY_SEAM(*seam);
}

void TestOperators::clickTogglesTheRightAtOnce()
{
    addOperatorWithRights(*program, s("张三"));
    // Reads the table through the connection and not the grid's dataset, so it sees what was
    // written and not what is displayed.
    const auto stored = [] {
        return conn()
            ->scalar(s("select [操作权限] from [工作人员操作权限] where [操作人员]='张三' and [系统功能名称]='参数设置'"))
            .toInt();
    };
    whileRightsShown([&stored] {
        const int row = rightsRow(s("参数设置"));
        // HasRight answers for CurrentOperator, so it is switched to the edited operator while the
        // window stays open. The value then goes 0, 1 after the first click, still 1 after clicks
        // on columns 1 and 2, and 0 after the last, with HasRight following at both ends.
        CurrentOperator = s("张三");
        QVERIFY(!HasRight(s("参数设置")));
        clickCell(rightsGrid(), row, 3);
        QCOMPARE(stored(), 1);
        QVERIFY(HasRight(s("参数设置")));
        QVERIFY(rightsList()->value(row, 3).toBool());
        // Clicks on the category or the name change nothing.
        clickCell(rightsGrid(), row, 1);
        clickCell(rightsGrid(), row, 2);
        QCOMPARE(stored(), 1);
        clickCell(rightsGrid(), row, 3);
        QCOMPARE(stored(), 0);
        QVERIFY(!HasRight(s("参数设置")));
        CurrentOperator = kSuperUser;
    });
    VERIFY_SEAM(*seam);
    // Counts over all operators, so a right left set on any other row would show up here too.
    QCOMPARE(count(s("select count(*) from [工作人员操作权限] where [操作权限]<>0")), 0);
}

// Rows of this table have no key of their own: a click writes its row only,
// also when another row holds the same values.
void TestOperators::clickWritesOnlyItsOwnRow()
{
    program->addOperator(s("张三"), s("pw"));
    for (int i = 0; i < 2; ++i)
        program->exec(s("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                        "values ('张三','基本设置','参数设置',0)"));
    whileRightsShown([] {
        QCOMPARE(rightsList()->recordCount(), 2);
        clickCell(rightsGrid(), 1, 3);
    });
    VERIFY_SEAM(*seam);
    db::Dataset rows(conn(), s("rows"));
    // Multiplying by 1 makes the column a plain number, so the text compared is "0" or "1".
    // Ordering by rowid gives insertion order: the first row must stay 0 and the clicked second
    // one become 1.
    rows.setCommandText(s("select [操作权限]*1 from [工作人员操作权限] order by rowid"));
    rows.open();
    QCOMPARE(column(&rows, 0), (QStringList{s("0"), s("1")}));
}

// Each row is one refusal, and the rows also pin the order of the checks: the first has a bad
// name, password and confirmation but expects the name message, the second has a blank password
// that also differs from the confirmation but expects the password message. The column names and
// types must match the QFETCH lines in addRefusals.
void TestOperators::addRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("left");  // the three boxes afterwards
    const int err = int(ui::MsgIcon::Error);
    const int excl = int(ui::MsgIcon::Exclamation);
    QTest::newRow("name of blanks, all empty") << s("  ") << s("") << s("x") << s("操作人员不能为空！") << err << s("Edit1")
                                               << QStringList{s("  "), s(""), s("x")};
    QTest::newRow("password of blanks") << s("王五") << s("   ") << s("") << s("操作密码不能为空！") << err << s("Edit2")
                                        << QStringList{s("王五"), s("   "), s("")};
    // A mismatch empties both password boxes and keeps the name, while a blank name or password
    // leaves all three as typed.
    QTest::newRow("passwords differ") << s("王五") << s("abc") << s("abd") << s("两次密码不同，请重新输入！") << excl
                                      << s("Edit2") << QStringList{s("王五"), s(""), s("")};
    QTest::newRow("confirmation empty") << s("王五") << s("abc") << s("") << s("两次密码不同，请重新输入！") << excl
                                        << s("Edit2") << QStringList{s("王五"), s(""), s("")};
    // The blanks around the name matter: it equals the stored one only once trimmed. A taken name
    // empties all three boxes.
    QTest::newRow("name taken, compared trimmed") << s(" 张三 ") << s("abc") << s("abc") << s("请输入不同的操作人员！")
                                                  << err << s("Edit1") << QStringList{s(""), s(""), s("")};
    QTest::newRow("the super user's name") << s("超级用户") << s("abc") << s("abc") << s("请输入不同的操作人员！") << err
                                           << s("Edit1") << QStringList{s(""), s(""), s("")};
}

void TestOperators::addRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, focus);
    QFETCH(QStringList, left);
    // Supplies the name that the "name taken" row collides with; together with the super user it
    // makes the 2 operators counted at the end.
    addOperatorWithRights(*program, s("张三"));
    const int before = count(s("select count(*) from [工作人员操作权限]"));
    whileRightsShown([&] {
        whileModal("gzrysingleForm", [&] {
            // QApplication::focusWidget() is null while no window of the application is active, so
            // the focus check below needs the dialog to be active first.
            gzrysingleForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(gzrysingleForm));
            box("Edit1")->setText(name);
            box("Edit2")->setText(password);
            box("Edit3")->setText(confirm);
            // Focus is first put on another button, and click() does not move it, so the expected
            // box can have it afterwards only if the refusal put it there.
            control<QPushButton>(gzrysingleForm, "BitBtn2")->setFocus();
            seam->expectMessage(message, ui::MsgIcon(icon), ui::MsgResult::Ok, kTitle);
            control<QPushButton>(gzrysingleForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            QVERIFY(gzrysingleForm->isVisible());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            QCOMPARE((QStringList{box("Edit1")->text(), box("Edit2")->text(), box("Edit3")->text()}), left);
        });
        control<QToolButton>(czszForm, "BitBtn1")->click();
    });
    VERIFY_SEAM(*seam);
    QCOMPARE(count(s("select count(*) from [操作人员]")), 2);
    QCOMPARE(count(s("select count(*) from [工作人员操作权限]")), before);
}

// A new operator: trimmed name and password, one false right per function,
// refused everywhere until a box is ticked, then let in; he logs in with his
// password.
void TestOperators::newOperatorEndToEnd()
{
    addOperatorWithRights(*program, s("李四"));
    whileRightsShown([this] {
        // The password is typed with blanks and the confirmation without, so the add succeeds only
        // if both are trimmed before they are compared. Further down the stored password accepts
        // "pw1" and refuses " pw1 ".
        addThroughDialog(s(" 王五 "), s(" pw1 "), s("pw1"), [] { QVERIFY(!gzrysingleForm->isVisible()); });
        // The list was reopened: its first operator is shown.
        QCOMPARE(column(operators(), 0), (QStringList{s("李四"), s("王五")}));
        QCOMPARE(operators()->recNo(), 1);
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("李四"));
        QCOMPARE(operatorGrid()->columnWidth(0), 80);
        QCOMPARE(rightsGrid()->columnWidth(3), 80);
    });
    VERIFY_SEAM(*seam);

    QVERIFY(operatorExists(s("王五")));
    const QString stored =
        conn()->scalar(s("select [操作密码] from [操作人员] where [操作人员]='王五'")).toString();
    QVERIFY(stored != s("pw1"));
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, s("pw1")));
    QVERIFY(!PasswordMatches(stored, s(" pw1 ")));

    // One false row per function, with its category.
    QCOMPARE(rightsRows(s("王五")), functionNames().size());
    // The join matches on name and category together and asks for a right of 0, so a row with a
    // wrong category or a ticked box would make the count fall short of the number of functions.
    QCOMPARE(count(s("select count(*) from [工作人员操作权限] r join [操作权限集合表] f "
                     "on r.[系统功能名称]=f.[系统功能名称] and r.[系统功能类别]=f.[系统功能类别] "
                     "where r.[操作人员]='王五' and r.[操作权限]=0")),
             functionNames().size());
    CurrentOperator = s("王五");
    for (const QString &f : functionNames())
        QVERIFY2(!HasRight(f), qPrintable(f));
    // Restored before the rights window is opened again, since whileRightsShown relies on the
    // super user's access.
    CurrentOperator = kSuperUser;

    // 参数设置 ticked for him in the window.
    whileRightsShown([] {
        // The new operator is in row 1. He must be clicked before rightsRow() is asked, because
        // the window opens with the first operator's rights loaded.
        clickCell(operatorGrid(), 1, 0);
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("王五"));
        clickCell(rightsGrid(), rightsRow(s("参数设置")), 3);
    });
    VERIFY_SEAM(*seam);

    LoginForm->FormCreate();
    QVERIFY(program->login(s("王五"), s("pw1")));
    QCOMPARE(CurrentOperator, s("王五"));
    whileModal("csszForm", [] {});
    mainForm->N22->trigger();
    VERIFY_SEAM(*seam);
    // The launcher of the ticked function opened its window just above; this one was not ticked,
    // so a message has to come in place of a window.
    seam->expectMessage(s("对不起，您无权进行员工管理操作！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    mainForm->N25->trigger();
    VERIFY_SEAM(*seam);
}

void TestOperators::holderOfTheRightsReachesEveryBasicRecord()
{
    const QStringList basic{s("公司信息"), s("员工管理"), s("参数设置"), s("合同样本"), s("操作权限")};
    addOperatorWithRights(*program, s("赵六"), basic);
    program->exec(s("update [操作人员] set [操作密码]=:p where [操作人员]='赵六'"),
                  {{s("p"), EncodePassword(s("z6"), 1000)}});
    LoginForm->FormCreate();
    QVERIFY(program->login(s("赵六"), s("z6")));
    // Pairs each menu action with the window it must open. Verifying inside the loop stops the
    // test at the first launcher that is refused.
    const QList<QPair<QAction *, const char *>> launchers{
        {mainForm->N23, "gsxxForm"}, {mainForm->N25, "ygglForm"}, {mainForm->N22, "csszForm"},
        {mainForm->N24, "htybForm"}, {mainForm->N26, "czszForm"}};
    for (const auto &l : launchers) {
        whileModal(l.second, [] {});
        l.first->trigger();
        VERIFY_SEAM(*seam);
    }
    // Backup is not among the five granted rights, which shows that holding the others does not
    // open everything.
    seam->expectMessage(s("对不起，您无权进行数据备份操作！"), ui::MsgIcon::Error, ui::MsgResult::Ok, kTitle);
    mainForm->N27->trigger();
    VERIFY_SEAM(*seam);
}

// A failure while the rights rows are written leaves no half-made operator.
void TestOperators::failedAddLeavesNoHalfOperator()
{
    // In SQLite, raise(abort) undoes the failing statement but keeps earlier ones of the same
    // transaction. So the operator's own row is gone at the end only if the add itself takes it
    // back.
    program->exec(s("create trigger [no_right] before insert on [工作人员操作权限] when new.[系统功能名称]='数据备份' "
                    "begin select raise(abort, 'refused'); end"));
    whileRightsShown([this] {
        whileModal("gzrysingleForm", [this] {
            box("Edit1")->setText(s("王五"));
            box("Edit2")->setText(s("pw1"));
            box("Edit3")->setText(s("pw1"));
            seam->expectErrorBox(s("refused"));
            control<QPushButton>(gzrysingleForm, "BitBtn1")->click();
            VERIFY_SEAM(*seam);
            // The dialog stays open after the error, and the list behind it must still be empty.
            QVERIFY(gzrysingleForm->isVisible());
        });
        control<QToolButton>(czszForm, "BitBtn1")->click();
        QCOMPARE(operators()->recordCount(), 0);
    });
    VERIFY_SEAM(*seam);
    QVERIFY(!operatorExists(s("王五")));
    QCOMPARE(rightsRows(s("王五")), 0);
}

void TestOperators::deleteRemovesRowsAndOperator()
{
    addOperatorWithRights(*program, s("李四"));
    addOperatorWithRights(*program, s("张三"), {s("公司信息")});
    whileRightsShown([this] {
        // Nobody is clicked in this test, so the button acts on the row the window opened on, the
        // first operator. Cancel has to leave both in the list.
        seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Cancel, s("删除"));
        control<QToolButton>(czszForm, "BitBtn2")->click();
        VERIFY_SEAM(*seam);
        QCOMPARE(operators()->recordCount(), 2);

        seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Ok, s("删除"));
        control<QToolButton>(czszForm, "BitBtn2")->click();
        VERIFY_SEAM(*seam);
        QCOMPARE(column(operators(), 0), QStringList{s("张三")});
        // After the first delete the grids move to the operator who is left, with all his rights
        // rows; after the second, the key that matches no row is used again.
        QCOMPARE(rightsList()->param(s("czry")).toString(), s("张三"));
        QCOMPARE(rightsList()->recordCount(), functionNames().size());

        seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Ok, s("删除"));
        control<QToolButton>(czszForm, "BitBtn2")->click();
        VERIFY_SEAM(*seam);
        QCOMPARE(operators()->recordCount(), 0);
        QCOMPARE(rightsList()->param(s("czry")).toString(), ui::NoRowKey);
        QCOMPARE(rightsList()->recordCount(), 0);
    });
    VERIFY_SEAM(*seam);
    QVERIFY(!operatorExists(s("李四")));
    QVERIFY(!operatorExists(s("张三")));
    QCOMPARE(count(s("select count(*) from [工作人员操作权限]")), 0);
    QVERIFY(operatorExists(kSuperUser));
}

// A failure between the two deletes leaves his rights rows and him in place.
void TestOperators::failedDeleteLeavesBoth()
{
    addOperatorWithRights(*program, s("张三"), {s("公司信息")});
    // The trigger sits on the operators' table and not on the rights table, so deleting the rights
    // rows can succeed before the operator's own row is refused.
    program->exec(s("create trigger [keep] before delete on [操作人员] begin select raise(abort, 'refused'); end"));
    whileRightsShown([this] {
        // Two expectations for one click: the question is answered with OK, then the database
        // error is shown.
        seam->expectMessage(kConfirm, ui::MsgIcon::Question, ui::MsgResult::Ok, s("删除"));
        seam->expectErrorBox(s("refused"));
        control<QToolButton>(czszForm, "BitBtn2")->click();
        VERIFY_SEAM(*seam);
        QCOMPARE(column(operators(), 0), QStringList{s("张三")});
    });
    VERIFY_SEAM(*seam);
    QVERIFY(operatorExists(s("张三")));
    QCOMPARE(rightsRows(s("张三")), functionNames().size());
    CurrentOperator = s("张三");
    // The row count alone would also fit rows written anew with false rights; the granted right
    // still being there shows that the old rows were kept.
    QVERIFY(HasRight(s("公司信息")));
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOperators)
#include "tst_operators.moc"
