// Reminders: the rows marked 需要提醒 listed by their stored date, the
// stand-alone reminder written by the dialog per type, a change that
// rewrites only the reminder columns, delete (a stand-alone reminder goes,
// a follow-up stays with its reminder ended), saves refused before any
// write, the search kept across a save, the person's telephone, print
// and export.
#include "customers/queryfixture.h"
#include "listings/listingsfixture.h"
#include "common/periodlistrules.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "admin/xzgw.h"
#include "app/main.h"
#include "followups/txgl.h"
#include "followups/txxx.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/spinedit.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;
using querytest::takePreviews;

// Lets the data tables hold callables in their "enter" columns. It stands at global scope, as the
// macro requires.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// The list window's controls by name.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(txglForm, name); }
// The dialog's controls by name.
template <typename T = QLineEdit>
T *d(const char *name) { return control<T>(txxxForm, name); }
// Reaches the two period boxes of the list window. The dialog has a DateEdit2 of its own, which is
// read through d() instead.
ui::TDateEdit *listDate(const char *name) { return w<ui::TDateEdit>(name); }
db::Dataset *reminders() { return tolvanerDMForm->ADOQ_txgl; }

// The reminder texts the list shows, sorted (rows of one day come in no
// fixed order).
QStringList shown()
{
    // Because of the sorting this says which rows are listed, not in what order. newestFirst()
    // reads the dataset directly for that reason.
    QStringList out;
    const int col = reminders()->fieldIndex(s("提醒内容"));
    for (int r = 0; r < reminders()->recordCount(); ++r)
        out << reminders()->value(r, col).toString();
    out.sort();
    return out;
}

// Counts every follow-up, with or without a reminder. insertRows() stores 5, the number the tests
// start from.
int storedRows() { return scalar(s("select count(*) from [房源跟进]")).toInt(); }

// Every column of a row as SQL quotes it (NULL apart from '').
QStringList storedRow(const QString &content)
{
    const char *const columns[] = {"房源编号", "客户编号", "跟进时间", "跟进人", "跟进方式", "跟进内容", "联系方式",
                                   "提醒类型", "提醒日期", "提醒时间", "需要提醒", "出租", "出售"};
    QStringList out;
    // The column name is put into the statement because a name cannot be bound. The content is
    // bound, so a text such as O'Brien needs no care. Rows are found by content, so each test row
    // needs a text of its own.
    for (const char *c : columns)
        out << scalar(s("select quote([%1]) from [房源跟进] where [跟进内容]=:c").arg(s(c)), {{s("c"), content}})
                   .toString();
    return out;
}
// Indexes into storedRow(), in the same order as its columns array: cKhbh is 1, cXytx is 10. A
// column added to one must be added to the other at the same place.
enum Col { cFybh, cKhbh, cGjsj, cGjr, cGjfs, cGjnr, cLxfs, cTxlx, cTxrq, cTxsj, cXytx, cCz, cCs };
// Builds the form in which SQL quotes a text, to compare with storedRow(). It does not double
// quotes inside the text, so it fits only values without any.
QString quoted(const QString &t) { return QLatin1Char('\'') + t + QLatin1Char('\''); }

// Rows as the follow-up editor writes them. Today is 2025-03-07.
void insertFollowUp(const char *listing, const char *customer, const char *person, const char *content,
                    const char *date, bool remind, const char *type = "当次提醒")
{
    // The contact 0000-1111 differs from every employee's telephone below, so a test can tell the
    // stored contact from a number looked up by name.
    insertRow(s("房源跟进"), {{s("房源编号"), s(listing)}, {s("客户编号"), s(customer)},
                              {s("跟进时间"), s("2025-03-01 09:30:00")}, {s("跟进人"), s(person)},
                              {s("跟进方式"), s("上门")}, {s("跟进内容"), s(content)},
                              {s("联系方式"), s("0000-1111")}, {s("提醒类型"), s(type)},
                              {s("提醒日期"), s(date)}, {s("提醒时间"), s("09:00:00")},
                              {s("需要提醒"), remind}, {s("出租"), true}, {s("出售"), false}});
}

void insertRows()
{
    // Only 张三 and 李四 are employees. 王五, who appears in a reminder below, has no entry and
    // therefore no telephone.
    insertRow(s("员工信息"), {{s("员工编号"), s("E001")}, {s("员工姓名"), s("张三")}, {s("联系电话"), s("13900000001")}});
    insertRow(s("员工信息"), {{s("员工编号"), s("E002")}, {s("员工姓名"), s("李四")}, {s("联系电话"), s("13900000002")}});
    insertFollowUp("FC202503010001", "", "张三", "房源回访", "2025-03-07", true);
    insertFollowUp("", "KH202503010001", "张三", "客户回访", "2025-03-08", true);
    // Dated today but not marked 需要提醒. It would show up in the launcher's list if the mark were
    // ignored.
    insertFollowUp("FC202503010002", "", "李四", "不提醒的跟进", "2025-03-07", false);
    insertFollowUp("", "", "王五", "交房租 O'Brien", "2025-03-07", true);
    // April has no day 31. The row is there to show that the stored date is compared as text and
    // need not be a calendar day.
    insertFollowUp("", "", "李四", "月底对账", "2025-04-31", true, "每月提醒");
}
// In the order shown() sorts them, so it can be compared directly. Take a copy before removing an
// entry, as deleteFromTheList() does.
const QStringList kToday{s("交房租 O'Brien"), s("房源回访")};

// Runs body while the reminder list is shown by its launcher.
void whileOpen(ScriptedSeam &seam, const std::function<void()> &body)
{
    // The handler has to be registered before N18Click(), which returns only after the list has
    // closed. Code after whileOpen() therefore sees the closed state.
    seam.expectModal(s("txglForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    mainForm->N18Click();
}

// Runs body while the dialog is shown by 添加 (or 修改 of the current row).
void whileDialog(ScriptedSeam &seam, const std::function<void()> &body, bool edit = false)
{
    // Needs the list window open, since the buttons pressed below are on it. It is called inside a
    // whileOpen() body, so two modal windows are nested. With edit set, the row under the list's
    // cursor is opened, so select() comes first.
    seam.expectModal(s("txxxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    if (edit)
        press(txglForm, "SpeedButton2");
    else
        press(txglForm, "SpeedButton1");
}

void chooseType(int index)
{
    // setCurrentIndex() does not send activated(), which Qt reserves for a choice by the user. The
    // signal is sent by hand so that the dialog switches its boxes.
    d<QComboBox>("ComboBox1")->setCurrentIndex(index);
    emit d<QComboBox>("ComboBox1")->activated(index);
}

void select(const char *content)
{
    // Moves the dataset's cursor, which decides the row that modify and delete work on. A failed
    // QVERIFY leaves only this helper: the failure is recorded and the caller runs on.
    QVERIFY(reminders()->locate(s("提醒内容"), s(content)));
}

void search(const char *from, const char *to, const char *keyword = "")
{
    // Sets all three boxes on each call, so a keyword from an earlier search is cleared when none
    // is given.
    listDate("DateEdit1")->setText(s(from));
    listDate("DateEdit2")->setText(s(to));
    w("Edit1")->setText(s(keyword));
    press(txglForm, "BitBtn1");
}

} // namespace

// Most tests open the list with whileOpen(), act in it or in a nested dialog, and then compare
// whole stored rows once both are closed. Comparing all columns shows changes to columns that
// should have been left alone.
class TestReminders : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so the counts and texts start from the
    // same five follow-ups.
    void init() { session.begin(insertRows); }
    void cleanup() { session.end(); }

    void listedByStoredDate_data();
    void listedByStoredDate();
    void periodListRules();
    void addStoresAStandAloneReminder_data();
    void addStoresAStandAloneReminder();
    void modifyRewritesOnlyTheReminderColumns();
    void modifyLoadsEachType_data();
    void modifyLoadsEachType();
    void deleteFromTheList_data();
    void deleteFromTheList();
    void saveRefusedBeforeAnyWrite_data();
    void saveRefusedBeforeAnyWrite();
    void searchSurvivesASave();
    void personsTelephone();
    void enterMovesOnAlsoOutOfTheText();
    void printAndExport();

    void newestFirst();
    void deleteACustomerFollowUpsReminder();

private:
    // Comes before seam and program, which are references into it, because members are initialised
    // in declaration order.
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
    std::unique_ptr<ProgramFolder> &program = session.program;
};

void TestReminders::listedByStoredDate_data()
{
    QTest::addColumn<QString>("from");  // empty: as the launcher leaves it
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("launcher: today") << QString() << QString() << kToday;
    // As text 2025-3-7 sorts after 2025-03-07, so an unpadded bound would miss today's rows. The
    // typed date has to be brought to the stored form first.
    QTest::newRow("typed short") << s("2025-3-7") << s("2025-3-7") << kToday;
    QTest::newRow("another day") << s("2025-03-08") << s("2025-03-08") << QStringList{s("客户回访")};
    QTest::newRow("both days") << s("2025-03-07") << s("2025-03-08")
                               << QStringList{s("交房租 O'Brien"), s("客户回访"), s("房源回访")};
    // As text 2025-04-31 lies between 2025-04-30 and 2025-05-01, so this period finds the row.
    QTest::newRow("a day its month lacks, by its text") << s("2025-04-30") << s("2025-05-01")
                                                        << QStringList{s("月底对账")};
    QTest::newRow("the day before") << s("2025-03-06") << s("2025-03-06") << QStringList();
}

void TestReminders::listedByStoredDate()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    whileOpen(seam, [&] {
        QCOMPARE(listDate("DateEdit1")->Text(), s("2025-03-07"));
        QCOMPARE(listDate("DateEdit2")->Text(), s("2025-03-07"));
        QVERIFY(w("Edit1")->text().isEmpty());
        // The launcher's row gives no dates and skips the search, so it checks the list just as
        // the window opened it.
        if (!from.isEmpty())
            search(qPrintable(from), qPrintable(to));
        // A follow-up without 需要提醒 is never listed.
        QCOMPARE(shown(), listed);
        // Holds for the searches with dates too: the period is part of what is read, and only a
        // keyword makes a filter.
        QVERIFY(!reminders()->filtered());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->columnTitle(1), s("提醒对象"));
        // Columns 1 to 5 share one width. Column 6, the reminder text, is checked on its own
        // below.
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(grid->columnWidth(c), 100);
        QCOMPARE(grid->columnTitle(6), s("提醒内容"));
        QCOMPARE(grid->columnWidth(6), 320);
    });
    // The dataset outlives the window, so its being closed can be checked after whileOpen() has
    // returned.
    QVERIFY(!reminders()->active());
}

void TestReminders::periodListRules()
{
    whileOpen(seam, [&] {
        // Unlike the customer follow-ups' page, this list has no flag boxes, so only the keyword
        // box, the button, the dataset and the searched columns are filled in.
        PeriodListUse use;
        use.keyword = w("Edit1");
        use.search = w<QPushButton>("BitBtn1");
        use.list = reminders();
        use.keywordColumns = {s("提醒对象"), s("联系方式"), s("提醒内容")};
        QVERIFY(checkPeriodListRules(use));
        // The keyword is found in any of the three, the quote kept.
        search("2025-03-07", "2025-03-08", " O'B ");
        QCOMPARE(shown(), (QStringList{s("交房租 O'Brien")}));
        // This keyword matches the person and the next one the contact, while O'B was found in the
        // text. Together the three searches cover each of the keyword columns.
        search("2025-03-07", "2025-03-08", "张三");
        QCOMPARE(shown(), (QStringList{s("客户回访"), s("房源回访")}));
        search("2025-03-07", "2025-03-08", "1111");
        // All rows carry 0000-1111. Three are marked and dated in the period, and the unmarked one
        // of 2025-03-07 stays out.
        QCOMPARE(shown().size(), 3);
    });
}

void TestReminders::addStoresAStandAloneReminder_data()
{
    // The day the clock is set to, since three of the four types build their date from it.
    QTest::addColumn<QDate>("savedOn");
    QTest::addColumn<int>("type");
    QTest::addColumn<std::function<void()>>("enter");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const QDate today(2025, 3, 7);
    // A date typed short is stored padded: 2025-3-20 becomes 2025-03-20.
    QTest::newRow("once") << today << 0 << std::function<void()>([] {
        d<ui::TDateEdit>("DateEdit2")->setText(s("2025-3-20"));
        d("MaskEdit2")->setText(s("08:30:00"));
    }) << s("2025-03-20") << s("08:30:00");
    QTest::newRow("daily: the day of saving") << today << 1 << std::function<void()>([] {
        d("MaskEdit3")->setText(s("07:00:00"));
    }) << s("2025-03-07") << s("07:00:00");
    // Year and month come from the day of saving and the day from the box: 2025-04 and 31 give
    // 2025-04-31. The day is not cut down to 30.
    QTest::newRow("monthly: day 31 in April") << QDate(2025, 4, 10) << 2 << std::function<void()>([] {
        d<ui::TRxSpinEdit>("RxSpinEdit1")->setValue(31);
        d("MaskEdit4")->setText(s("18:00:00"));
    }) << s("2025-04-31") << s("18:00:00");
    // The year comes from the day of saving, month and day from the boxes. With 3 and 5 in
    // December 2025 the result is 2025-03-05, not a date in 2026.
    QTest::newRow("yearly in December: this year, already past") << QDate(2025, 12, 20) << 3
                                                                 << std::function<void()>([] {
        d<ui::TRxSpinEdit>("RxSpinEdit2")->setValue(3);
        d<ui::TRxSpinEdit>("RxSpinEdit3")->setValue(5);
        d("MaskEdit5")->setText(s("06:05:04"));
    }) << s("2025-03-05") << s("06:05:04");
}

void TestReminders::addStoresAStandAloneReminder()
{
    QFETCH(QDate, savedOn);
    QFETCH(int, type);
    QFETCH(std::function<void()>, enter);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Set before the windows open, because the dialog takes its first date and times from the
    // clock.
    db::Clock::setNow(QDateTime(savedOn, QTime(10, 0)));
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            // A new reminder: empty boxes, 当次提醒 today at the current time.
            QCOMPARE(d<QComboBox>("ComboBox1")->currentText(), s("当次提醒"));
            QVERIFY(d<ui::TDateEdit>("DateEdit2")->isVisible());
            QVERIFY(!d("MaskEdit3")->isVisible());
            QCOMPARE(d<ui::TDateEdit>("DateEdit2")->Date(), savedOn);
            // The time box of the yearly type is prefilled although it is still hidden, so
            // changing the type shows a usable time.
            QCOMPARE(d("MaskEdit5")->text(), s("10:00:00"));
            QCOMPARE(d<ui::TRxSpinEdit>("RxSpinEdit3")->value(), 1);
            QVERIFY(d("Edit1")->text().isEmpty() && d("Edit2")->text().isEmpty());
            chooseType(type);
            // Each type shows its own boxes. One box per type is checked against the chosen index,
            // so exactly one of the four may be visible.
            QVERIFY(d("MaskEdit2")->isVisible() == (type == 0));
            QVERIFY(d("MaskEdit3")->isVisible() == (type == 1));
            QVERIFY(d<ui::TRxSpinEdit>("RxSpinEdit1")->isVisible() == (type == 2));
            QVERIFY(d<ui::TRxSpinEdit>("RxSpinEdit2")->isVisible() == (type == 3));
            enter();
            // The person is set first, because a change of name can fill in that employee's
            // telephone. The contact typed after it has to win.
            d("Edit1")->setText(s(" 李四 "));
            d("Edit2")->setText(s(" 0000-2222 "));
            d<QPlainTextEdit>("Memo1")->setPlainText(s("  续签合同\n"));
            // Moves the clock while the dialog is open. The stored 跟进时间 must then be 10:05:30, the
            // moment of saving, not 10:00:00, when the dialog opened.
            db::Clock::setNow(QDateTime(savedOn, QTime(10, 5, 30)));
            d<QPushButton>("BitBtn1")->click();
            QVERIFY(!txxxForm->isVisible());
        });
    });
    QCOMPARE(storedRows(), 6);
    const QStringList row = storedRow(s("续签合同"));
    // In the order of storedRow(). Both numbers are '' and not NULL, the blanks and the line break
    // typed around the texts are gone, the way of contact is 电话, the reminder mark is 1 and the
    // two flags are 0.
    const QStringList expected{quoted(QString()), quoted(QString()),
                               quoted(db::dateText(savedOn) + s(" 10:05:30")), quoted(s("李四")),
                               quoted(s("电话")), quoted(s("续签合同")), quoted(s("0000-2222")),
                               quoted(ReminderTypeNames().at(type)), quoted(date), quoted(time),
                               s("1"), s("0"), s("0")};
    QCOMPARE(row, expected);
}

void TestReminders::modifyRewritesOnlyTheReminderColumns()
{
    // Taken before the change, so the columns that must stay can be compared with their real
    // former values.
    const QStringList before = storedRow(s("房源回访"));
    whileOpen(seam, [&] {
        select("房源回访");
        whileDialog(seam, [&] {
            QCOMPARE(d("Edit1")->text(), s("张三"));
            // The stored contact, not the employee's telephone.
            QCOMPARE(d("Edit2")->text(), s("0000-1111"));
            QCOMPARE(d<QPlainTextEdit>("Memo1")->toPlainText(), s("房源回访"));
            QCOMPARE(d<ui::TDateEdit>("DateEdit2")->Text(), s("2025-03-07"));
            QCOMPARE(d("MaskEdit2")->text(), s("09:00:00"));
            // Changing the name replaces the contact with that employee's telephone, whereas
            // opening the dialog kept the stored one.
            d("Edit1")->setText(s("李四"));
            QCOMPARE(d("Edit2")->text(), s("13900000002"));
            d<QPlainTextEdit>("Memo1")->setPlainText(s("房源回访，带钥匙"));
            chooseType(3);
            // Month 3 and day 7 give 2025-03-07 again, so the changed row stays within the list's
            // period and can be seen after the save.
            d<ui::TRxSpinEdit>("RxSpinEdit2")->setValue(3);
            d<ui::TRxSpinEdit>("RxSpinEdit3")->setValue(7);
            d("MaskEdit5")->setText(s("20:00:00"));
            press(txxxForm, "BitBtn1");
            QVERIFY(!txxxForm->isVisible());
        }, true);
        // Still today's reminder, read again.
        QCOMPARE(shown(), (QStringList{s("交房租 O'Brien"), s("房源回访，带钥匙")}));
    });
    QCOMPARE(storedRows(), 5);
    QStringList expected = before;
    // Six columns are replaced in the old row. The listing number, the time and way of the
    // follow-up, the mark and both flags must come through unchanged.
    expected[cGjr] = quoted(s("李四"));
    expected[cGjnr] = quoted(s("房源回访，带钥匙"));
    expected[cLxfs] = quoted(s("13900000002"));
    expected[cTxlx] = quoted(s("每年提醒"));
    expected[cTxrq] = quoted(s("2025-03-07"));
    expected[cTxsj] = quoted(s("20:00:00"));
    QCOMPARE(storedRow(s("房源回访，带钥匙")), expected);
}

void TestReminders::modifyLoadsEachType_data()
{
    // month is compared only for the yearly type, and day for the monthly and yearly ones. The
    // values of 1 in the other places just fill the columns.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("box");      // the time box of the type
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("stored");   // [提醒日期] after saving unchanged
    QTest::newRow("daily: re-dated to the day of the change") << s("每天提醒") << s("2025-01-02") << s("MaskEdit3")
                                                              << 1 << 1 << s("2025-03-07");
    // The day comes from the stored date, year and month from the clock: 2025-01-30 saved in March
    // 2025 becomes 2025-03-30.
    QTest::newRow("monthly: into the month of the change") << s("每月提醒") << s("2025-01-30") << s("MaskEdit4")
                                                           << 1 << 30 << s("2025-03-30");
    QTest::newRow("yearly") << s("每年提醒") << s("2024-11-09") << s("MaskEdit5") << 11 << 9 << s("2025-11-09");
}

void TestReminders::modifyLoadsEachType()
{
    QFETCH(QString, type);
    QFETCH(QString, date);
    QFETCH(QString, box);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, stored);
    // Turns the customer's reminder into the type under test before the window opens.
    program->exec(s("update [房源跟进] set [提醒类型]=:t,[提醒日期]=:d where [跟进内容]='客户回访'"),
                  {{s("t"), type}, {s("d"), date}});
    whileOpen(seam, [&] {
        // The dates used here are not all near today (2024-11-09, for example), so the period is
        // widened before the row can be selected.
        search("2024-01-01", "2025-12-31");
        select("客户回访");
        whileDialog(seam, [&] {
            QCOMPARE(d<QComboBox>("ComboBox1")->currentText(), type);
            auto *time = d(qPrintable(box));
            QVERIFY(time->isVisible());
            QCOMPARE(time->text(), s("09:00:00"));
            QVERIFY(!d<ui::TDateEdit>("DateEdit2")->isVisible());
            if (type == s("每年提醒"))
                QCOMPARE(d<ui::TRxSpinEdit>("RxSpinEdit2")->value(), month);
            // Month and day of a yearly reminder sit in boxes 2 and 3, the day of a monthly one in
            // box 1.
            const char *dayBox = type == s("每年提醒") ? "RxSpinEdit3" : "RxSpinEdit1";
            if (type != s("每天提醒"))
                QCOMPARE(d<ui::TRxSpinEdit>(dayBox)->value(), day);
            // Saved without any entry, so a change of the stored date can only come from the
            // dialog's own reckoning.
            press(txxxForm, "BitBtn1");
        }, true);
    });
    QCOMPARE(storedRow(s("客户回访")).at(cTxrq), quoted(stored));
    // The row has to stay a follow-up of its customer after its reminder was changed.
    QCOMPARE(storedRow(s("客户回访")).at(cKhbh), quoted(s("KH202503010001")));
}

void TestReminders::deleteFromTheList_data()
{
    // ok is the answer given to the question, rowStays tells whether the row is still stored
    // afterwards.
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("rowStays");
    QTest::newRow("a stand-alone reminder") << s("交房租 O'Brien") << true << false;
    QTest::newRow("a follow-up's reminder: the follow-up stays") << s("房源回访") << true << true;
    QTest::newRow("cancelled") << s("房源回访") << false << true;
}

void TestReminders::deleteFromTheList()
{
    QFETCH(QString, content);
    QFETCH(bool, ok);
    QFETCH(bool, rowStays);
    const QStringList before = storedRow(content);
    whileOpen(seam, [&] {
        select(qPrintable(content));
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question,
                           ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel, s("提示信息"));
        w<QToolButton>("SpeedButton3")->click();
        // In both confirmed cases the row leaves the list, whether it was deleted or only lost its
        // mark. After a cancel the list is the same as before.
        QStringList listed = kToday;
        if (ok)
            listed.removeOne(content);
        QCOMPARE(shown(), listed);
        // On an empty list modify and delete do nothing.
        search("2024-01-01", "2024-01-01");
        // No message is expected for these two clicks: with no current row they neither open the
        // dialog nor ask.
        press(txglForm, "SpeedButton2");
        press(txglForm, "SpeedButton3");
    });
    // Five rows at the start. Only the stand-alone reminder is really deleted, leaving four.
    QCOMPARE(storedRows(), rowStays ? 5 : 4);
    if (!rowStays)
        return;
    QStringList expected = before;
    if (ok)
        expected[cXytx] = s("0");
    QCOMPARE(storedRow(content), expected);
    // Still a follow-up of its listing.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [房源编号]='FC202503010001'")).toInt(), 1);
}

void TestReminders::saveRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<std::function<void()>>("enter");
    QTest::addColumn<QString>("message");  // the error box's text
    QTest::addColumn<bool>("errorBox");    // the platform's box, else 提示信息
    QTest::addColumn<QString>("focus");
    using F = std::function<void()>;
    // Blanks alone count as empty, for the person here and for the text in the next row, which
    // also holds a line break.
    QTest::newRow("no person") << false << F([] { d("Edit1")->setText(s("  ")); }) << s("提醒员工不能为空！")
                               << false << s("Edit1");
    QTest::newRow("no text") << false << F([] { d<QPlainTextEdit>("Memo1")->setPlainText(s(" \n ")); })
                             << s("提醒内容不能为空！") << false << s("Memo1");
    QTest::newRow("once: a date that is none") << false << F([] {
        d<ui::TDateEdit>("DateEdit2")->setText(s("2025-02-30"));
    }) << s("'2025-02-30'不是有效的日期") << true << QString();
    QTest::newRow("once: a time that is none") << false << F([] { d("MaskEdit2")->setText(s("25:00:00")); })
                                               << s("'25:00:00'不是有效的时间") << true << QString();
    // The mask supplies the colons, so two typed digits are read as 12:: and refused as a time.
    QTest::newRow("daily: a time half typed") << false << F([] {
        chooseType(1);
        d("MaskEdit3")->setText(s("12"));
    }) << s("'12::'不是有效的时间") << true << QString();
    QTest::newRow("modify, monthly: minutes 61") << true << F([] {
        chooseType(2);
        d("MaskEdit4")->setText(s("12:61:00"));
    }) << s("'12:61:00'不是有效的时间") << true << QString();
    // The dialog's own entries are right here. The fault is in the list behind it, which is read
    // again for its period after a save, so the bad date must be found before the row is written.
    QTest::newRow("the list's period holds no date") << false << F([] {
        listDate("DateEdit1")->setText(s("2025-13-01"));
    }) << s("'2025-13-01'不是有效的日期") << true << QString();
}

void TestReminders::saveRefusedBeforeAnyWrite()
{
    QFETCH(bool, edit);
    QFETCH(std::function<void()>, enter);
    QFETCH(QString, message);
    QFETCH(bool, errorBox);
    QFETCH(QString, focus);
    const QStringList before = storedRow(s("房源回访"));
    whileOpen(seam, [&] {
        select("房源回访");
        whileDialog(seam, [&] {
            // A new reminder first gets a valid person and text, so the fault made by enter() is
            // the only one. When modifying, the loaded row already supplies both.
            if (!edit) {
                d("Edit1")->setText(s("李四"));
                d<QPlainTextEdit>("Memo1")->setPlainText(s("新提醒"));
            }
            enter();
            if (errorBox)
                seam.expectErrorBox(message);
            else
                seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
            d<QPushButton>("BitBtn1")->click();
            QVERIFY(txxxForm->isVisible());
            // Only the two checks for empty boxes name a box that gets the focus. The rows with a
            // wrong date or time leave this unchecked.
            if (!focus.isEmpty())
                QCOMPARE(txxxForm->focusWidget(), d<QWidget>(qPrintable(focus)));
        }, edit);
        // The list must still show the old rows, so a refused save neither closes nor changes it.
        QCOMPARE(shown(), kToday);
    });
    QCOMPARE(storedRows(), 5);
    QCOMPARE(storedRow(s("房源回访")), before);
}

void TestReminders::searchSurvivesASave()
{
    whileOpen(seam, [&] {
        // 李四 has a reminder on 2025-04-31, outside March, and a follow-up in March that is not
        // marked. The list is therefore empty before anything is added.
        search("2025-03-01", "2025-03-31", "李四");
        const QString filter = reminders()->filter();
        QCOMPARE(shown(), QStringList());
        // Cancel writes nothing.
        whileDialog(seam, [&] {
            d("Edit1")->setText(s("李四"));
            d<QPlainTextEdit>("Memo1")->setPlainText(s("取消的提醒"));
            d<QPushButton>("BitBtn2")->click();
            QVERIFY(!txxxForm->isVisible());
        });
        QCOMPARE(storedRows(), 5);
        // Both new reminders are dated 2025-03-31 and so fall into the period. Only the keyword
        // separates them, which shows that it still works after each save.
        for (const char *person : {"李四", "张三"}) {
            whileDialog(seam, [&] {
                d("Edit1")->setText(s(person));
                d<QPlainTextEdit>("Memo1")->setPlainText(s(person) + s("的提醒"));
                d<ui::TDateEdit>("DateEdit2")->setDate(QDate(2025, 3, 31));
                press(txxxForm, "BitBtn1");
            });
        }
        // Read again for the boxes' period, the search still in force.
        QVERIFY(reminders()->filtered());
        QCOMPARE(reminders()->filter(), filter);
        QCOMPARE(shown(), (QStringList{s("李四的提醒")}));
        QCOMPARE(listDate("DateEdit1")->Text(), s("2025-03-01"));
    });
    // Two rows more than at the start: the cancelled entry added none.
    QCOMPARE(storedRows(), 7);
}

void TestReminders::personsTelephone()
{
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            // The user cannot type a name, only pick an employee. setText() still works on a
            // read-only box, which the other tests rely on.
            QVERIFY(d("Edit1")->isReadOnly());
            QCOMPARE(d<QToolButton>("SpeedButton1")->toolTip(), s("查询员工"));
            seam.expectModal(s("xzgwForm"), [](QDialog *) {
                // QCOMPARE leaves its function with a plain return, which does not compile in a
                // handler that returns a value. The inner lambda returns nothing and takes that
                // return.
                [] { QCOMPARE(xzgwForm->TargetField, int(ptReminderPerson)); }();
                // Puts the cursor on the second employee, 李四, whose name and telephone must arrive
                // in the dialog.
                tolvanerDMForm->ADODS_zygw->setRecNo(2);
                press(xzgwForm, "BitBtn2");
                return QDialog::Rejected;
            });
            d<QToolButton>("SpeedButton1")->click();
            QCOMPARE(d("Edit1")->text(), s("李四"));
            QCOMPARE(d("Edit2")->text(), s("13900000002"));
            // A name that no employee has leaves the number.
            d("Edit1")->setText(s("王五"));
            QCOMPARE(d("Edit2")->text(), s("13900000002"));
        });
    });
    QCOMPARE(storedRows(), 5);
}

void TestReminders::enterMovesOnAlsoOutOfTheText()
{
    whileOpen(seam, [&] {
        whileDialog(seam, [&] {
            txxxForm->activateWindow();
            auto *memo = d<QPlainTextEdit>("Memo1");
            memo->setFocus();
            QTest::keyClicks(memo, s("ab"));
            // Return would normally start a new line in this kind of box. The text must stay ab
            // and the focus go on to the type box.
            QTest::keyClick(memo, Qt::Key_Return);
            QCOMPARE(memo->toPlainText(), s("ab"));
            QCOMPARE(txxxForm->focusWidget(), d<QWidget>("ComboBox1"));
        });
    });
    // Pressing Enter must not save the reminder either.
    QCOMPARE(storedRows(), 5);
}

void TestReminders::printAndExport()
{
    // Throws away previews that are already there, so that the count of 1 below belongs to this
    // test.
    takePreviews();
    const QString file = program->path() + s("reminders.xlsx");
    whileOpen(seam, [&] {
        search("2025-03-07", "2025-03-08", "张三");
        w<QToolButton>("SpeedButton5")->click();
        QStringList previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        for (const char *t : {"提醒信息", "记录数：2", "房源回访", "客户回访", "0000-1111", "2025-03-08", "09:00:00"})
            QVERIFY2(previews[0].contains(s(t)), t);
        // 王五's reminder lies in the period but does not match 张三, so print and export must both
        // leave it out.
        QVERIFY(!previews[0].contains(s("交房租")));
        // Only the rows and columns the grid shows.
        seam.answerSaveFile(file);
        w<QToolButton>("SpeedButton4")->click();
        const QString book = querytest::workbookText(file);
        QVERIFY(book.contains(s("客户回访")));
        QVERIFY(book.contains(s("提醒对象")));
        QVERIFY(!book.contains(s("交房租")));
        QVERIFY(!book.contains(s("编号")));
        // An empty list prints its heads and a count of 0.
        search("2024-01-01", "2024-01-01");
        QCOMPARE(reminders()->recordCount(), 0);
        w<QToolButton>("SpeedButton5")->click();
        previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        for (const char *t : {"提醒信息", "提醒对象", "联系方式", "提醒类型", "提醒内容", "提醒日期", "提醒时间",
                              "记录数：0"})
            QVERIFY2(previews[0].contains(s(t)), t);
        // A period that is no date leaves the list closed: it prints the
        // same way.
        listDate("DateEdit1")->setText(s("2025-13-45"));
        // Month 13 makes the search fail with this box, and the dataset is closed when the error
        // comes.
        seam.expectErrorBox(s("'2025-13-45'不是有效的日期"));
        w<QPushButton>("BitBtn1")->click();
        VERIFY_SEAM(seam);
        QVERIFY(!reminders()->active());
        // Printing with the dataset closed must still give one page with the heads and a count of
        // 0.
        w<QToolButton>("SpeedButton5")->click();
        previews = takePreviews();
        QCOMPARE(previews.size(), 1);
        for (const char *t : {"提醒信息", "提醒对象", "提醒时间", "记录数：0"})
            QVERIFY2(previews[0].contains(s(t)), t);
    });
}

// The list in its own order: the newest reminder date first.
void TestReminders::newestFirst()
{
    whileOpen(seam, [&] {
        search("2025-03-01", "2025-05-31");
        QStringList dates;
        // The stored dates are read row by row in the dataset's order, since shown() would sort
        // that order away.
        const int col = reminders()->fieldIndex(s("提醒日期"));
        for (int r = 0; r < reminders()->recordCount(); ++r)
            dates << reminders()->value(r, col).toString();
        // 2025-04-31 comes first, ahead of all the March dates. Today has two reminders, so its
        // date appears twice.
        QCOMPARE(dates, (QStringList{s("2025-04-31"), s("2025-03-08"), s("2025-03-07"), s("2025-03-07")}));
        // A double click opens the row; 退出 closes the list.
        seam.expectModal(s("txxxForm"), [](QDialog *) {
            [] { QCOMPARE(d<QPlainTextEdit>("Memo1")->toPlainText(), s("客户回访")); }();
            return int(QDialog::Rejected);
        });
        // Row 1 is the second row, counted from 0. It is the only one of 2025-03-08, so its text
        // is certain, unlike the order of the two rows of today.
        doubleClickRow(txglForm, "DBGrid1", 1);
        press(txglForm, "SpeedButton6");
        QVERIFY(!txglForm->isVisible());
    });
    QVERIFY(!reminders()->active());
}

// 删除 on a customer follow-up's reminder keeps the follow-up of its customer.
void TestReminders::deleteACustomerFollowUpsReminder()
{
    // Built from the stored row before the delete, with the mark alone set to 0. The comparison at
    // the end thus covers the customer number and all other columns.
    QStringList expected = storedRow(s("客户回访"));
    expected[cXytx] = s("0");
    whileOpen(seam, [&] {
        // The launcher lists today only, and this reminder is for the next day, so it has to be
        // searched before it can be selected.
        search("2025-03-08", "2025-03-08");
        select("客户回访");
        seam.expectMessage(s("删除后将不能恢复，确定删除吗？"), ui::MsgIcon::Question, ui::MsgResult::Ok,
                           s("提示信息"));
        w<QToolButton>("SpeedButton3")->click();
        QCOMPARE(shown(), QStringList());
    });
    QCOMPARE(storedRows(), 5);
    QCOMPARE(storedRow(s("客户回访")), expected);
}

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
