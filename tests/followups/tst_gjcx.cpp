// The follow-up query: the launcher's period on both pages with both ends
// included, the search's bounds, the keyword and the rent and sale boxes,
// stand-alone reminders kept out, a date box that holds no date, and each
// window's own layout of the shared query lists.
#include "listings/listingsfixture.h"
#include "customers/queryfixture.h"
#include "common/periodlistrules.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "followups/gjcx.h"
#include "followups/kygj.h"
#include "app/main.h"
#include "db/dataset.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// Finds a control of the query window by its object name, as a QLineEdit unless another type is
// named.
template <typename T = QLineEdit>
T *w(const char *name) { return control<T>(gjcxForm, name); }
ui::TDateEdit *dateBox(const char *name) { return w<ui::TDateEdit>(name); }
db::Dataset *listingQuery() { return tolvanerDMForm->ADOQ_fygjcx; }
db::Dataset *customerQuery() { return tolvanerDMForm->ADOQ_khgjcx; }

// "subject time" of each row as shown.
QStringList rows(db::Dataset *ds)
{
    // Reads rows in the order the dataset shows them, with the subject in column 0 and the time in
    // column 1. Comparing two such lists therefore checks the sorting as well as the selection.
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, 0).toString() + QLatin1Char(' ')
                   + ds->value(r, 1).toDateTime().toString(QStringLiteral("MM-dd hh:mm:ss"));
    return out;
}

// Stores a follow-up of a listing, of a customer, or of neither. With both numbers empty the row
// is a stand-alone reminder, the one case in which 需要提醒 is set.
void followUp(const char *listing, const char *customer, const char *time, const char *content,
              bool rent, bool sale)
{
    insertRow(s("房源跟进"), {{s("房源编号"), s(listing)}, {s("客户编号"), s(customer)},
                             {s("跟进时间"), s(time)}, {s("跟进人"), s("张三")}, {s("跟进方式"), s("电话")},
                             {s("跟进内容"), s(content)}, {s("联系方式"), s("0000")},
                             {s("提醒类型"), s("当次提醒")}, {s("提醒日期"), s("2025-03-07")},
                             {s("提醒时间"), s("10:00:00")}, {s("需要提醒"), !*listing && !*customer},
                             {s("出租"), rent}, {s("出售"), sale}});
}

// Today is 2025-03-07: the opening period runs from 2025-02-05 00:00:00 to
// 2025-03-07 23:59:59. Listing FC..01 is for rent, 02 for sale, 03 both;
// customer KH..01 wants to rent, 02 to buy.
void insertFollowUps()
{
    // The times sit one second to either side of the period's ends: 02-04 23:59:59 is out and
    // 02-05 00:00:00 in, 03-07 23:59:59 is in and 03-08 00:00:00 out. A bound that is off by a
    // second or drops an end changes the expected rows.
    followUp("FC202501010001", "", "2025-02-04 23:59:59", "看房", true, false);
    followUp("FC202501010001", "", "2025-02-05 00:00:00", "电话约看", true, false);
    followUp("FC202501010002", "", "2025-03-01 09:00:00", "业主降价", false, true);
    followUp("FC202501010003", "", "2025-03-02 09:00:00", "O'Brien来电", true, true);
    followUp("FC202501010001", "", "2025-03-07 23:59:59", "带看", true, false);
    followUp("FC202501010002", "", "2025-03-08 00:00:00", "签约", false, true);
    followUp("", "KH202501010001", "2025-02-05 00:00:00", "问租金", true, false);
    followUp("", "KH202501010002", "2025-03-07 23:59:59", "问房价", false, true);
    followUp("", "KH202501010002", "2025-03-08 00:00:00", "回访", false, true);
    // A stand-alone reminder inside the period.
    followUp("", "", "2025-03-03 09:00:00", "开会", false, false);
}

// Newest first. The tests pick rows by position: 0 and 3 are for rent, 2 is for sale and 1 is
// both, so a changed order breaks keywordAndBoxes_data.
const QStringList kListingsInPeriod{s("FC202501010001 03-07 23:59:59"), s("FC202501010003 03-02 09:00:00"),
                                    s("FC202501010002 03-01 09:00:00"), s("FC202501010001 02-05 00:00:00")};
const QStringList kCustomersInPeriod{s("KH202501010002 03-07 23:59:59"), s("KH202501010001 02-05 00:00:00")};

} // namespace

// Checks the query window over one fixed set of follow-ups, stored again for each data row. The
// two pages have their own boxes, search button and dataset, so the tests work one page and also
// look at the other to see that it did not move.
class TestFollowUpQuery : public QObject {
    Q_OBJECT
private slots:
    void init() { session.begin(insertFollowUps); }
    void cleanup() { session.end(); }

    void launcherOpensBothPages();
    void searchBounds_data();
    void searchBounds();
    void keywordAndBoxes_data();
    void keywordAndBoxes();
    void periodListRules();
    void dateBoxWithoutADate();
    void closeAndLaunchAgain();
    void eachWindowKeepsItsLayout();

private:
    // Opens the window through the main window's own handler, so the launcher's preset period and
    // first search are part of each test, and runs body while it is shown.
    void whileOpen(const std::function<void()> &body)
    {
        session.whileShown(s("gjcxForm"), [] { mainForm->SpeedButton25Click(); }, body);
    }

    querytest::Session session;
    // Refers into session and so has to be declared after it.
    ScriptedSeam &seam = session.seam;
};

void TestFollowUpQuery::launcherOpensBothPages()
{
    whileOpen([] {
        for (const char *name : {"DateEdit1", "DateEdit3"})
            QCOMPARE(dateBox(name)->Text(), s("2025-02-05"));
        for (const char *name : {"DateEdit2", "DateEdit4"})
            QCOMPARE(dateBox(name)->Text(), s("2025-03-07"));
        // Both ends included, newest first, no reminder, no filter.
        QCOMPARE(rows(listingQuery()), kListingsInPeriod);
        QCOMPARE(rows(customerQuery()), kCustomersInPeriod);
        QVERIFY(!listingQuery()->filtered());
        QVERIFY(!customerQuery()->filtered());
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 0);
        for (const char *name : {"DBGrid1", "DBGrid2"}) {
            auto *grid = w<ui::DBGrid>(name);
            // Both grids share these widths for their first five columns; columns 5 and 6 are
            // loaded but kept out of sight.
            const int widths[5] = {100, 130, 100, 100, 400};
            for (int c = 0; c < 5; ++c)
                QCOMPARE(grid->columnWidth(c), widths[c]);
            QVERIFY(grid->isColumnHidden(5));
            QVERIFY(grid->isColumnHidden(6));
        }
        QCOMPARE(w<ui::DBGrid>("DBGrid1")->columnTitle(0), s("房源编号"));
        QCOMPARE(w<ui::DBGrid>("DBGrid2")->columnTitle(0), s("客户编号"));
    });
}

void TestFollowUpQuery::searchBounds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listings");
    QTest::addColumn<QStringList>("customers");
    QTest::newRow("the opening period") << s("2025-02-05") << s("2025-03-07") << kListingsInPeriod
                                        << kCustomersInPeriod;
    // One day earlier and one later bring in the rows just outside the opening period. Listings
    // gain one at each end; customers gain just the 03-08 row, as none is stored before 02-05.
    QTest::newRow("a day more each end")
        << s("2025-02-04") << s("2025-03-08")
        << QStringList{s("FC202501010002 03-08 00:00:00")} + kListingsInPeriod
               + QStringList{s("FC202501010001 02-04 23:59:59")}
        << QStringList{s("KH202501010002 03-08 00:00:00")} + kCustomersInPeriod;
    // The same day in both boxes is a full day: the row at 23:59:59 is still found.
    QTest::newRow("the last day alone") << s("2025-03-07") << s("2025-03-07")
                                        << QStringList{s("FC202501010001 03-07 23:59:59")}
                                        << QStringList{s("KH202501010002 03-07 23:59:59")};
    // The stand-alone reminder is the one row stored on this day, so both lists stay empty even
    // though the period covers it.
    QTest::newRow("the reminder's day") << s("2025-03-03") << s("2025-03-03") << QStringList() << QStringList();
}

void TestFollowUpQuery::searchBounds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listings);
    QFETCH(QStringList, customers);
    // Each page is searched through its own button, and the customer rows are compared once before
    // their own search to show that the listing search left them alone.
    whileOpen([&] {
        dateBox("DateEdit1")->setText(from);
        dateBox("DateEdit2")->setText(to);
        w<QToolButton>("SpeedButton1")->click();
        QCOMPARE(rows(listingQuery()), listings);
        // The other page keeps its period until its own search.
        QCOMPARE(rows(customerQuery()), kCustomersInPeriod);
        dateBox("DateEdit3")->setText(from);
        dateBox("DateEdit4")->setText(to);
        w<QToolButton>("SpeedButton2")->click();
        QCOMPARE(rows(customerQuery()), customers);
    });
}

void TestFollowUpQuery::keywordAndBoxes_data()
{
    QTest::addColumn<QString>("keyword");   // searched first; empty: no search
    QTest::addColumn<QStringList>("ticks");  // then these boxes ticked in turn
    QTest::addColumn<QStringList>("listings");
    QTest::addColumn<QStringList>("customers");
    // 约看 occurs in a single content, 电话约看, and in no customer's follow-up, so the customer page
    // comes out empty.
    QTest::newRow("only in the content") << s("约看") << QStringList() << QStringList{kListingsInPeriod.last()}
                                         << QStringList();
    QTest::newRow("a customer number on both pages") << s("KH202501010001") << QStringList() << QStringList()
                                                     << QStringList{kCustomersInPeriod.last()};
    // Ticking a box replaces the keyword's result instead of narrowing it. The keyword left one
    // listing row and no customer row; after the tick all rent rows of the period are back, three
    // and one.
    QTest::newRow("rent after a keyword")
        << s("约看") << QStringList{s("CheckBox1"), s("CheckBox3")}
        << QStringList{kListingsInPeriod[0], kListingsInPeriod[1], kListingsInPeriod[3]}
        << QStringList{kCustomersInPeriod.last()};
    // Ticking sale takes the place of rent. The listing that is both, row 1, stays, and the two
    // that are for rent alone go.
    QTest::newRow("sale while rent is ticked")
        << QString() << QStringList{s("CheckBox1"), s("CheckBox2"), s("CheckBox3"), s("CheckBox4")}
        << QStringList{kListingsInPeriod[1], kListingsInPeriod[2]} << QStringList{kCustomersInPeriod.first()};
}

void TestFollowUpQuery::keywordAndBoxes()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, listings);
    QFETCH(QStringList, customers);
    whileOpen([&] {
        if (!keyword.isEmpty()) {
            w("Edit1")->setText(keyword);
            w("Edit2")->setText(keyword);
            w<QToolButton>("SpeedButton1")->click();
            w<QToolButton>("SpeedButton2")->click();
        }
        // The boxes are clicked one after the other in the order given, because a later tick acts
        // on what an earlier one set.
        for (const QString &box : ticks)
            w<QCheckBox>(box.toLatin1().constData())->click();
        QCOMPARE(rows(listingQuery()), listings);
        QCOMPARE(rows(customerQuery()), customers);
        // Just the row with all four ticks sets sale after rent, and there the rent box of each
        // page must have unticked itself.
        if (ticks.size() == 4) {
            QVERIFY(!w<QCheckBox>("CheckBox1")->isChecked());
            QVERIFY(!w<QCheckBox>("CheckBox3")->isChecked());
        }
    });
}

// Hands each page's controls, dataset, searched columns and box filters to the shared check for
// period lists. The first searched column is the page's own subject number; the other three are
// the same on both.
void TestFollowUpQuery::periodListRules()
{
    whileOpen([] {
        const QStringList rest{s("跟进人"), s("跟进方式"), s("跟进内容")};
        QVERIFY(checkPeriodListRules({w("Edit1"), w<QToolButton>("SpeedButton1"), w<QCheckBox>("CheckBox1"),
                                      w<QCheckBox>("CheckBox2"), listingQuery(), QStringList{s("房源编号")} + rest,
                                      s("[出租]<>0"), s("[出售]<>0")}));
        QVERIFY(checkPeriodListRules({w("Edit2"), w<QToolButton>("SpeedButton2"), w<QCheckBox>("CheckBox3"),
                                      w<QCheckBox>("CheckBox4"), customerQuery(), QStringList{s("客户编号")} + rest,
                                      s("[出租]<>0"), s("[出售]<>0")}));
    });
}

void TestFollowUpQuery::dateBoxWithoutADate()
{
    whileOpen([&] {
        // February has no 30th, so the text looks like a date but does not convert.
        dateBox("DateEdit2")->setText(s("2025-02-30"));
        seam.expectErrorBox(s("'2025-02-30'不是有效的日期"));
        w<QToolButton>("SpeedButton1")->click();
        // After the failed search the page's list is closed rather than left on the old rows,
        // while the other page stays open until its own search fails.
        QVERIFY(!listingQuery()->active());
        QVERIFY(customerQuery()->active());
        dateBox("DateEdit3")->setText(s("abc"));
        seam.expectErrorBox(s("'abc'不是有效的日期"));
        w<QToolButton>("SpeedButton2")->click();
        QVERIFY(!customerQuery()->active());
    });
}

void TestFollowUpQuery::closeAndLaunchAgain()
{
    // Leaves a trace of each kind behind: a keyword search, a ticked box, a changed date and the
    // second page in front.
    whileOpen([] {
        w("Edit1")->setText(s("约看"));
        w<QToolButton>("SpeedButton1")->click();
        w<QCheckBox>("CheckBox3")->click();
        dateBox("DateEdit4")->setText(s("2025-03-01"));
        w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    });
    // Closing the window has to close both datasets and take off their filters, as they belong to
    // the shared data module and outlive the window.
    for (db::Dataset *ds : {listingQuery(), customerQuery()}) {
        QVERIFY(!ds->active());
        QVERIFY(!ds->filtered());
    }
    // The second launch starts over with empty boxes, the preset period and full lists. The page
    // in front is the one thing that carries over.
    whileOpen([] {
        QVERIFY(w("Edit1")->text().isEmpty());
        QVERIFY(!w<QCheckBox>("CheckBox3")->isChecked());
        QCOMPARE(dateBox("DateEdit4")->Text(), s("2025-03-07"));
        QCOMPARE(rows(listingQuery()), kListingsInPeriod);
        QCOMPARE(rows(customerQuery()), kCustomersInPeriod);
        // The page last shown.
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), 1);
    });
}

void TestFollowUpQuery::eachWindowKeepsItsLayout()
{
    auto *mine = w<ui::DBGrid>("DBGrid2");
    auto *theirs = control<ui::DBGrid>(khgjForm, "DBGrid3");
    // The other window is shown and closed first, so that its layout has already been applied when
    // this window opens on the same dataset.
    session.whileShown(s("khgjForm"), [] { mainForm->N14Click(); }, [] {});
    whileOpen([&] {
        // Both grids show one dataset, so the widths have to be kept per grid: 130 and 400 here
        // against 150 and 450 there.
        QCOMPARE(mine->dataset(), theirs->dataset());
        QCOMPARE(mine->columnWidth(1), 130);
        QCOMPARE(mine->columnWidth(4), 400);
        QCOMPARE(theirs->columnWidth(1), 150);
        QCOMPARE(theirs->columnWidth(4), 450);
    });
}

QTEST_MAIN(TestFollowUpQuery)
#include "tst_gjcx.moc"
