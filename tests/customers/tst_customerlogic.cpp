// Customer numbering and the listings that fit a customer, in both
// directions against the customers that fit a listing.
#include "listings/listingsfixture.h"
#include "customers/customermatching.h"
#include "customers/customernumber.h"
#include "db/dataset.h"
#include "listings/matching.h"
#include <QtTest>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }

const QString kCustomer = QStringLiteral("KH202503010001");
const QString kListing = QStringLiteral("FC202503010001");

// The listing numbers ADODS_khpp shows after matching the stored customer.
QStringList fittingListings(const QString &customerNo)
{
    // Neither query call takes the customer as an argument: MatchListingsToCustomer() has no
    // parameters, so the customer reaches it only through the shared data module. Both the listing
    // dataset and the customer record must therefore be open before it runs.
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->ADODS_khpp->close();
    dm->ADODS_khpp->setCommandText(dmsql::kCustomerMatchListings);
    dm->ADODS_khpp->open();
    db::Dataset *q = dm->ADOQ_khbhxx;
    // A parameter counts only when the query is opened, so the record is closed, given the new
    // number and opened again. Otherwise a second call could still see the previous customer.
    q->close();
    q->setParam(s("khbh"), customerNo);
    q->open();
    customers::MatchListingsToCustomer();
    QStringList out;
    db::Dataset *ds = dm->ADODS_khpp;
    // Walks the rows left after matching, in dataset order. Callers compare the whole list, so
    // both extra rows and a different order would show.
    for (ds->first(); !ds->eof(); ds->next())
        out << ds->fieldByName(s("房源编号")).asString();
    return out;
}

// Whether MatchCustomersToListing takes the customer for the listing.
bool customerMatched(const QString &listingNo, const QString &customerNo)
{
    // The listing record has to be open on listingNo before the matches are filled, since
    // FillCustomerMatches() gets no argument either.
    TtolvanerDMForm *dm = tolvanerDMForm;
    db::Dataset *q = dm->ADOQ_fybhxx;
    q->close();
    q->setParam(s("fybh"), listingNo);
    q->open();
    // Emptied first, so that a customer matched by an earlier call cannot be found by the locate
    // below.
    listings::EmptyCustomerMatches();
    listings::FillCustomerMatches();
    return dm->ADODS_tmpfypp->locate(s("客户编号"), customerNo);
}

// Fixes the clock at 10:00 on the given day. The setting is static and outlives the test function,
// which is why cleanup() has to replace it.
void setToday(int y, int m, int d) { db::Clock::setNow(QDateTime(QDate(y, m, d), QTime(10, 0))); }

} // namespace

class TestCustomerLogic : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row, so a day fixed by setToday() does not carry over
    // into the next one.
    void cleanup() { db::Clock::setNow(QDateTime()); }

    void numbering_data();
    void numbering();
    void numbersRunOutAfter9999();
    void matchingDirection_data();
    void matchingDirection();
    void bothDirections_data();
    void bothDirections();
    void emptyFilterShowsNothing();
};

// The expected number is one above the highest serial of the day across customers, follow-ups and
// signings together. It is not a count of rows: customer 0001 plus follow-up 0004 gives 0005.
void TestCustomerLogic::numbering_data()
{
    QTest::addColumn<QStringList>("customers");   // numbers, registered on their day
    QTest::addColumn<QStringList>("followUps");   // [客户编号] of follow-ups
    QTest::addColumn<QStringList>("signings");    // [客户编号] of signings
    QTest::addColumn<QString>("next");
    QTest::newRow("none today") << QStringList() << QStringList() << QStringList() << s("KH202503070001");
    QTest::newRow("after 0002") << QStringList{s("KH202503070001"), s("KH202503070002")} << QStringList()
                                << QStringList() << s("KH202503070003");
    // Serial 0009 belongs to the day before and 0004 to the day after 7 March. Neither counts, so
    // numbering starts at 0001.
    QTest::newRow("other days ignored")
        << QStringList{s("KH202503060009"), s("KH202503080004")} << QStringList() << QStringList()
        << s("KH202503070001");
    // A deleted customer's number lives on in his follow-ups and signing.
    QTest::newRow("deleted, follow-up keeps it")
        << QStringList{s("KH202503070001")} << QStringList{s("KH202503070004")} << QStringList()
        << s("KH202503070005");
    QTest::newRow("deleted, signing keeps it")
        << QStringList{s("KH202503070002")} << QStringList() << QStringList{s("KH202503070006")}
        << s("KH202503070007");
    // 9999 is still handed out. What follows it is covered by numbersRunOutAfter9999().
    QTest::newRow("serial 9998") << QStringList{s("KH202503079998")} << QStringList() << QStringList()
                                 << s("KH202503079999");
}

void TestCustomerLogic::numbering()
{
    QFETCH(QStringList, customers);
    QFETCH(QStringList, followUps);
    QFETCH(QStringList, signings);
    QFETCH(QString, next);
    Database database;
    setToday(2025, 3, 7);
    for (const QString &no : customers) {
        // Cuts the registration day out of the number: KH202503060009 gives "2025", "03" and "06",
        // so 2025-03-06. Rows for other days thus get a date that agrees with their number.
        const QString day = no.mid(2, 4) + QLatin1Char('-') + no.mid(6, 2) + QLatin1Char('-') + no.mid(8, 2);
        insertRow(s("客户信息"), customer(no, {{s("登记日期"), day}}));
    }
    for (const QString &no : followUps)
        insertRow(s("房源跟进"), {{s("客户编号"), no}, {s("房源编号"), QString()},
                                 {s("跟进时间"), s("2025-03-07 09:00:00")}});
    // The contract number is the same for every signing inserted here. The data rows have at most
    // one signing; a row with two would insert that number twice.
    for (const QString &no : signings)
        insertRow(s("签约信息"), {{s("合同编号"), s("KH202503070001")}, {s("客户编号"), no},
                                 {s("房源编号"), kListing}});
    QCOMPARE(customers::NextCustomerNumber(), next);
}

void TestCustomerLogic::numbersRunOutAfter9999()
{
    Database database;
    setToday(2025, 3, 7);
    // One customer with the last four-digit serial is enough to use up the day, since the highest
    // serial counts. The call must throw rather than wrap round or grow a fifth digit.
    insertRow(s("客户信息"), customer(s("KH202503079999"), {{s("登记日期"), s("2025-03-07")}}));
    QVERIFY_THROWS_EXCEPTION(customers::CustomerNumbersExhausted, customers::NextCustomerNumber());
    // The next day starts again.
    setToday(2025, 3, 8);
    QCOMPARE(customers::NextCustomerNumber(), s("KH202503080001"));
}

// The customer of the fixture wants to rent 2-3 rooms, 80-120 m², built
// 1990-2020, at 1000-3000 元/月; the listing offers 3 rooms, 100 m², built
// 2005, for rent at 2000 元/月.
void TestCustomerLogic::matchingDirection_data()
{
    // Both rows hold only the fields that differ from the fixture's customer and listing; {}
    // leaves the fixture as it is.
    QTest::addColumn<Row>("customerRow");
    QTest::addColumn<Row>("listingRow");
    QTest::addColumn<bool>("fits");
    const auto row = [](const char *name, const Row &c, const Row &l, bool fits) {
        QTest::newRow(name) << c << l << fits;
    };
    row("base", {}, {}, true);
    // Bounds are inclusive: at most 3 rooms wanted and 3 offered is a fit, as is 2 offered against
    // at least 2.
    row("rooms at the upper bound", {{s("房间数量2"), 3}}, {{s("房间数量"), 3}}, true);
    row("rooms at the lower bound", {}, {{s("房间数量"), 2}}, true);
    row("rooms above", {}, {{s("房间数量"), 4}}, false);
    row("rooms below", {}, {{s("房间数量"), 1}}, false);
    // Guards against comparing as text, where "10" sorts between "0" and "3" and would pass. The
    // lower bound is set to 0 because "10" would already fail against "2".
    row("10 rooms against at most 3", {{s("房间数量1"), 0}}, {{s("房间数量"), 10}}, false);
    row("area at both ends", {{s("建筑面积1"), 100.0}, {s("建筑面积2"), 100.0}}, {}, true);
    row("area with decimals", {{s("建筑面积2"), 100.5}}, {{s("建筑面积"), 100.5}}, true);
    // Together with 79.9 below, this shows that areas are not rounded: 120.01 and 79.9 would
    // become 120 and 80, which both fit.
    row("area just above", {}, {{s("建筑面积"), 120.01}}, false);
    row("area just below", {}, {{s("建筑面积"), 79.9}}, false);
    row("year at the lower bound", {}, {{s("建成年份"), 1990}}, true);
    row("year above", {}, {{s("建成年份"), 2021}}, false);
    row("rent at the upper bound", {}, {{s("出租价格"), 3000.0}}, true);
    row("rent at the lower bound", {}, {{s("出租价格"), 1000.0}}, true);
    row("rent above", {}, {{s("出租价格"), 3000.5}}, false);
    // The listing keeps its rent of 2000, which is within 1000-3000, so it is the 出租 flag alone
    // that rules it out.
    row("rent wanted, listing for sale only",
        {}, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 80.0}}, false);
    row("rent wanted, listing also for sale at any price",
        {}, {{s("出售"), true}, {s("出售价格(万元)"), 9999.0}}, true);
    // Turns the fixture's customer into a pure buyer for 50-100 万元. The rent range stays in the
    // record but must no longer matter.
    const Row buyer{{s("求租"), false}, {s("求购"), true}, {s("求购价格1"), 50.0}, {s("求购价格2"), 100.0}};
    row("buy at the upper bound", buyer, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 100.0}}, true);
    row("buy wanted, listing for rent only", buyer, {}, false);
    // Wants both, with the fixture's rent range of 1000-3000 and the buyer's 50-100. In this
    // direction the listing must offer both and both prices must fit, so 101 for sale fails even
    // though the rent of 2000 is fine.
    Row both = buyer;
    both.insert(s("求租"), true);
    row("both, listing for rent only", both, {}, false);
    row("both, both offered and fitting", both, {{s("出售"), true}, {s("出售价格(万元)"), 60.0}}, true);
    row("both, price out of range", both, {{s("出售"), true}, {s("出售价格(万元)"), 101.0}}, false);
    // With neither flag set, no price and no offer limits the result, so even a rent of 99999 on a
    // listing not for rent passes.
    row("neither, any prices and flags",
        {{s("求租"), false}, {s("求购"), false}},
        {{s("出租"), false}, {s("出租价格"), 99999.0}}, true);
    row("choices 不限 take any choice", {}, {{s("物业用途"), s("车库")}, {s("房型"), s("别墅")}}, true);
    row("use differs", {{s("物业用途"), s("写字楼")}}, {}, false);
    row("use equal", {{s("物业用途"), s("住宅")}}, {}, true);
    // The two tables name this field differently: the customer's 房屋类型 is compared with the
    // listing's 房型.
    row("house type against 房型", {{s("房屋类型"), s("多层")}}, {}, true);
    row("house type differs", {{s("房屋类型"), s("高层")}}, {}, false);
    row("district differs", {{s("所处区域"), s("西城区")}}, {}, false);
    row("name part", {{s("物业名称"), s("花园")}}, {}, true);
    // Containment runs one way only. The listing's name must contain the customer's text, so 花园
    // does not satisfy 阳光花园.
    row("name longer than the listing's", {{s("物业名称"), s("阳光花园")}}, {{s("物业名称"), s("花园")}}, false);
    row("name with a quote", {{s("物业名称"), s("O'Neil")}}, {{s("物业名称"), s("The O'Neil Tower")}}, true);
    row("name with a quote, other listing", {{s("物业名称"), s("O'Neil")}}, {}, false);
    // The fixture's listing name contains 花园, so a working wildcard would let "*园" match it. The
    // star has to be treated as an ordinary character, as in 星*园 below.
    row("name wildcard taken literally", {{s("物业名称"), s("*园")}}, {}, false);
    row("name wildcard found literally", {{s("物业名称"), s("*园")}}, {{s("物业名称"), s("星*园")}}, true);
    row("address part", {{s("具体地址"), s("和平路")}}, {}, true);
    row("address differs", {{s("具体地址"), s("解放路")}}, {}, false);
    // This direction looks at neither the listing's state nor the customer's, so sold, invalid and
    // signed records still fit.
    row("listing sold", {}, {{s("当前状态"), s("已经成交")}}, true);
    row("listing invalid", {}, {{s("当前状态"), s("已经失效")}}, true);
    row("customer signed", {{s("当前状态"), s("已签约")}}, {}, true);
    row("customer invalid", {{s("当前状态"), s("已失效")}}, {}, true);
}

void TestCustomerLogic::matchingDirection()
{
    QFETCH(Row, customerRow);
    QFETCH(Row, listingRow);
    QFETCH(bool, fits);
    Database database;
    insertRow(s("客户信息"), customer(kCustomer, customerRow));
    insertRow(s("房源信息"), listing(kListing, listingRow));
    // A second listing with 9 rooms, above the limit of 3 in every data row. It must never appear,
    // so a filter that is not applied fails even the rows that expect a fit.
    insertRow(s("房源信息"), listing(s("FC202503010002"), {{s("房间数量"), 9}}));
    QCOMPARE(fittingListings(kCustomer), fits ? QStringList{kListing} : QStringList());
}

// The same pairs through both directions. They differ only where the rules
// say so: a customer wanting both takes either price in the customers'
// direction but needs both offers in the listings' direction; a customer
// wanting neither never matches a listing but is shown every listing that
// fits otherwise; only valid customers are matched to a listing.
void TestCustomerLogic::bothDirections_data()
{
    QTest::addColumn<Row>("customerRow");
    QTest::addColumn<Row>("listingRow");
    QTest::addColumn<bool>("customerForListing");
    QTest::addColumn<bool>("listingForCustomer");
    // forward says whether the listing finds the customer, reverse whether the customer finds the
    // listing.
    const auto row = [](const char *name, const Row &c, const Row &l, bool forward, bool reverse) {
        QTest::newRow(name) << c << l << forward << reverse;
    };
    const Row buyer{{s("求租"), false}, {s("求购"), true}, {s("求购价格1"), 50.0}, {s("求购价格2"), 100.0}};
    Row both = buyer;
    both.insert(s("求租"), true);
    const Row forSale{{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 80.0}};
    row("fits", {}, {}, true, true);
    // Puts two bounds exactly on the listing's values: at least 3 rooms against 3, and at most
    // 2000 rent against 2000.
    row("bounds inclusive", {{s("房间数量1"), 3}, {s("求租价格2"), 2000.0}}, {}, true, true);
    row("rooms out", {}, {{s("房间数量"), 10}}, false, false);
    row("rent wanted, not offered", {}, forSale, false, false);
    row("buy wanted and offered", buyer, forSale, true, true);
    // The rent of 2000 is enough for the listing to find the customer. The other way round the
    // missing sale offer rules it out.
    row("both, only rent offered", both, {}, true, false);
    row("both, both offered, price out", both, {{s("出售"), true}, {s("出售价格(万元)"), 200.0}}, true, false);
    row("both, both offered and fitting", both, {{s("出售"), true}, {s("出售价格(万元)"), 80.0}}, true, true);
    // The listing's rent of 2000 stays in the record although 出租 is off. For a customer wanting
    // both, that price is enough in the forward direction, while the reverse needs both flags.
    row("both, only sale offered, rent fits", both, {{s("出租"), false}, {s("出售"), true}}, true, false);
    row("neither", {{s("求租"), false}, {s("求购"), false}}, {}, false, true);
    row("customer invalid", {{s("当前状态"), s("已失效")}}, {}, false, true);
    row("customer signed", {{s("当前状态"), s("已签约")}}, {}, false, true);
    row("listing sold", {}, {{s("当前状态"), s("已经成交")}}, true, true);
    row("name part", {{s("物业名称"), s("花园")}}, {}, true, true);
    row("name longer", {{s("物业名称"), s("阳光花园城")}}, {}, false, false);
    row("name with a quote", {{s("物业名称"), s("O'Neil")}}, {{s("物业名称"), s("O'Neil Tower")}}, true, true);
    row("choice differs", {{s("装修程度"), s("毛坯")}}, {}, false, false);
    row("house type equal", {{s("房屋类型"), s("多层")}}, {}, true, true);
}

void TestCustomerLogic::bothDirections()
{
    QFETCH(Row, customerRow);
    QFETCH(Row, listingRow);
    QFETCH(bool, customerForListing);
    QFETCH(bool, listingForCustomer);
    Database database;
    insertRow(s("客户信息"), customer(kCustomer, customerRow));
    insertRow(s("房源信息"), listing(kListing, listingRow));
    // Both helpers run on the same stored pair, so a difference between the two results comes from
    // the matching rules and not from the data.
    QCOMPARE(customerMatched(kListing, kCustomer), customerForListing);
    QCOMPARE(fittingListings(kCustomer).contains(kListing), listingForCustomer);
}

void TestCustomerLogic::emptyFilterShowsNothing()
{
    Database database;
    // One listing is stored so that the record count of 0 below is the work of the filter and not
    // of an empty table.
    insertRow(s("房源信息"), listing(kListing));
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->ADODS_khpp->setCommandText(dmsql::kCustomerMatchListings);
    dm->ADODS_khpp->open();
    customers::EmptyMatchedListings();
    // The list is emptied by filtering on an estate name that the stored listing does not have. No
    // row is deleted, and the dataset stays open.
    QCOMPARE(dm->ADODS_khpp->filter(), s("[物业名称]='XXXYYYZZZ'"));
    QVERIFY(dm->ADODS_khpp->filtered());
    QCOMPARE(dm->ADODS_khpp->recordCount(), 0);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestCustomerLogic)
#include "tst_customerlogic.moc"
