// The incoming-call log: the period's bounds from the launcher and from the
// search, the kind and name filters, the call dialog's validation, its
// stored time and operator, edit and delete, the refresh after a save,
// date boxes that hold no date, print and export.
#include "listings/listingsfixture.h"
#include "queryfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/ldjl.h"
#include "customers/ldjlreport.h"
#include "customers/ldtx.h"
#include "app/main.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;
using querytest::takePreviews;

// QFETCH and addColumn need a registered type, and the filter rows carry their steps as functions.
// The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// The list window's controls by name.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(ldjlForm, name); }
// The call dialog's controls by name.
template <typename T = QLineEdit>
T *d(const char *name) { return control<T>(ldtxForm, name); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }
// The dataset belongs to the data module, not to the window, so tests can look at it before the
// list opens and after it has closed.
db::Dataset *calls() { return tolvanerDMForm->ADOQ_ldxx; }

// The callers' names of the list as shown.
QStringList names()
{
    QStringList out;
    const int col = calls()->fieldIndex(s("客户姓名"));
    // The rows are taken in the dataset's order, so a comparison with this list checks the
    // newest-first sorting as well as the choice of rows.
    for (int r = 0; r < calls()->recordCount(); ++r)
        out << calls()->value(r, col).toString();
    return out;
}

// Counts the table itself, whatever period or filter the list has: 7 after insertCalls(), 8 after
// one add, 6 after one delete.
int storedCalls() { return scalar(s("select count(*) from [来电信息]")).toInt(); }

// Today is 2025-03-07; the launcher's period runs from 2025-02-05 00:00:00
// to 2025-03-07 23:59:59. Five calls inside it (newest first) and one just
// outside at each end.
const QStringList kInPeriod{s("O'Brien"), s("赵六"), s("王大"), s("张王氏"), s("王小明")};

// The rows go in oldest first, so a list that merely kept the order of insertion would fail. Their
// operator is 张三, who is not the one logged in, which lets a test see whether a save overwrites
// him.
void insertCalls()
{
    const auto add = [](const char *kind, const char *name, const char *time) {
        insertRow(s("来电信息"), {{s("客户类型"), s(kind)}, {s("客户姓名"), s(name)},
                                 {s("来电号码"), s("0000-1234")}, {s("来电内容"), s("问房价")},
                                 {s("来电时间"), s(time)}, {s("操作员"), s("张三")}});
    };
    // One second before the period begins; the next row lies on its first second.
    add("陌生来电", "王五", "2025-02-04 23:59:59");
    add("陌生来电", "王小明", "2025-02-05 00:00:00");
    add("陌生来电", "张王氏", "2025-03-01 12:00:00");
    add("租购客户", "王大", "2025-03-02 09:00:00");
    add("陌生来电", "赵六", "2025-03-03 08:00:00");
    // Thirty seconds before the period ends, so an upper bound of 2025-03-07 without a time of day
    // would lose this call. The quote in the name also serves the name filter.
    add("房源业主", "O'Brien", "2025-03-07 23:59:30");
    add("租购客户", "王二", "2025-03-08 00:00:00");
}

// Runs body while the call log is shown by its launcher.
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    // The expectation is set before the launcher runs, because the body is executed inside the
    // N15Click() call, while the window is up.
    seam.expectModal(s("ldjlForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N15Click();
}

// Runs body while the call dialog is shown by 添加 (or by 修改 when edit).
void whileDialog(ScriptedSeam &seam, const std::function<void()> &body, bool edit = false)
{
    // Works only inside whileOpen(), since the buttons pressed here belong to the list window.
    // With edit the dialog takes the list's current record.
    seam.expectModal(s("ldtxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    if (edit)
        press(ldjlForm, "SpeedButton2");
    else
        press(ldjlForm, "SpeedButton1");
}

void chooseKind(const char *kind)
{
    // The handler is called right after the text is set and filters at once. Tests that leave the
    // kind to the search button set the text of the box alone.
    w<QComboBox>("ComboBox1")->setCurrentText(s(kind));
    ldjlForm->ComboBox1Change();
}

} // namespace

class TestCallLog : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertCalls); }
    // The end of the session also checks the seam, so a window or message that was expected but
    // did not come fails the test here.
    void cleanup() { session.end(); }

    void periodIncludesBothEnds_data();
    void periodIncludesBothEnds();
    void filters_data();
    void filters();
    void launcherStartsAgain();
    void validation_data();
    void validation();
    void addStoresOpeningTimeAndOperator();
    void enterMovesOnExceptInTheContent();
    void modifyKeepsTimeAndOperator();
    void deleteAsksFirst();
    void dateBoxWithoutADate();
    void failedRefreshIsReportedOnItsOwn();
    void printAndExport();

    void doubleClickCancelAndExit();

private:
    querytest::Session session;
    // The references bind to members of session, which therefore has to be declared before them.
    ScriptedSeam &seam = session.seam;
    // A reference to the pointer, not to the folder: begin() makes a new ProgramFolder for each
    // test function, and this name follows it.
    std::unique_ptr<ProgramFolder> &program = session.program;
};

void TestCallLog::periodIncludesBothEnds_data()
{
    QTest::addColumn<QString>("from");  // empty: as the launcher leaves it
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("launcher") << QString() << QString() << kInPeriod;
    // Month and day without leading zeros have to give the same period as the padded form.
    QTest::newRow("search, typed short") << s("2025-2-5") << s("2025-3-7") << kInPeriod;
    // One day more at each end takes in both outer calls: 王二 of 8 March comes first and 王五 of 4
    // February last.
    QTest::newRow("search, one day each end") << s("2025-02-04") << s("2025-03-08")
                                              << QStringList{s("王二")} + kInPeriod + QStringList{s("王五")};
    // A single day runs from its first to its last second, so the call at 23:59:30 is in it.
    QTest::newRow("search, a single day") << s("2025-03-07") << s("2025-03-07") << QStringList{s("O'Brien")};
    // A reversed period gives an empty list and no message.
    QTest::newRow("search, first after last") << s("2025-03-07") << s("2025-02-05") << QStringList();
}

void TestCallLog::periodIncludesBothEnds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, shown);
    whileOpen(seam, [&] {
        QCOMPARE(dateBox("DateEdit1")->Text(), s("2025-02-05"));
        QCOMPARE(dateBox("DateEdit2")->Text(), s("2025-03-07"));
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("所有来电"));
        // In the launcher row nothing is typed or pressed, so the list is checked just as the
        // launcher opened it.
        if (!from.isEmpty()) {
            dateBox("DateEdit1")->setText(from);
            dateBox("DateEdit2")->setText(to);
            press(ldjlForm, "SpeedButton12");
        }
        QCOMPARE(names(), shown);
        // The period is part of the query, not of the filter; with all kinds and no name no filter
        // is switched on.
        QVERIFY(!calls()->filtered());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->columnWidth(4), 320);
        QCOMPARE(grid->columnWidth(5), 130);
    });
}

void TestCallLog::filters_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("shown");
    // 王五 is a stranger too, but his call came before the period, so three remain of the four.
    QTest::newRow("a kind chosen") << Act([] { chooseKind("陌生来电"); })
                                   << QStringList{s("赵六"), s("张王氏"), s("王小明")};
    // Here the kind is set without its handler, and the button has to apply both conditions: 赵六
    // drops out for want of 王 in his name.
    QTest::newRow("search by kind and name") << Act([] {
        w<QComboBox>("ComboBox1")->setCurrentText(s("陌生来电"));
        w("Edit1")->setText(s("王"));
        press(ldjlForm, "SpeedButton12");
    }) << QStringList{s("张王氏"), s("王小明")};
    // The blanks must go before the match, as no stored name contains them. The name may stand
    // anywhere: 张王氏 has 王 in the middle.
    QTest::newRow("search by a trimmed name") << Act([] {
        w("Edit1")->setText(s(" 王 "));
        press(ldjlForm, "SpeedButton12");
    }) << QStringList{s("王大"), s("张王氏"), s("王小明")};
    // Trimmed to nothing, the name sets no condition; it does not look for names with blanks.
    QTest::newRow("a name of blanks") << Act([] {
        w("Edit1")->setText(s("   "));
        press(ldjlForm, "SpeedButton12");
    }) << kInPeriod;
    // A quote inside a quoted filter value would end the value early if it were not escaped.
    QTest::newRow("a name with a quote") << Act([] {
        w("Edit1")->setText(s("O'B"));
        press(ldjlForm, "SpeedButton12");
    }) << QStringList{s("O'Brien")};
    // A kind chosen after a search filters by kind alone, so 赵六 is back although his name has no
    // 王.
    QTest::newRow("a kind drops the name") << Act([] {
        w("Edit1")->setText(s("王"));
        press(ldjlForm, "SpeedButton12");
        chooseKind("陌生来电");
    }) << QStringList{s("赵六"), s("张王氏"), s("王小明")};
    // Choosing all kinds lifts the name condition as well as the kind, and the five calls of the
    // period return.
    QTest::newRow("所有来电 after a search") << Act([] {
        w<QComboBox>("ComboBox1")->setCurrentText(s("租购客户"));
        w("Edit1")->setText(s("王"));
        press(ldjlForm, "SpeedButton12");
        chooseKind("所有来电");
    }) << kInPeriod;
}

void TestCallLog::filters()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QStringList, shown);
    whileOpen(seam, [&] {
        // The steps run inside the open window, because the lookups they make start from ldjlForm.
        act();
        QCOMPARE(names(), shown);
    });
}

void TestCallLog::launcherStartsAgain()
{
    // Each of the three criteria is needed to leave one row: the kind removes 王大, the name 赵六 and
    // the first day 王小明. A criterion that survived the closing would therefore show in the second
    // opening.
    whileOpen(seam, [&] {
        w<QComboBox>("ComboBox1")->setCurrentText(s("陌生来电"));
        w("Edit1")->setText(s("王"));
        dateBox("DateEdit1")->setText(s("2025-03-01"));
        press(ldjlForm, "SpeedButton12");
        QCOMPARE(names(), (QStringList{s("张王氏")}));
    });
    // Closing switched the filter off and closed the list.
    QVERIFY(!calls()->active());
    QVERIFY(!calls()->filtered());
    whileOpen(seam, [&] {
        QCOMPARE(names(), kInPeriod);
        QVERIFY(w("Edit1")->text().isEmpty());
        QCOMPARE(w<QComboBox>("ComboBox1")->currentText(), s("所有来电"));
        QCOMPARE(dateBox("DateEdit1")->Text(), s("2025-02-05"));
    });
}

void TestCallLog::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    // The object name of the box that must have the focus after the message.
    QTest::addColumn<QString>("focus");
    QTest::newRow("no name") << QString() << s("13800000000") << s("客户姓名不能为空！") << s("Edit1");
    QTest::newRow("a name of blanks") << s("   ") << s("13800000000") << s("客户姓名不能为空！") << s("Edit1");
    // The name is filled in here, so that the check of the name passes and that of the number is
    // reached.
    QTest::newRow("a number of blanks") << s("王五") << s("  ") << s("来电号码不能为空！") << s("Edit2");
}

void TestCallLog::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            d("Edit1")->setText(name);
            d("Edit2")->setText(number);
            // Set before the press, as the message box is answered while the click is still being
            // handled.
            seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
            press(ldtxForm, "BitBtn1");
            QVERIFY(ldtxForm->isVisible());
            // The window's own focusWidget() is asked, which does not depend on the window being
            // the active one.
            QCOMPARE(ldtxForm->focusWidget(), d<QWidget>(qPrintable(focus)));
        });
    });
    QCOMPARE(storedCalls(), 7);
}

void TestCallLog::addStoresOpeningTimeAndOperator()
{
    // Another operator holding the right.
    session.loginAs({{s("来电记录"), true}});
    whileOpen(seam, [&] {
        // The kind filter is set before the call is added, so that the refresh after the save can
        // be seen to keep it.
        chooseKind("租购客户");
        whileDialog(seam, [&] {
            QCOMPARE(d("Edit3")->text(), s("2025-03-07 10:00:00"));
            QVERIFY(!d("Edit3")->isEnabled());
            // The dialog starts with its own first kind and does not take over the one chosen in
            // the list.
            QCOMPARE(d<QComboBox>("ComboBox1")->currentText(), s("房源业主"));
            QVERIFY(d("Edit1")->text().isEmpty());
            // Five minutes pass while the dialog is open. The stored time must still be 10:00:00,
            // the moment of opening, not 10:05:00, the moment of saving.
            db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 5)));
            d<QComboBox>("ComboBox1")->setCurrentText(s("租购客户"));
            d("Edit1")->setText(s(" 钱七 "));
            d("Edit2")->setText(s(" 13900000000 "));
            // The blanks in front and the line break at the end are cut off: 想租两室 is what is
            // stored.
            d<QPlainTextEdit>("Memo1")->setPlainText(s("  想租两室\n"));
            press(ldtxForm, "BitBtn1");
            QVERIFY(!ldtxForm->isVisible());
        });
        // Read again for the boxes' period, the kind filter still in force.
        QCOMPARE(names(), (QStringList{s("钱七"), s("王大")}));
    });
    QCOMPARE(storedCalls(), 8);
    const QHash<QString, db::Value> who{{s("n"), s("钱七")}};
    QCOMPARE(scalar(s("select [来电时间] from [来电信息] where [客户姓名]=:n"), who).toString(),
             s("2025-03-07 10:00:00"));
    // The operator is the one logged in, set apart by loginAs() from 张三 of the prepared rows.
    QCOMPARE(scalar(s("select [操作员] from [来电信息] where [客户姓名]=:n"), who).toString(), s("李四"));
    QCOMPARE(scalar(s("select [来电号码] from [来电信息] where [客户姓名]=:n"), who).toString(), s("13900000000"));
    QCOMPARE(scalar(s("select [来电内容] from [来电信息] where [客户姓名]=:n"), who).toString(), s("想租两室"));
    QCOMPARE(scalar(s("select [客户类型] from [来电信息] where [客户姓名]=:n"), who).toString(), s("租购客户"));
}

void TestCallLog::enterMovesOnExceptInTheContent()
{
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            ldtxForm->activateWindow();
            d("Edit1")->setFocus();
            // In a one-line box Return moves to the next control and must not press a default
            // button.
            QTest::keyClick(d("Edit1"), Qt::Key_Return);
            QCOMPARE(ldtxForm->focusWidget(), d<QWidget>("Edit2"));
            auto *memo = d<QPlainTextEdit>("Memo1");
            memo->setFocus();
            QTest::keyClicks(memo, s("ab"));
            // In the memo Return has to reach the text as a line break, and the focus stays.
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, s("c"));
            QCOMPARE(memo->toPlainText(), s("ab\nc"));
            QCOMPARE(ldtxForm->focusWidget(), static_cast<QWidget *>(memo));
        });
    });
    // The dialog was left without saving, so a count of 8 would mean that Return had stored the
    // call.
    QCOMPARE(storedCalls(), 7);
}

void TestCallLog::modifyKeepsTimeAndOperator()
{
    whileOpen(seam, [&] {
        chooseKind("陌生来电");
        // Record numbers count from 1 among the filtered rows: 赵六, 张王氏, 王小明.
        calls()->setRecNo(3);  // 王小明, at the first moment of the period
        whileDialog(seam, [&] {
            // An edit shows the time stored with the call, not the clock's 10:00:00 of today.
            QCOMPARE(d("Edit3")->text(), s("2025-02-05 00:00:00"));
            QCOMPARE(d("Edit1")->text(), s("王小明"));
            QCOMPARE(d<QComboBox>("ComboBox1")->currentText(), s("陌生来电"));
            QCOMPARE(d<QPlainTextEdit>("Memo1")->toPlainText(), s("问房价"));
            d<QComboBox>("ComboBox1")->setCurrentText(s("其它来电"));
            d("Edit1")->setText(s("王小明先生"));
            press(ldtxForm, "BitBtn1");
            QVERIFY(!ldtxForm->isVisible());
        }, true);
        // No longer a stranger: the kind filter, still in force, drops him.
        QCOMPARE(names(), (QStringList{s("赵六"), s("张王氏")}));
    });
    // Still 7: the save changed the row and did not add a second one.
    QCOMPARE(storedCalls(), 7);
    const QHash<QString, db::Value> who{{s("n"), s("王小明先生")}};
    QCOMPARE(scalar(s("select [客户类型] from [来电信息] where [客户姓名]=:n"), who).toString(), s("其它来电"));
    QCOMPARE(scalar(s("select [来电时间] from [来电信息] where [客户姓名]=:n"), who).toString(),
             s("2025-02-05 00:00:00"));
    // 超级用户 made the change, yet the operator who took the call stays.
    QCOMPARE(scalar(s("select [操作员] from [来电信息] where [客户姓名]=:n"), who).toString(), s("张三"));
}

void TestCallLog::deleteAsksFirst()
{
    whileOpen(seam, [&] {
        // Cancel first: the same press must leave the list whole before the second round, answered
        // with Ok, removes a call.
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Cancel);
        press(ldjlForm, "SpeedButton3");
        QCOMPARE(names(), kInPeriod);
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok);
        press(ldjlForm, "SpeedButton3");
        // The current record after opening is the newest call, so O'Brien goes and the other four
        // stay.
        QCOMPARE(names(), kInPeriod.mid(1));
        // On an empty list modify and delete do nothing.
        w("Edit1")->setText(s("没有这个人"));
        press(ldjlForm, "SpeedButton12");
        press(ldjlForm, "SpeedButton2");
        press(ldjlForm, "SpeedButton3");
    });
    // Three presses of delete took away one row: the first was cancelled and the last met an empty
    // list.
    QCOMPARE(storedCalls(), 6);
}

void TestCallLog::dateBoxWithoutADate()
{
    whileOpen(seam, [&] {
        // The search: the error box, the list as it was.
        dateBox("DateEdit2")->setText(s("2025-02-30"));
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        w<QToolButton>("SpeedButton12")->click();
        QVERIFY(calls()->active());
        QCOMPARE(names(), kInPeriod);
        // A save: the error box, nothing written, the dialog still open.
        whileDialog(seam, [&] {
            // The bad date is still in the list window's box, while the dialog's own fields are in
            // order. The save has to read the period before it writes, or the call would be stored
            // although the error box came up.
            d("Edit1")->setText(s("钱七"));
            d("Edit2")->setText(s("13900000000"));
            seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
            d<QPushButton>("BitBtn1")->click();
            QVERIFY(ldtxForm->isVisible());
        });
        QCOMPARE(names(), kInPeriod);
    });
    QCOMPARE(storedCalls(), 7);
}

void TestCallLog::failedRefreshIsReportedOnItsOwn()
{
    // Kept so that the query can be put back once the failure has been provoked.
    const QString text = calls()->commandText();
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            d("Edit1")->setText(s("钱七"));
            d("Edit2")->setText(s("13900000000"));
            // The list's reopen after the write fails.
            QObject::connect(
                calls(), &db::Dataset::closed, calls(),
                [] {
                    // Swapped between the closing and the reopening of the list, so the write is
                    // over when the query fails. Both time parameters are still named, which
                    // leaves the missing table as the only cause. The connection fires once, and
                    // later closings change nothing.
                    calls()->setCommandText(
                        s("select * from [无此表] where [来电时间]>=:time1 and [来电时间]<=:time2"));
                },
                Qt::SingleShotConnection);
            seam.expectErrorBox(s("数据库无法执行此操作。"));
            press(ldtxForm, "BitBtn1");
            // The call is stored although the list could not be read again, so the dialog closes
            // and leaves add mode; staying open would invite a second save of the same call.
            QVERIFY(!ldtxForm->isVisible());
            QVERIFY(!ldtxForm->AddMode);
        });
        calls()->setCommandText(text);
    });
    // The seven prepared calls and the new one, stored once.
    QCOMPARE(storedCalls(), 8);
}

void TestCallLog::printAndExport()
{
    // Closes previews that are already open, so that the counts below start from none.
    takePreviews();
    const QString file = program->path() + s("calls.xlsx");
    whileOpen(seam, [&] {
        chooseKind("陌生来电");
        press(ldjlForm, "SpeedButton5");
        QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        for (const char *t : {"来电记录", "来电时间：2025-02-05 至 2025-03-07", "记录数：3", "赵六", "张王氏", "王小明"})
            QVERIFY2(previews[0].contains(s(t)), t);
        QVERIFY(!previews[0].contains(s("O'Brien")));
        // Only the columns the grid shows are exported, only the rows it shows.
        seam.answerSaveFile(file);
        press(ldjlForm, "SpeedButton4");
        const QString book = querytest::workbookText(file);
        QVERIFY(book.contains(s("赵六")));
        // 操作员 is the head of a shown column; 编号, checked below, must be missing.
        QVERIFY(book.contains(s("操作员")));
        QVERIFY(!book.contains(s("O'Brien")));
        QVERIFY(!book.contains(s("编号")));
        // The period line shows the boxes as they stand; an empty list
        // prints its heads and a count of 0.
        dateBox("DateEdit1")->setText(s("2024-01-01"));
        dateBox("DateEdit2")->setText(s("2024-01-02"));
        press(ldjlForm, "SpeedButton12");
        // No call lies in these two days of 2024, which gives the empty list for the second print.
        QCOMPARE(calls()->recordCount(), 0);
        press(ldjlForm, "SpeedButton5");
        previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        for (const char *t : {"来电时间：2024-01-01 至 2024-01-02", "记录数：0", "来电内容", "客户类型"})
            QVERIFY2(previews[0].contains(s(t)), t);
    });
}

// A double click on a call opens it; 取消 writes nothing; 退出 closes the
// list.
void TestCallLog::doubleClickCancelAndExit()
{
    // The joined names reveal an added, deleted or renamed call in one comparison.
    const QString before = listingstest::scalar(s("select group_concat([客户姓名]) from [来电信息]")).toString();
    whileOpen(seam, [&] {
        seam.expectModal(s("ldtxForm"), [](QDialog *) {
            // QCOMPARE leaves its function by a plain return, which does not compile in a callback
            // that returns int; the inner lambda gives it a void function to leave. After a
            // failure the callback goes on, so the dialog is still cancelled.
            [] { QCOMPARE(d("Edit1")->text(), s("赵六")); }();
            d("Edit1")->setText(s("改了"));
            press(ldtxForm, "BitBtn2");
            [] { QVERIFY(!ldtxForm->isVisible()); }();
            return int(QDialog::Rejected);
        });
        // Grid rows count from 0, so row 1 is 赵六, the second newest.
        doubleClickRow(ldjlForm, "DBGrid1", 1);
        press(ldjlForm, "SpeedButton6");
        QVERIFY(!ldjlForm->isVisible());
    });
    QVERIFY(!calls()->active());
    QCOMPARE(listingstest::scalar(s("select group_concat([客户姓名]) from [来电信息]")).toString(), before);
}

QTEST_MAIN(TestCallLog)
#include "tst_calllog.moc"
