// Commission summary: the totals per employee (a split deal, two shares of
// one deal, every kind other than 出售 as rental, the employee text, the
// period's ends), the order by name, the signings of the employee clicked,
// the launcher's emptied table, a failed write or a box without a date
// leaving the previous summary and the cursor restored, the printed count
// and sums.
#include "commissionfixture.h"
#include "common/useractions.h"
#include "app/main.h"
#include "deals/tchz.h"
#include "deals/tchzreport.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/sharedroutines.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace commissiontest;

namespace {

// The type defaults to QLineEdit, so w("Edit1") needs no template argument while buttons and grids
// name theirs. The control is looked up in tchzForm at each call, so the helpers built on it are
// called only from bodies run by whileOpen.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(tchzForm, name); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }
// The two datasets belong to the data module and not to the window, so closeKeepsTheTotals can
// still ask them for their state once the window has closed.
db::Dataset *summary() { return tolvanerDMForm->ADODS_tchz; }
db::Dataset *signings() { return tolvanerDMForm->ADOQ_tchzmx; }

// The order here is the order of the cells in the expected strings below: moving a name means
// rewriting those strings too. The export test also looks for each of these names in the workbook.
const char *const kColumns[10] = {"员工编号", "出售数量", "出售佣金", "出售提成", "出租数量",
                                  "出租佣金", "出租提成", "总交易数量", "总佣金", "总提成"};

// Joins the ten cells of row r with bars, finding each by field name, so the field order of the
// dataset doesn't matter. shown() and stored() both use it, which lets one expected list serve for
// the grid and for the table.
QString rowText(const db::Dataset *ds, int r)
{
    QStringList cells;
    for (const char *c : kColumns)
        cells << ds->value(r, ds->fieldIndex(s(c))).toString();
    return cells.join(QLatin1Char('|'));
}

// The summary as the grid shows it.
QStringList shown()
{
    QStringList out;
    // A closed dataset gives the same empty list as an open one without rows. A test that has to
    // tell the two apart asks active() as well.
    if (summary()->active())
        for (int r = 0; r < summary()->recordCount(); ++r)
            out << rowText(summary(), r);
    return out;
}

// The rows of [提成汇总] as stored, by name.
QStringList stored()
{
    // A dataset of its own, so reading the table moves neither the current row nor the contents of
    // the one behind the grid.
    db::Dataset ds(tolvanerDMForm->mainADOC, s("stored"));
    // Sorted by name like the summary, so both lists compare row by row. The expected order goes
    // by character code and not by pinyin: 刘洋 comes first and 陈静 last.
    ds.setCommandText(s("select * from [提成汇总] order by [员工编号]"));
    ds.open();
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << rowText(&ds, r);
    return out;
}

// The contract numbers in list order with duplicates kept, since a deal shared twice by one
// employee has to show up twice.
QStringList contracts()
{
    QStringList out;
    for (int r = 0; r < signings()->recordCount(); ++r)
        out << signings()->value(r, signings()->fieldIndex(s("合同编号"))).toString();
    return out;
}

// Today is 2025-03-07. Inside 2025-03-01 00:00:00 .. 2025-03-07 23:59:59:
// HT1 (sale, 1000 commission, 500 to share) split 60/40 between 张伟 and
// 王芳; HT2 (rental) with two shares of 李娜; HT3 with kinds empty (刘洋),
// null (陈静) and 租售 (杨磊); 赵敏 at both ends of the period. Outside:
// 张伟 a second before, 王芳 a second after.
void insertShares()
{
    // Only HT1, HT2 and HT3 get a signing. The shares of HT0, HT8 and HT9 have none, which the
    // click on 赵敏 relies on.
    signing("HT1", "FC202502010001", "2025-03-02");
    signing("HT2", "FC202502010002", "2025-03-03", "出租");
    signing("HT3", "FC202502010003", "2025-03-04");
    // The three amounts are the deal's commission, the part to be shared and this employee's
    // share. The summary adds up the first and the last; the middle one appears in no total. The
    // shares outside the period have large amounts, so one counted by mistake changes the sums
    // visibly.
    share("2025-02-28 23:59:59", "张伟", "出售", "FC202502010009", "HT0", 9000, 900, 900);
    share("2025-03-02 10:00:00", "张伟", "出售", "FC202502010001", "HT1", 1000, 500, 300);
    share("2025-03-02 10:00:00", "王芳", "出售", "FC202502010001", "HT1", 1000, 500, 200);
    // Each row repeats the deal's 800, so 李娜 gets 2 rentals, 800 + 800 = 1600 commission and 150 +
    // 250 = 400 as her share.
    share("2025-03-03 10:00:00", "李娜", "出租", "FC202502010002", "HT2", 800, 400, 150, "开发分成");
    share("2025-03-03 10:00:00", "李娜", "出租", "FC202502010002", "HT2", 800, 400, 250, "成交分成");
    share("2025-03-04 10:00:00", "刘洋", "", "FC202502010003", "HT3", 300, 190, 100);
    share("2025-03-04 10:00:00", "陈静", "<null>", "FC202502010003", "HT3", 200, 190, 50);
    share("2025-03-04 10:00:00", "杨磊", "租售", "FC202502010003", "HT3", 100, 190, 40);
    // One rental and one sale on the two inclusive ends: 赵敏 has 1 of each kind, and her totals are
    // 2 deals, 10 + 20 = 30 commission and 5 + 10 = 15 share. Losing either end would change her
    // row.
    share("2025-03-01 00:00:00", "赵敏", "出租", "FC202502010004", "HT9", 10, 5, 5);
    share("2025-03-07 23:59:59", "赵敏", "出售", "FC202502010004", "HT9", 20, 10, 10);
    share("2025-03-08 00:00:00", "王芳", "出售", "FC202502010005", "HT8", 7000, 700, 700);
}

// name|出售数量|出售佣金|出售提成|出租数量|出租佣金|出租提成|总交易数量|总佣金|总提成,
// ordered by name.
const QString kLiu = s("刘洋|0|0|0|1|300|100|1|300|100");
const QString kZhang = s("张伟|1|1000|300|0|0|0|1|1000|300");
const QString kLi = s("李娜|0|0|0|2|1600|400|2|1600|400");
const QString kYang = s("杨磊|0|0|0|1|100|40|1|100|40");
const QString kWang = s("王芳|1|1000|200|0|0|0|1|1000|200");
const QString kZhao = s("赵敏|1|20|10|1|10|5|2|30|15");
const QString kChen = s("陈静|0|0|0|1|200|50|1|200|50");
// Built from the strings above, so it has to stay below them: objects in one file are initialised
// in the order of their definitions.
const QStringList kMonth{kLiu, kZhang, kLi, kYang, kWang, kZhao, kChen};

// Moves to an employee's summary row and clicks it.
void clickEmployee(const QString &name)
{
    // Makes the employee's row the current one before the click. A name that isn't found fails the
    // test but returns only from this helper, and the caller runs on.
    QVERIFY(summary()->locate(s("员工编号"), name));
    // An error ends in the click's box.
    clickGridRow(tchzForm, "DBGrid1");
}

// Sets all three boxes before pressing 查询, so a search without a text also clears the one left by
// an earlier search. It checks nothing itself and therefore serves for the searches meant to fail
// as well.
void search(const QString &from, const QString &to, const QString &text = QString())
{
    dateBox("DateEdit1")->setText(from);
    dateBox("DateEdit2")->setText(to);
    w("Edit1")->setText(text);
    w<QPushButton>("BitBtn1")->click();
}

} // namespace

// Each test, and each data row of a test, runs between init and cleanup, so it starts from the
// shares of insertShares and not from what another test wrote.
class TestCommissionSummary : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertShares); }
    void cleanup()
    {
        takePdfPreviews();
        session.end();
    }

    void launcherEmptiesTheSummary();
    void totals_data();
    void totals();
    void signingsOfTheEmployeeClicked();
    void failedWriteKeepsThePreviousSummary();
    void boxWithoutADateKeepsThePreviousSummary_data();
    void boxWithoutADateKeepsThePreviousSummary();
    void print_data();
    void print();
    void exportWritesTheSummary();
    void closeKeepsTheTotals();

private:
    // Opens the window through the main form's menu handler and runs the body while it is shown.
    // Checks placed after the call see the state left by closing. A failed check in the body
    // leaves only the body, so the lines after whileOpen still run.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("tchzForm"), [] { mainForm->N21Click(); }, body);
    }

    // Has to stay above seam, which is bound to a part of it: members are initialised in the order
    // they are declared.
    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestCommissionSummary::launcherEmptiesTheSummary()
{
    // Written before the window opens, so that finding the table empty afterwards is the
    // launcher's work and not just the starting state.
    tolvanerDMForm->mainADOC->exec(s("insert into [提成汇总] ([员工编号],[总交易数量]) values ('旧行',3)"));
    whileOpen([&] {
        QCOMPARE(dateBox("DateEdit1")->Text(), s("2025-03-01"));
        QCOMPARE(dateBox("DateEdit2")->Text(), s("2025-03-07"));
        QVERIFY(w("Edit1")->text().isEmpty());
        // Open without rows, not closed: shown() would give an empty list in both cases.
        QVERIFY(summary()->active() && summary()->isEmpty());
        QVERIFY(signings()->active() && signings()->isEmpty());
        // With no employee to follow, the parameter holds the key that stands for no row, so the
        // lower list is open and matches nothing.
        QCOMPARE(signings()->param(s("ygbh")).toString(), ui::NoRowKey);
        QVERIFY(stored().isEmpty());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        const int widths[10] = {90, 80, 80, 80, 80, 80, 80, 90, 80, 95};
        for (int c = 0; c < 10; ++c)
            QCOMPARE(grid->columnWidth(c), widths[c]);
        auto *lower = w<ui::DBGrid>("DBGrid2");
        const int lowerWidths[12] = {90, 47, 90, 70, 65, 90, 65, 65, 47, 65, 65, 70};
        for (int c = 0; c < 12; ++c)
            QCOMPARE(lower->columnWidth(c), lowerWidths[c]);
    });
}

void TestCommissionSummary::totals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the month so far") << s("2025-03-01") << s("2025-03-07") << QString() << kMonth;
    // Months and days typed without leading zeros select the same seven employees as the padded
    // dates.
    QTest::newRow("typed short") << s("2025-3-1") << s("2025-3-7") << QString() << kMonth;
    // Both boxes hold the same day, which has to cover its shares at 10:00:00; only the two shares
    // of HT1 fall on it.
    QTest::newRow("one day") << s("2025-03-02") << s("2025-03-02") << QString() << QStringList{kZhang, kWang};
    // One more share counts at each end: 张伟 gets 9000 + 1000 = 10000 and 900 + 300 = 1200, 王芳 gets
    // 1000 + 7000 = 8000 and 200 + 700 = 900. The other five rows stay as they are.
    QTest::newRow("a second beyond each end")
        << s("2025-02-28") << s("2025-03-08") << QString()
        << QStringList{kLiu, s("张伟|2|10000|1200|0|0|0|2|10000|1200"), kLi, kYang,
                       s("王芳|2|8000|900|0|0|0|2|8000|900"), kZhao, kChen};
    // The blanks around the text are dropped, and a part of the name is enough to match.
    QTest::newRow("employee text") << s("2025-03-01") << s("2025-03-07") << s(" 张 ") << QStringList{kZhang};
    QTest::newRow("text matching nobody") << s("2025-03-01") << s("2025-03-07") << s("x") << QStringList();
    QTest::newRow("an empty period") << s("2025-04-01") << s("2025-04-30") << QString() << QStringList();
}

void TestCommissionSummary::totals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    whileOpen([&] {
        search(from, to, text);
        QCOMPARE(shown(), rows);
        QCOMPARE(stored(), rows);
        QVERIFY(!QApplication::overrideCursor());
        // The first employee's signings of the period.
        QCOMPARE(signings()->param(s("ygbh")).toString(),
                 rows.isEmpty() ? ui::NoRowKey : rows.first().section(QLatin1Char('|'), 0, 0));
    });
}

void TestCommissionSummary::signingsOfTheEmployeeClicked()
{
    whileOpen([&] {
        search(s("2025-03-01"), s("2025-03-07"));
        // No click yet: the search itself lists the signings of the first row, 刘洋, whose share
        // belongs to HT3.
        QCOMPARE(contracts(), QStringList{s("HT3")});
        // Two shares of one deal: the signing twice.
        clickEmployee(s("李娜"));
        QCOMPARE(contracts(), (QStringList{s("HT2"), s("HT2")}));
        // A share whose signing is missing has no row.
        clickEmployee(s("赵敏"));
        QVERIFY(contracts().isEmpty());
        // New dates without 查询: the signings of the new period.
        dateBox("DateEdit1")->setText(s("2025-03-03"));
        clickEmployee(s("张伟"));
        QVERIFY(contracts().isEmpty());
        // 张伟 has a single share in the period, on 2025-03-02: a start of 03-03 leaves it out, this
        // one brings HT1 back.
        dateBox("DateEdit1")->setText(s("2025-3-2"));
        clickEmployee(s("张伟"));
        QCOMPARE(contracts(), QStringList{s("HT1")});
        // The clicks read the changed dates for the lower list only; the totals above remain those
        // of the last 查询.
        QCOMPARE(shown(), kMonth);
    });
}

// The trigger lets a row into an emptied table and raises once one is there. The one-day search
// has two rows to write, so 张伟 goes in and 王芳 fails. Getting the seven old rows back therefore
// needs both the emptying and the first insert to be undone.
void TestCommissionSummary::failedWriteKeepsThePreviousSummary()
{
    whileOpen([&] {
        search(s("2025-03-01"), s("2025-03-07"));
        QCOMPARE(stored(), kMonth);
        // The second row written fails: nothing of the new summary stays.
        tolvanerDMForm->mainADOC->exec(
            s("create trigger boom before insert on [提成汇总] when (select count(*) from [提成汇总])>=1"
              " begin select raise(abort, '写入失败'); end"));
        seam.expectErrorBox(s("写入失败"));
        search(s("2025-03-02"), s("2025-03-02"));
        VERIFY_SEAM(seam);
        QCOMPARE(stored(), kMonth);
        QCOMPARE(shown(), kMonth);
        QVERIFY(!QApplication::overrideCursor());
        // No transaction may stay open after the error, or later writes would end up inside it.
        QCOMPARE(tolvanerDMForm->mainADOC->transactionDepth(), 0);
        tolvanerDMForm->mainADOC->exec(s("drop trigger boom"));
        // The same search without the trigger replaces all seven rows by two, which shows the
        // connection still works after the failure.
        search(s("2025-03-02"), s("2025-03-02"));
        QCOMPARE(stored(), (QStringList{kZhang, kWang}));
    });
}

void TestCommissionSummary::boxWithoutADateKeepsThePreviousSummary_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // The message quotes the text as typed, so each row expects its own wording, down to a pair of
    // empty quotes for the empty box.
    QTest::newRow("first box") << s("2025-13-01") << s("2025-03-07") << s("'2025-13-01'不是有效的日期");
    QTest::newRow("second box") << s("2025-03-01") << s("") << s("''不是有效的日期");
    QTest::newRow("a word") << s("三月") << s("2025-03-07") << s("'三月'不是有效的日期");
}

void TestCommissionSummary::boxWithoutADateKeepsThePreviousSummary()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    whileOpen([&] {
        search(s("2025-03-01"), s("2025-03-07"));
        seam.expectErrorBox(message);
        // The text would leave only 张伟 if any of this search took effect, so the full month
        // afterwards shows that the box stopped it before the totals changed.
        search(from, to, s("张"));
        VERIFY_SEAM(seam);
        QCOMPARE(stored(), kMonth);
        QCOMPARE(shown(), kMonth);
        QVERIFY(!QApplication::overrideCursor());
        // A click on a row gives the same box and lists nothing new.
        seam.expectErrorBox(message);
        clickEmployee(s("李娜"));
        VERIFY_SEAM(seam);
        // Still the signing of 刘洋 from the first search, although the current row has moved to 李娜.
        QCOMPARE(contracts(), QStringList{s("HT3")});
    });
}

void TestCommissionSummary::print_data()
{
    QTest::addColumn<QString>("from");  // empty: no 查询 after opening
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("summary");
    // The emptied table prints a count of 0 and a zero under each of the nine sums, not blanks.
    QTest::newRow("just opened") << QString() << QString()
                                 << QStringList{s("记录：0"), s("0"), s("0"), s("0"), s("0"), s("0"), s("0"),
                                                s("0"), s("0"), s("0")};
    // The 60/40 split: 总佣金 counts the deal's 1000 for each share.
    QTest::newRow("a split deal") << s("2025-03-02") << s("2025-03-02")
                                  << QStringList{s("记录：2"), s("2"), s("2000"), s("500"), s("0"), s("0"), s("0"),
                                                 s("2"), s("2000"), s("500")};
    // Sales: 1 + 1 + 1 = 3 deals, 1000 + 1000 + 20 = 2020 and 300 + 200 + 10 = 510. Rentals: 6
    // deals, 300 + 1600 + 100 + 10 + 200 = 2210 and 100 + 400 + 40 + 5 + 50 = 595. The last three
    // are the sums of both kinds.
    QTest::newRow("the month") << s("2025-03-01") << s("2025-03-07")
                               << QStringList{s("记录：7"), s("3"), s("2020"), s("510"), s("6"), s("2210"),
                                              s("595"), s("9"), s("4230"), s("1105")};
}

void TestCommissionSummary::print()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, summary);
    whileOpen([&] {
        if (!from.isEmpty())
            search(from, to);
        // Takes away previews made earlier, so that the one counted below comes from this click.
        takePdfPreviews();
        w<QToolButton>("SpeedButton2")->click();
        const QStringList pdfs = takePdfPreviews();
        QCOMPARE(pdfs.size(), 1);
        const QString text = pdfs.first();
        QVERIFY2(reporttest::has(text, s("提成汇总")), qPrintable(text));
        QVERIFY2(reporttest::has(text, s("统计日期：") + dateBox("DateEdit1")->Text() + s(" 至 ")
                                           + dateBox("DateEdit2")->Text()),
                 qPrintable(text));
        // The report heads one column 总交易量 where the field is called 总交易数量, so kColumns can't be
        // used here.
        for (const char *head : {"员工编号", "出售数量", "出售佣金", "出售提成", "出租数量", "出租佣金",
                                 "出租提成", "总交易量", "总佣金", "总提成"})
            QVERIFY2(reporttest::has(text, s(head)), head);
        QStringList expected;
        for (const QString &word : summary)
            expected << word;
        QCOMPARE(summaryLine(text, s("记录：")), expected);
    });
}

void TestCommissionSummary::exportWritesTheSummary()
{
    const QString file = session.program->path() + s("summary.xlsx");
    whileOpen([&] {
        search(s("2025-03-02"), s("2025-03-02"));
        // The answer has to be waiting before the click, because the click itself asks for the
        // file name.
        seam.answerSaveFile(file);
        w<QToolButton>("SpeedButton1")->click();
        VERIFY_SEAM(seam);
    });
    const QString book = querytest::workbookText(file);
    for (const char *c : kColumns)
        QVERIFY2(book.contains(s(c)), c);
    QVERIFY(book.contains(s("张伟")) && book.contains(s("王芳")));
    // 李娜 has shares in the month but none on the day searched: the file holds the summary shown
    // and nothing beyond it.
    QVERIFY(!book.contains(s("李娜")));
}

void TestCommissionSummary::closeKeepsTheTotals()
{
    whileOpen([&] {
        search(s("2025-03-01"), s("2025-03-07"), s("张"));
        w<QToolButton>("SpeedButton3")->click();
    });
    QVERIFY(!summary()->active());
    QVERIFY(!signings()->active());
    // Closing shuts the datasets but leaves the table filled with the last summary.
    QCOMPARE(stored(), QStringList{kZhang});
    // The share list stays as the rebuild left it: the period, the text.
    db::Dataset *shares = tolvanerDMForm->ADOQ_tcmx;
    QVERIFY(shares->active());
    QVERIFY(shares->filtered());
    // In the period only 张伟 matches the text. His share of 02-28 is kept out by the time
    // parameters and not by the filter.
    QCOMPARE(shares->recordCount(), 1);
    QCOMPARE(shares->param(s("time1")).toDateTime(), QDateTime(QDate(2025, 3, 1), QTime(0, 0, 0)));
    // The second date is bound as the last second of its day, which is why the share at 03-07
    // 23:59:59 counts and the one at 03-08 00:00:00 doesn't.
    QCOMPARE(shares->param(s("time2")).toDateTime(), QDateTime(QDate(2025, 3, 7), QTime(23, 59, 59)));
}

QTEST_MAIN(TestCommissionSummary)
#include "tst_tchz.moc"
