// Listing logic without windows: composite texts, the listing number, the
// filter of the listing lists and the text of the home page's memos.
#include "listings/listingdetails.h"
#include "listings/listingfilter.h"
#include "listings/listingnumber.h"
#include "listings/listingtexts.h"
#include "listingsfixture.h"
#include "db/dataset.h"
#include <QtTest>

using namespace listings;
using namespace listingstest;

namespace {
QString s(const char *u) { return QString::fromUtf8(u); }
}

// There is no shared init() here: the tests that need tables create a local Database, and the pure
// text tests run without one.
class TestListingLogic : public QObject {
    Q_OBJECT
private slots:
    void layoutText();
    void splitLayout_data();
    void splitLayout();
    void floorMonthAndState();
    void generalNumbers();

    void numbering();
    void numberingSkipsNumbersStillCarried();
    void numberingStopsAfter9999();

    void filterText_data();
    void filterText();
    void filterDayCountErrors();
    void filterOnDataset();

    void detailsText_data();
    void detailsText();
    void secretText();
};

void TestListingLogic::layoutText()
{
    QCOMPARE(LayoutText(s("3"), s("2"), s("1"), s("1")), s("3室2厅1卫1阳"));
    // A count of 0 is still written out, so the text keeps all four parts.
    QCOMPARE(LayoutText(s("2"), s("1"), s("1"), s("0")), s("2室1厅1卫0阳"));
}

// Each case gives a layout text and the four parts expected from it, in the order 室, 厅, 卫, 阳.
void TestListingLogic::splitLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("3221") << s("3室2厅2卫1阳") << QStringList{s("3"), s("2"), s("2"), s("1")};
    QTest::newRow("two digits") << s("12室3厅2卫2阳") << QStringList{s("12"), s("3"), s("2"), s("2")};
    // A part that is not found comes back as an empty string, not as "0".
    QTest::newRow("empty") << QString() << QStringList{QString(), QString(), QString(), QString()};
    // A missing marker empties only its own part; the counts before and after it are still found.
    QTest::newRow("no 厅") << s("3室1卫1阳") << QStringList{s("3"), QString(), s("1"), s("1")};
    QTest::newRow("no markers") << s("三房") << QStringList{QString(), QString(), QString(), QString()};
}

void TestListingLogic::splitLayout()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    const auto got = SplitLayoutText(text);
    // The outer parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE((QStringList{got[0], got[1], got[2], got[3]}), parts);
}

void TestListingLogic::floorMonthAndState()
{
    // Blanks around the floor are trimmed before the two texts are joined.
    QCOMPARE(FloorText(s(" 3 "), s("18")), s("3/18"));
    QCOMPARE(RegistrationMonth(QDate(2025, 3, 7)), s("2025-03"));
    QCOMPARE(RentSaleState(true, true), s("租售"));
    QCOMPARE(RentSaleState(true, false), s("出租"));
    QCOMPARE(RentSaleState(false, true), s("出售"));
}

void TestListingLogic::generalNumbers()
{
    QCOMPARE(GeneralNumberText(db::Value(1500.0)), s("1500"));
    QCOMPARE(GeneralNumberText(db::Value(85.5)), s("85.5"));
    QCOMPARE(GeneralNumberText(db::Value(0.0)), s("0"));
    QCOMPARE(GeneralNumberText(db::Value(1500.25)), s("1500.25"));
    // Null gives an empty text, while 0.0 above gives "0", so a missing number can be told from a
    // zero.
    QCOMPARE(GeneralNumberText(db::Value()), QString());
}

// A number is FC, the day as yyyyMMdd and a four-digit count. The next one is the day's highest
// count plus one, starting at 0001 on a day without listings.
void TestListingLogic::numbering()
{
    Database dbf;
    const QDate day(2025, 3, 7);
    QCOMPARE(NextListingNumberFor(day), s("FC202503070001"));
    insertRow(s("房源信息"), listing(s("FC202503070007")));
    insertRow(s("房源信息"), listing(s("FC202503070003")));
    // Gaps are not filled: with 0003 and 0007 stored the next is 0008, whatever the order of
    // insertion.
    QCOMPARE(NextListingNumberFor(day), s("FC202503070008"));
    // Other days are ignored, though their numbers sort higher.
    insertRow(s("房源信息"), listing(s("FC202503080009")));
    insertRow(s("房源信息"), listing(s("FC202503060012")));
    QCOMPARE(NextListingNumberFor(day), s("FC202503070008"));
    QCOMPARE(NextListingNumberFor(QDate(2025, 3, 8)), s("FC202503080010"));
    QCOMPARE(NextListingNumberFor(QDate(2025, 3, 9)), s("FC202503090001"));

    // NextListingNumber() takes its day from db::Clock. One minute before midnight it continues 7
    // March with 0008; one second after midnight it continues 8 March, where 0009 is stored, with
    // 0010.
    db::Clock::setNow(QDateTime(day, QTime(23, 59, 0)));
    QCOMPARE(NextListingNumber(), s("FC202503070008"));
    db::Clock::setNow(QDateTime(day.addDays(1), QTime(0, 0, 1)));
    QCOMPARE(NextListingNumber(), s("FC202503080010"));
    // Numbering must not leave this shared dataset open.
    QVERIFY(!tolvanerDMForm->ADOQ_change->active());
}

// A number still named in follow-ups, signings or commission shares must not be given out again,
// or a new listing would take over the rows of a deleted one. The highest count is therefore
// sought across these tables as well as the listings.
void TestListingLogic::numberingSkipsNumbersStillCarried()
{
    Database dbf;
    const QDate day(2025, 3, 7);
    insertRow(s("房源信息"), listing(s("FC202503070002")));
    // A deleted listing 0003 left its follow-ups; 0005 left a signing and
    // 0006 a commission share.
    insertRow(s("房源跟进"), {{s("房源编号"), s("FC202503070003")}, {s("客户编号"), QString()}});
    QCOMPARE(NextListingNumberFor(day), s("FC202503070004"));
    insertRow(s("签约信息"), {{s("合同编号"), s("KH202503070001")}, {s("房源编号"), s("FC202503070005")}});
    // 0004 was never stored, but the signing carries 0005, so the count goes on from there to
    // 0006.
    QCOMPARE(NextListingNumberFor(day), s("FC202503070006"));
    insertRow(s("签约提成"), {{s("房源编号"), s("FC202503070006")}, {s("合同编号"), s("KH202503070001")}});
    QCOMPARE(NextListingNumberFor(day), s("FC202503070007"));
    // Rows of other days and follow-ups of no listing change nothing.
    insertRow(s("房源跟进"), {{s("房源编号"), s("FC202503080044")}});
    insertRow(s("房源跟进"), {{s("房源编号"), QString()}});
    QCOMPARE(NextListingNumberFor(day), s("FC202503070007"));
}

// The count has four digits, so after 9999 the day is full and an exception is thrown instead of a
// longer number.
void TestListingLogic::numberingStopsAfter9999()
{
    Database dbf;
    insertRow(s("房源信息"), listing(s("FC202503079998")));
    QCOMPARE(NextListingNumberFor(QDate(2025, 3, 7)), s("FC202503079999"));
    insertRow(s("房源信息"), listing(s("FC202503079999")));
    QVERIFY_THROWS_EXCEPTION(ListingNumbersExhausted, NextListingNumberFor(QDate(2025, 3, 7)));
    QVERIFY(!ListingNumbersExhaustedMessage().isEmpty());
}

// The last flag means that invalid listings are shown: true adds no clause, false adds the one
// that excludes 已经失效. The date bounds are reckoned from 7 March 2025, the day filterText() passes.
void TestListingLogic::filterText_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<bool>("deals");
    QTest::addColumn<bool>("recent");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("text");
    QTest::newRow("opening state") << false << false << false << false << s("30") << true << QString();
    QTest::newRow("rent") << true << false << false << false << s("30") << true << s("[出租]<>0");
    QTest::newRow("sale") << false << true << false << false << s("30") << true << s("[出售]<>0");
    QTest::newRow("deals") << false << false << true << false << s("30") << true
                           << s("[当前状态]='已经成交'");
    QTest::newRow("hide invalid alone") << false << false << false << false << s("30") << false
                                        << s("[当前状态]<>'已经失效'");
    // Thirty days back from 7 March: seven reach 28 February, the other 23 reach 5 February. The
    // bound itself is included.
    QTest::newRow("recent 30") << false << false << false << true << s("30") << true
                               << s("[登记日期]>='2025-02-05'");
    QTest::newRow("recent 0 is today") << false << false << false << true << s("0") << true
                                       << s("[登记日期]>='2025-03-07'");
    // The day count is read only when the recent box is ticked, so "x" does no harm here.
    QTest::newRow("day box ignored unticked") << false << false << false << false << s("x") << true
                                              << QString();
    // Clauses are joined with " and " in a fixed order: rent, sale, deals, date, invalid. The
    // comparison is on the exact text, so changing the order fails here.
    QTest::newRow("rent, recent, hide invalid")
        << true << false << false << true << s("30") << false
        << s("[出租]<>0 and [登记日期]>='2025-02-05' and [当前状态]<>'已经失效'");
    QTest::newRow("all") << true << true << true << true << s("1") << false
                         << s("[出租]<>0 and [出售]<>0 and [当前状态]='已经成交' and "
                              "[登记日期]>='2025-03-06' and [当前状态]<>'已经失效'");
    // This is the largest signed 32-bit number. The day it leads to lies before the calendar, and
    // the bound stops at 0001-01-01 instead of failing.
    QTest::newRow("beyond the calendar") << false << false << false << true << s("2147483647") << true
                                         << s("[登记日期]>='0001-01-01'");
}

void TestListingLogic::filterText()
{
    QFETCH(bool, rent);
    QFETCH(bool, sale);
    QFETCH(bool, deals);
    QFETCH(bool, recent);
    QFETCH(QString, days);
    QFETCH(bool, invalid);
    QFETCH(QString, text);
    // The boxes are filled by position. Most fields are bool, so a changed field order would still
    // compile and quietly swap the cases.
    ListingFilterBoxes b{rent, sale, deals, recent, days, invalid};
    QCOMPARE(ListingFilterText(b, QDate(2025, 3, 7)), text);
}

void TestListingLogic::filterDayCountErrors()
{
    ListingFilterBoxes b;
    b.recentOnly = true;
    // One more than the largest signed 32-bit number, so it cannot be read as a day count and
    // db::Error is thrown.
    b.dayCount = s("2147483648");
    QVERIFY_THROWS_EXCEPTION(db::Error, ListingFilterText(b, QDate(2025, 3, 7)));
    b.dayCount = s("30");
    // DateMidnight adds the time to the same bound. There is no clause on 已经失效, although
    // showInvalid was not set, so it is true by default.
    QCOMPARE(ListingFilterText(b, QDate(2025, 3, 7), DayBoundForm::DateMidnight),
             s("[登记日期]>='2025-02-05 00:00:00'"));
}

// Applies the filter to an open dataset, where the clauses must be accepted as well as spelled
// right. The clock is fixed because BuildListingFilter() is given no day.
void TestListingLogic::filterOnDataset()
{
    Database dbf;
    db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    insertRow(s("房源信息"), listing(s("FC202502010001"), {{s("当前状态"), s("已经失效")}}));
    insertRow(s("房源信息"), listing(s("FC202501010001"),
                                 {{s("出租"), false}, {s("出售"), true}, {s("当前状态"), s("已经成交")}}));
    db::Dataset *ds = tolvanerDMForm->ADODS_mainfyxx;
    ds->setCommandText(dmsql::kListingList);
    ds->open();
    QCOMPARE(ds->recordCount(), 3);

    ListingFilterBoxes b;
    // Hides only the listing of February, which is 已经失效, so two of three remain.
    b.showInvalid = false;
    BuildListingFilter(ds, b);
    QVERIFY(ds->filtered());
    QCOMPARE(ds->recordCount(), 2);
    // The boxes are reused, so a field set for one step has to be set back before the next. Here
    // only the January listing is for sale.
    b.showInvalid = true;
    b.saleOnly = true;
    BuildListingFilter(ds, b);
    QCOMPARE(ds->recordCount(), 1);
    QCOMPARE(ds->fieldByName(s("房源编号")).asString(), s("FC202501010001"));
    b.saleOnly = false;
    b.recentOnly = true;
    b.dayCount = s("34");  // 2025-02-01 and later
    BuildListingFilter(ds, b);
    QCOMPARE(ds->recordCount(), 2);
    // With 0 days only listings registered on the clock's own day pass, which leaves the one of 7
    // March.
    b.dayCount = s("0");
    BuildListingFilter(ds, b);
    QCOMPARE(ds->recordCount(), 1);
    // No clause: the list is unfiltered.
    BuildListingFilter(ds, ListingFilterBoxes{});
    QVERIFY(!ds->filtered());
    QCOMPARE(ds->recordCount(), 3);
    ds->close();
}

// The tail is common to all cases and begins with a line break. The price lines end with one too,
// so a blank line separates them, and with neither flag the text opens with the break.
void TestListingLogic::detailsText_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("text");
    const QString tail = s("\r\n基础设施：燃气;暖气;\r\n配套设施：学校;\r\n\r\n详细信息：南北通透");
    QTest::newRow("rent only") << true << false
                               << s("此房出租：出租价格：1500元/月：出租不包括水电费用\r\n") + tail;
    QTest::newRow("sale only") << false << true
                               << s("此房出售：出售价格：85.5万元：净价，买方负责税费\r\n") + tail;
    QTest::newRow("both") << true << true
                          << s("此房出租：出租价格：1500元/月：出租不包括水电费用\r\n"
                               "此房出售：出售价格：85.5万元：净价，买方负责税费\r\n") + tail;
    QTest::newRow("neither") << false << false << tail;
}

void TestListingLogic::detailsText()
{
    QFETCH(bool, rent);
    QFETCH(bool, sale);
    QFETCH(QString, text);
    // Both prices are set in every case, so it is the flags and not the amounts that decide which
    // price line appears.
    Row r = listing(s("FC202503070001"), {{s("出租"), rent}, {s("出售"), sale},
                                         {s("出租价格"), 1500.0}, {s("出售价格(万元)"), 85.5}});
    // The details are built through a function from column name to value, so a plain Row serves
    // without a database. The lambda holds r by reference, so r must outlive it.
    const ListingRow row = [&](const QString &c) { return r.value(c); };
    QCOMPARE(ListingPublicDetails(row), text);
}

void TestListingLogic::secretText()
{
    Row r = listing(s("FC202503070001"));
    const ListingRow row = [&](const QString &c) { return r.value(c); };
    // Each line ends with a line break, the last one included, unlike the public details, which
    // end right after their text.
    QCOMPARE(ListingSecretDetails(row),
             s("业主姓名：李四\r\n联系电话：0000-1234\r\n联系手机：13900000000\r\n"
               "具体位置：3号楼501\r\n备注说明：钥匙在物业\r\n"));
}

// The guiless main creates only a QCoreApplication, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestListingLogic)
#include "tst_listinglogic.moc"
