// Commission detail: the launcher's period (first of the month 00:00:00 to
// today 23:59:59), typed dates bound in the stored form, the employee and
// kind filters, the listing panes and follow-ups of the share clicked (also
// when the listing is gone), the printed count, filler lines and sums.
#include "commissionfixture.h"
#include "app/main.h"
#include "deals/tcmx.h"
#include "deals/tcmxreport.h"
#include "common/periodlistrules.h"
#include "common/useractions.h"
#include "db/dataset.h"
#include "listings/listingdetailpanes.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/sharedroutines.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QtTest>

using namespace commissiontest;

// Lets a data row carry a function, so that addColumn and QFETCH can hand over the steps a test
// has to run. The macro has to stand outside any namespace and before the first use of the type as
// a column.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Looks the control up in tcmxForm at the moment of the call. The steps stored in data rows depend
// on this: they are written before the window exists and find its controls only when they run.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(tcmxForm, name); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }
// The data module's dataset and not the window's, so it can be checked after closing. The
// commission summary's rebuild uses the same one.
db::Dataset *shares() { return tolvanerDMForm->ADOQ_tcmx; }
ListingDetailPanes *panes() { return w<ListingDetailPanes>("PageControl1"); }

// Each number goes with its own estate name, 阳光花园 or 翠湖苑, so one edit box in the panes tells which
// listing they show.
const QString kFC1 = QStringLiteral("FC202502010001");
const QString kFC2 = QStringLiteral("FC202502010002");

// The employee names of the list as shown.
QStringList names()
{
    QStringList out;
    const int col = shares()->fieldIndex(s("员工编号"));
    for (int r = 0; r < shares()->recordCount(); ++r)
        out << shares()->value(r, col).toString();
    return out;
}

// Today is 2025-03-07: five shares between 2025-03-01 00:00:00 and
// 2025-03-07 23:59:59 (newest first), one a second outside at each end.
// A deal HT2 split between 李四 and 张王氏; O'Brien's share has a kind of
// its own and a listing that no longer exists.
const QStringList kInPeriod{s("赵六"), s("O'Brien"), s("张王氏"), s("李四"), s("张三")};

void insertShares()
{
    listingstest::insertRow(s("房源信息"), listingstest::listing(kFC1, {{s("物业名称"), s("阳光花园")}}));
    listingstest::insertRow(s("房源信息"), listingstest::listing(kFC2, {{s("物业名称"), s("翠湖苑")}}));
    // Only the first listing has a follow-up, so one row or none in the lower grid also tells the
    // two listings apart.
    listingstest::insertRow(s("房源跟进"), {{s("房源编号"), kFC1},
                                            {s("跟进时间"), s("2025-03-02 09:00:00")},
                                            {s("跟进人"), s("张三")},
                                            {s("跟进方式"), s("电话")},
                                            {s("跟进内容"), s("业主同意降价")}});
    // share() is given plain character pointers; these named strings keep the text behind them
    // alive for all the calls below.
    const std::string fc1 = kFC1.toStdString(), fc2 = kFC2.toStdString();
    share("2025-02-28 23:59:59", "王五", "出租", fc1.c_str(), "HT0", 900, 300, 300);
    share("2025-03-01 00:00:00", "张三", "出租", fc1.c_str(), "HT1", 1000, 500, 300);
    // The two shares of HT2 add up to the amount to be shared, 480 + 320 = 800, and both rows
    // repeat the deal's 2000 and 800.
    share("2025-03-02 10:00:00", "李四", "出售", fc2.c_str(), "HT2", 2000, 800, 480);
    share("2025-03-03 11:00:00", "张王氏", "出售", fc2.c_str(), "HT2", 2000, 800, 320);
    // The kind 租售 equals neither 出租 nor 出售, so each tick box leaves this share out. The apostrophe
    // in the name tests a quote in the filter text, and the listing number is one that is never
    // inserted.
    share("2025-03-05 12:00:00", "O'Brien", "租售", "FC209901010001", "HT3", 500, 100, 100);
    share("2025-03-07 23:59:59", "赵六", "出租", fc1.c_str(), "HT4", 1500, 600, 600);
    share("2025-03-08 00:00:00", "王二", "出售", fc2.c_str(), "HT5", 700, 70, 70);
}

// Moves to the share of an employee and clicks it.
void clickShare(const QString &employee)
{
    // The row is made current first and then clicked. A missing name fails the test but returns
    // only from this helper.
    QVERIFY(shares()->locate(s("员工编号"), employee));
    clickGridRow(tcmxForm, "DBGrid1");
}

} // namespace

// Each test and each data row gets its own session filled by insertShares, so ticks, searches and
// deleted listings don't carry over to the next one.
class TestCommissionDetail : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertShares); }
    void cleanup()
    {
        takePdfPreviews();
        session.end();
    }

    void period_data();
    void period();
    void filters_data();
    void filters();
    void periodListRules();
    void panesFollowTheShareClicked();
    void clippedCellsShowTheirTextAsTooltip();
    void listingGoneOpensWithEmptyPanes();
    void dateBoxWithoutADate();
    void print_data();
    void print();
    void exportWritesTheSharesShown();
    void closeLeavesTheListClosed();

private:
    // Opens the window by the menu handler, which also sets the period, fills the list and shows
    // the first share's listing, so a body starts from a complete window. Code after the call runs
    // once the window has closed.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("tcmxForm"), [] { mainForm->N19Click(); }, body);
    }

    querytest::Session session;
    ScriptedSeam &seam = session.seam;
};

void TestCommissionDetail::period_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("from");  // empty: as the launcher leaves it
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("launcher") << s("2025-03-07") << QString() << QString() << kInPeriod;
    // On the first of the month the period is that single day. 张三's share at 00:00:00 is just
    // inside, and the later shares already in the table stay out.
    QTest::newRow("launcher on the 1st") << s("2025-03-01") << QString() << QString() << QStringList{s("张三")};
    QTest::newRow("search, typed short") << s("2025-03-07") << s("2025-3-1") << s("2025-3-7") << kInPeriod;
    // The list is newest first, so the share of 03-08 00:00:00 joins at the top and the one of
    // 02-28 23:59:59 at the bottom.
    QTest::newRow("search, a second beyond each end")
        << s("2025-03-07") << s("2025-02-28") << s("2025-03-08")
        << QStringList{s("王二")} + kInPeriod + QStringList{s("王五")};
    QTest::newRow("search, one day") << s("2025-03-07") << s("2025-03-07") << s("2025-03-07") << QStringList{s("赵六")};
    // Dates in the wrong order are not swapped: the list is simply empty, without an error box.
    QTest::newRow("search, first after last") << s("2025-03-07") << s("2025-03-07") << s("2025-03-01") << QStringList();
}

void TestCommissionDetail::period()
{
    QFETCH(QString, today);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, shown);
    // Set before the window opens, because the launcher works out the period from this clock. The
    // time is 10:00, yet 赵六's share at 23:59:59 is listed: the period ends with the day and not
    // with the present moment.
    db::Clock::setNow(QDateTime(QDate::fromString(today, Qt::ISODate), QTime(10, 0)));
    whileOpen([&] {
        // The first eight characters are the year and month with their dashes, so "2025-03-07"
        // gives "2025-03-" and then "2025-03-01".
        QCOMPARE(dateBox("DateEdit1")->Text(), today.left(8) + s("01"));
        QCOMPARE(dateBox("DateEdit2")->Text(), today);
        QVERIFY(w("Edit1")->text().isEmpty());
        QVERIFY(!w<QCheckBox>("CheckBox1")->isChecked() && !w<QCheckBox>("CheckBox2")->isChecked());
        QCOMPARE(panes()->currentIndex(), 0);
        if (!from.isEmpty()) {
            dateBox("DateEdit1")->setText(from);
            dateBox("DateEdit2")->setText(to);
            press(tcmxForm, "BitBtn1");
        }
        QCOMPARE(names(), shown);
        // The dates limit the rows through the query itself; the dataset's filter is left for the
        // employee text and the tick boxes.
        QVERIFY(!shares()->filtered());
        auto *grid = w<ui::DBGrid>("DBGrid1");
        // Column 0 is the hidden key, so the visible widths start at column 1 and are compared
        // with an offset of one.
        QVERIFY(grid->isColumnHidden(0));
        const int widths[10] = {80, 100, 80, 80, 80, 80, 80, 90, 130, 80};
        for (int c = 0; c < 10; ++c)
            QCOMPARE(grid->columnWidth(c + 1), widths[c]);
    });
}

void TestCommissionDetail::filters_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QStringList>("shown");
    // Returns the steps and doesn't run them. Only the pointer is captured, which is enough
    // because the texts passed are literals and outlive the data table.
    const auto search = [](const char *text) {
        return Act([text] {
            w("Edit1")->setText(s(text));
            press(tcmxForm, "BitBtn1");
        });
    };
    // The text matches anywhere in the name, so one character finds two employees; the newer share
    // comes first.
    QTest::newRow("one character") << search("张") << QStringList{s("张王氏"), s("张三")};
    QTest::newRow("blanks around") << search(" 张王 ") << QStringList{s("张王氏")};
    // Trimmed to nothing, the text counts as no filter and not as a search for blanks.
    QTest::newRow("only blanks") << search("   ") << kInPeriod;
    // The quote is part of the name and mustn't end the quoted text within the filter.
    QTest::newRow("a quote") << search("O'B") << QStringList{s("O'Brien")};
    QTest::newRow("rent") << Act([] { w<QCheckBox>("CheckBox1")->click(); }) << QStringList{s("赵六"), s("张三")};
    QTest::newRow("sale") << Act([] { w<QCheckBox>("CheckBox2")->click(); }) << QStringList{s("张王氏"), s("李四")};
    // The tick replaces the search and isn't combined with it: neither 赵六 nor 张三 contains 张王, yet
    // both are listed.
    QTest::newRow("rent after a search lists every employee") << Act([] {
        w("Edit1")->setText(s("张王"));
        press(tcmxForm, "BitBtn1");
        w<QCheckBox>("CheckBox1")->click();
    }) << QStringList{s("赵六"), s("张三")};
    // Ticking the second box clears the first, so the list shows the sales and not the empty
    // result of asking for both kinds at once.
    QTest::newRow("sale while rent is ticked") << Act([] {
        w<QCheckBox>("CheckBox1")->click();
        w<QCheckBox>("CheckBox2")->click();
        QVERIFY(!w<QCheckBox>("CheckBox1")->isChecked());
    }) << QStringList{s("张王氏"), s("李四")};
    QTest::newRow("unticked again") << Act([] {
        w<QCheckBox>("CheckBox1")->click();
        w<QCheckBox>("CheckBox1")->click();
    }) << kInPeriod;
}

void TestCommissionDetail::filters()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QStringList, shown);
    whileOpen([&] {
        act();
        QCOMPARE(names(), shown);
        // The panes show the first share's listing after every filter.
        const QString first = shown.isEmpty() ? QString() : shown.first();
        // Derived from the data above: 李四 and 张王氏 share the second listing, O'Brien's doesn't
        // exist and an empty list has none, and whoever else comes first belongs to the first
        // listing.
        const QString estate = first == s("李四") || first == s("张王氏") ? s("翠湖苑")
                               : first.isEmpty() || first == s("O'Brien") ? QString()
                                                                          : s("阳光花园");
        QCOMPARE(panes()->Edit10->text(), estate);
    });
}

// Hands the window's controls, list, filter column and the two expected clauses to a common check,
// which applies the rules for period lists to them.
void TestCommissionDetail::periodListRules()
{
    whileOpen([&] {
        PeriodListUse use;
        use.keyword = w("Edit1");
        use.search = w<QPushButton>("BitBtn1");
        use.first = w<QCheckBox>("CheckBox1");
        use.second = w<QCheckBox>("CheckBox2");
        use.list = shares();
        use.keywordColumns = QStringList{s("员工编号")};
        // The clauses compare for equality, so they have to match the kind as stored; a share of
        // kind 租售 satisfies neither.
        use.firstClause = s("[交易类型]='出租'");
        use.secondClause = s("[交易类型]='出售'");
        // The check reports back by its result, so it has to be wrapped here for a failure to end
        // the body.
        QVERIFY(checkPeriodListRules(use));
    });
}

void TestCommissionDetail::panesFollowTheShareClicked()
{
    whileOpen([&] {
        auto *followUps = w<ui::DBGrid>("DBGrid2");
        db::Dataset *fygj = tolvanerDMForm->ADOQ_fygj;
        // The first share (赵六, FC1) is shown by the launcher.
        QCOMPARE(panes()->Edit10->text(), s("阳光花园"));
        // Checked again after the click on O'Brien, where it has to be off: clearing the text
        // boxes alone wouldn't be enough.
        QVERIFY(panes()->RentFlag->isChecked());
        QCOMPARE(fygj->recordCount(), 1);
        QCOMPARE(followUps->dataset(), fygj);
        const int widths[4] = {159, 110, 110, 500};
        // Of the 14 columns only 3 to 6 are visible, hence the offset of 3 when the four widths
        // are compared.
        for (int c = 0; c < 14; ++c)
            QCOMPARE(followUps->isColumnHidden(c), c < 3 || c > 6);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(followUps->columnWidth(c + 3), widths[c]);

        clickShare(s("李四"));
        QCOMPARE(panes()->Edit10->text(), s("翠湖苑"));
        // The parameter holds the real listing number, so the zero rows that follow mean a listing
        // without follow-ups and not a missing listing.
        QCOMPARE(fygj->param(s("fybh")).toString(), kFC2);
        QCOMPARE(fygj->recordCount(), 0);

        // Back to the first listing, to show that its follow-up is read again after an empty
        // result.
        clickShare(s("张三"));
        QCOMPARE(panes()->Edit10->text(), s("阳光花园"));
        QCOMPARE(fygj->recordCount(), 1);

        // O'Brien's listing is gone: panes and follow-ups empty.
        clickShare(s("O'Brien"));
        QVERIFY(panes()->Edit10->text().isEmpty());
        QVERIFY(!panes()->RentFlag->isChecked());
        QCOMPARE(fygj->param(s("fybh")).toString(), ui::NoRowKey);
        // Clicking through the shares changes the panes and follow-ups only; the list keeps its
        // rows and order.
        QCOMPARE(names(), kInPeriod);
    });
}

// Sends the tooltip event to the grid directly instead of waiting for the mouse to rest on a cell,
// then reads the tip Qt shows.
void TestCommissionDetail::clippedCellsShowTheirTextAsTooltip()
{
    whileOpen([&] {
        auto *grid = w<ui::DBGrid>("DBGrid1");
        // The first row: 赵六's share of HT4 in FC1 at 2025-03-07 23:59:59.
        const struct {
            const char *column;
            QString tip;  // empty: the cell shows its whole text
        } cells[] = {{"合同编号", QString()}, {"房源编号", kFC1}, {"提成时间", s("2025-03-07 23:59:59")}};
        // The cell that should have no tip comes first, before another cell's tip has been shown
        // that might still be visible.
        for (const auto &c : cells) {
            const int col = shares()->fieldIndex(s(c.column));
            // All three columns are 80 wide: "HT4" fits, while the 14 characters of the listing
            // number and the 19 of the time don't. The field index serves as the grid column
            // without an offset, because the hidden key column is counted too.
            QCOMPARE(grid->columnWidth(col), 80);
            const QRect cell = grid->visualRect(grid->model()->index(0, col));
            // The event needs the point twice, within the viewport to find the cell and on the
            // screen to place the tip.
            QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(grid->viewport(), &help);
            QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
        }
    });
}

void TestCommissionDetail::listingGoneOpensWithEmptyPanes()
{
    // The first share's listing (FC1) is deleted: the window still opens.
    tolvanerDMForm->mainADOC->exec(s("delete from [房源信息] where [房源编号]=:no"), {{s("no"), kFC1}});
    // The checks sit in a body that runs only if the window is shown. Without this flag a launcher
    // that failed to open it would let the test pass unchecked.
    bool shown = false;
    whileOpen([&] {
        shown = true;
        QCOMPARE(names(), kInPeriod);
        QVERIFY(panes()->Edit10->text().isEmpty());
        QVERIFY(panes()->Edit21->text().isEmpty());
        QCOMPARE(tolvanerDMForm->ADOQ_fygj->param(s("fybh")).toString(), ui::NoRowKey);
        // The follow-ups are open with the key for no row, and not closed, so the lower grid is
        // empty but still has its dataset.
        QVERIFY(tolvanerDMForm->ADOQ_fygj->active());
        // A share whose listing does exist fills the panes, so the empty start doesn't keep later
        // clicks from working.
        clickShare(s("李四"));
        QCOMPARE(panes()->Edit10->text(), s("翠湖苑"));
    });
    QVERIFY(shown);
}

// Unlike the summary window, which keeps its previous rows after a bad date, this one ends with
// the list closed and nothing in the panes.
void TestCommissionDetail::dateBoxWithoutADate()
{
    whileOpen([&] {
        // Shaped like a date but not in the calendar, so checking the pattern of the digits alone
        // wouldn't catch it.
        dateBox("DateEdit2")->setText(s("2025-02-30"));
        // Announced before the click, since the box comes up while the click is being handled.
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        w<QPushButton>("BitBtn1")->click();
        VERIFY_SEAM(seam);
        // The list closed, the panes and follow-ups empty.
        QVERIFY(!tolvanerDMForm->ADOQ_tcmx->active());
        QVERIFY(panes()->Edit10->text().isEmpty());
        QCOMPARE(tolvanerDMForm->ADOQ_fygj->param(s("fybh")).toString(), ui::NoRowKey);
    });
}

void TestCommissionDetail::print_data()
{
    using Act = std::function<void()>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("period");
    // The words of the printed summary line from left to right: the count, then a sum or a row of
    // dashes for each column. For the whole period the sums are 1500 + 500 + 2000 + 2000 + 1000 =
    // 7000, 600 + 100 + 800 + 800 + 500 = 2800 and 600 + 100 + 320 + 480 + 300 = 1800.
    QTest::addColumn<QStringList>("summary");
    // The split deal HT2 counts twice in 此单佣金 and 总提成.
    QTest::newRow("the period") << Act([] {}) << s("统计时间：2025-03-01 至 2025-03-07")
                                << QStringList{s("记录数：5"), s("-----------------"), s("7000"), s("2800"),
                                               s("--------"), s("1800"), s("--------"), s("--------")};
    // The sums follow the filter: 1500 + 1000 = 2500, 600 + 500 = 1100 and 600 + 300 = 900. The
    // heading still names the whole period.
    QTest::newRow("rent only") << Act([] { w<QCheckBox>("CheckBox1")->click(); })
                               << s("统计时间：2025-03-01 至 2025-03-07")
                               << QStringList{s("记录数：2"), s("-----------------"), s("2500"), s("1100"),
                                              s("--------"), s("900"), s("--------"), s("--------")};
    // No rows still give a report, with zeros for the sums and the dashes in their usual places.
    QTest::newRow("empty list") << Act([] {
        dateBox("DateEdit1")->setText(s("2025-04-01"));
        dateBox("DateEdit2")->setText(s("2025-04-30"));
        press(tcmxForm, "BitBtn1");
    }) << s("统计时间：2025-04-01 至 2025-04-30")
       << QStringList{s("记录数：0"), s("-----------------"), s("0"), s("0"), s("--------"), s("0"),
                      s("--------"), s("--------")};
    // New dates without 查询: the heading has them, the rows are the old ones.
    QTest::newRow("dates changed without a search") << Act([] {
        dateBox("DateEdit1")->setText(s("2025-01-01"));
    }) << s("统计时间：2025-01-01 至 2025-03-07")
       << QStringList{s("记录数：5"), s("-----------------"), s("7000"), s("2800"), s("--------"), s("1800"),
                      s("--------"), s("--------")};
}

void TestCommissionDetail::print()
{
    using Act = std::function<void()>;
    QFETCH(Act, act);
    QFETCH(QString, period);
    QFETCH(QStringList, summary);
    whileOpen([&] {
        act();
        // Empties the collected previews after the steps have run, so that exactly one is left to
        // count after the print button.
        takePdfPreviews();
        w<QToolButton>("SpeedButton2")->click();
        const QStringList pdfs = takePdfPreviews();
        QCOMPARE(pdfs.size(), 1);
        const QString text = pdfs.first();
        QVERIFY2(reporttest::has(text, s("提成明细")), qPrintable(text));
        QVERIFY2(reporttest::has(text, period), qPrintable(text));
        for (const char *head : {"员工编号", "合同编号", "交易类型", "此单佣金", "总提成", "分成比例", "分成金额",
                                 "分成说明", "提成时间"})
            QVERIFY2(reporttest::has(text, s(head)), head);
        QStringList expected;
        for (const QString &word : summary)
            expected << word;
        // The first four characters of the first word are the label "记录数：", by which the line is
        // found whatever the count after it.
        QCOMPARE(summaryLine(text, summary.first().left(4)), expected);
    });
}

void TestCommissionDetail::exportWritesTheSharesShown()
{
    const QString file = session.program->path() + s("shares.xlsx");
    whileOpen([&] {
        // Ticking sale leaves 张王氏 and 李四, so the names looked for as absent below include shares
        // inside the period as well as one outside it.
        w<QCheckBox>("CheckBox2")->click();
        seam.answerSaveFile(file);
        w<QToolButton>("SpeedButton1")->click();
        VERIFY_SEAM(seam);
    });
    const QString book = querytest::workbookText(file);
    for (const char *shown : {"张王氏", "李四", "HT2"})
        QVERIFY2(book.contains(s(shown)), shown);
    for (const char *other : {"赵六", "张三", "O'Brien", "王二"})
        QVERIFY2(!book.contains(s(other)), other);
    // The key column stays out, the listing number is in.
    QVERIFY(book.contains(kFC2));
    // Looks for a cell holding exactly 编号, because the two characters alone also occur in 员工编号,
    // 合同编号 and 房源编号, which do belong in the file.
    QVERIFY(!book.contains(s("<t>编号</t>")));
}

void TestCommissionDetail::closeLeavesTheListClosed()
{
    whileOpen([&] {
        w<QCheckBox>("CheckBox1")->click();
        // Makes sure a filter is really set before closing, so that its absence afterwards is the
        // work of the close button.
        QVERIFY(shares()->filtered());
        w<QToolButton>("SpeedButton3")->click();
    });
    QVERIFY(!shares()->active());
    // The filter has to go as well as the rows, because the dataset outlives the window and would
    // otherwise take the rental filter along to its next use.
    QVERIFY(!shares()->filtered());
    QVERIFY(!tolvanerDMForm->ADOQ_fygj->active());
}

QTEST_MAIN(TestCommissionDetail)
#include "tst_tcmx.moc"
