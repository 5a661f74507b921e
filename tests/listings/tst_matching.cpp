// Customer matching: the rule as one table of cases, and the refill of
// [临时房源匹配].
#include "listings/matching.h"
#include "listingsfixture.h"
#include "db/dataset.h"
#include <QtTest>
#include <functional>

using namespace listings;
using namespace listingstest;

Q_DECLARE_METATYPE(std::function<void(CustomerWish &, ListingOffer &)>)

namespace {

using Tweak = std::function<void(CustomerWish &, ListingOffer &)>;

// Fits as it stands: a tenant of 2-3 rooms, 90-100 m², built 2000-2005,
// 1500-2000 元/月, any choice and text; a rent listing of 3 rooms, 100 m²,
// 2005, 2000 元/月, for sale at 80 万元.
CustomerWish baseCustomer()
{
    CustomerWish c;
    c.rooms1 = 2; c.rooms2 = 3;
    c.area1 = 90; c.area2 = 100;
    c.year1 = 2000; c.year2 = 2005;
    c.use = c.category = c.decoration = c.district = c.houseType = QStringLiteral("不限");
    c.wantsRent = true;
    c.rent1 = 1500; c.rent2 = 2000;
    c.price1 = 60; c.price2 = 70;
    return c;
}

ListingOffer baseListing()
{
    ListingOffer l;
    l.rooms = 3; l.area = 100; l.yearBuilt = 2005;
    l.use = QStringLiteral("住宅");
    l.category = QStringLiteral("商品房");
    l.decoration = QStringLiteral("精装修");
    l.district = QStringLiteral("东城区");
    l.houseType = QStringLiteral("多层");
    l.estate = QStringLiteral("阳光花园");
    l.address = QStringLiteral("和平路88号");
    l.forRent = true; l.rent = 2000;
    l.forSale = true; l.price = 80;
    return l;
}

QString s(const char *u) { return QString::fromUtf8(u); }

} // namespace

class TestMatching : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void refillKeepsValidCustomersInNumberOrder();
    void refillReplacesTheLastResult();
    void nullColumnsNeverThrow();
    void failedRefillKeepsTheTable();
};

void TestMatching::rule_data()
{
    QTest::addColumn<Tweak>("tweak");
    QTest::addColumn<bool>("fits");
    auto row = [](const char *name, Tweak t, bool fits) { QTest::newRow(name) << t << fits; };

    row("base", [](CustomerWish &, ListingOffer &) {}, true);
    // Rooms, area, year built: inclusive bounds, numbers as numbers.
    row("rooms at lower bound", [](CustomerWish &, ListingOffer &l) { l.rooms = 2; }, true);
    row("rooms above", [](CustomerWish &, ListingOffer &l) { l.rooms = 4; }, false);
    row("rooms below", [](CustomerWish &, ListingOffer &l) { l.rooms = 1; }, false);
    row("rooms lower bound above", [](CustomerWish &c, ListingOffer &) { c.rooms1 = 4; c.rooms2 = 5; }, false);
    row("rooms 12 within 2-12", [](CustomerWish &c, ListingOffer &l) { c.rooms2 = 12; l.rooms = 12; }, true);
    row("area at upper bound", [](CustomerWish &, ListingOffer &l) { l.area = 100; }, true);
    row("area at lower bound", [](CustomerWish &, ListingOffer &l) { l.area = 90; }, true);
    row("area just above", [](CustomerWish &, ListingOffer &l) { l.area = 100.01; }, false);
    row("area just below", [](CustomerWish &, ListingOffer &l) { l.area = 89.99; }, false);
    row("year at lower bound", [](CustomerWish &, ListingOffer &l) { l.yearBuilt = 2000; }, true);
    row("year above", [](CustomerWish &, ListingOffer &l) { l.yearBuilt = 2006; }, false);
    row("year below", [](CustomerWish &, ListingOffer &l) { l.yearBuilt = 1999; }, false);
    // Choices: 不限 passes, a name must equal exactly.
    row("use equal", [](CustomerWish &c, ListingOffer &) { c.use = s("住宅"); }, true);
    row("use differs", [](CustomerWish &c, ListingOffer &) { c.use = s("写字楼"); }, false);
    row("use with a blank", [](CustomerWish &c, ListingOffer &) { c.use = s("住宅 "); }, false);
    row("category differs", [](CustomerWish &c, ListingOffer &) { c.category = s("房改房"); }, false);
    row("decoration equal", [](CustomerWish &c, ListingOffer &) { c.decoration = s("精装修"); }, true);
    row("decoration differs", [](CustomerWish &c, ListingOffer &) { c.decoration = s("毛坯"); }, false);
    row("district differs", [](CustomerWish &c, ListingOffer &) { c.district = s("西城区"); }, false);
    row("house type equals 房型", [](CustomerWish &c, ListingOffer &) { c.houseType = s("多层"); }, true);
    row("house type differs", [](CustomerWish &c, ListingOffer &) { c.houseType = s("高层"); }, false);
    row("empty choice is no 不限", [](CustomerWish &c, ListingOffer &) { c.use.clear(); }, false);
    // Wanted texts: contained in the listing's text; empty passes.
    row("estate contained", [](CustomerWish &c, ListingOffer &) { c.estate = s("花园"); }, true);
    row("estate equal", [](CustomerWish &c, ListingOffer &) { c.estate = s("阳光花园"); }, true);
    row("estate longer than listing's", [](CustomerWish &c, ListingOffer &l) {
        c.estate = s("阳光花园"); l.estate = s("花园"); }, false);
    row("estate case kept", [](CustomerWish &c, ListingOffer &l) { c.estate = s("abc"); l.estate = s("xABCx"); }, false);
    row("address contained", [](CustomerWish &c, ListingOffer &) { c.address = s("和平路"); }, true);
    row("address not contained", [](CustomerWish &c, ListingOffer &) { c.address = s("解放路"); }, false);
    // Wishes.
    row("neither wish", [](CustomerWish &c, ListingOffer &) { c.wantsRent = false; }, false);
    row("rent only, rent at upper bound", [](CustomerWish &, ListingOffer &) {}, true);
    row("rent only, rent above", [](CustomerWish &, ListingOffer &l) { l.rent = 2000.5; }, false);
    row("rent only, not offered for rent", [](CustomerWish &, ListingOffer &l) { l.forRent = false; }, false);
    row("buy only, price in range", [](CustomerWish &c, ListingOffer &) {
        c.wantsRent = false; c.wantsBuy = true; c.price1 = 70; c.price2 = 80; }, true);
    row("buy only, not offered for sale", [](CustomerWish &c, ListingOffer &l) {
        c.wantsRent = false; c.wantsBuy = true; c.price1 = 70; c.price2 = 80; l.forSale = false; }, false);
    row("buy only, price out of range", [](CustomerWish &c, ListingOffer &) {
        c.wantsRent = false; c.wantsBuy = true; }, false);
    row("both, rent fits, listing for sale only", [](CustomerWish &c, ListingOffer &l) {
        c.wantsBuy = true; l.forRent = false; }, true);
    row("both, price fits, listing for rent only", [](CustomerWish &c, ListingOffer &l) {
        c.wantsBuy = true; c.rent2 = 1800; c.price1 = 80; c.price2 = 90; l.forSale = false; }, true);
    row("both, neither price fits", [](CustomerWish &c, ListingOffer &) {
        c.wantsBuy = true; c.rent2 = 1800; }, false);
    row("both wishes but area fails", [](CustomerWish &c, ListingOffer &l) {
        c.wantsBuy = true; l.area = 150; }, false);
}

void TestMatching::rule()
{
    QFETCH(Tweak, tweak);
    QFETCH(bool, fits);
    CustomerWish c = baseCustomer();
    ListingOffer l = baseListing();
    tweak(c, l);
    QCOMPARE(CustomerFitsListing(c, l), fits);
}

static QStringList matchedNumbers()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, 0).toString();
    return out;
}

static void openListing(const QString &no)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), no);
    q->open();
    QVERIFY(!q->isEmpty());
}

void TestMatching::refillKeepsValidCustomersInNumberOrder()
{
    Database dbf;
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    insertRow(s("客户信息"), customer(s("KH202503010003")));
    insertRow(s("客户信息"), customer(s("KH202503010001")));
    insertRow(s("客户信息"), customer(s("KH202503010002"), {{s("当前状态"), s("已签约")}}));
    insertRow(s("客户信息"), customer(s("KH202503010004"), {{s("当前状态"), s("已失效")}}));
    insertRow(s("客户信息"), customer(s("KH202503010005"), {{s("求租价格2"), 1999.0}}));
    openListing(s("FC202503070001"));

    EmptyCustomerMatches();
    FillCustomerMatches();

    QCOMPARE(matchedNumbers(), (QStringList{s("KH202503010001"), s("KH202503010003")}));
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    QCOMPARE(ds->recNo(), 1);
    // Copied by position from the customer's columns of the same name.
    QCOMPARE(ds->fieldCount(), 14);
    QCOMPARE(ds->fieldByName(s("客户姓名")).asString(), s("客户01"));
    QCOMPARE(ds->fieldByName(s("登记日期")).asDate(), QDate(2025, 3, 1));
    QCOMPARE(ds->fieldByName(s("需求面积")).asString(), s("80-120"));
    QCOMPARE(ds->fieldByName(s("房间数量")).asString(), s("2-3"));
    QCOMPARE(ds->fieldByName(s("建成年份")).asString(), s("1990-2020"));
    QCOMPARE(scalar(s("select count(*) from [临时房源匹配]")).toInt(), 2);
}

void TestMatching::refillReplacesTheLastResult()
{
    Database dbf;
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    insertRow(s("房源信息"), listing(s("FC202503070002"), {{s("房间数量"), 4}}));
    insertRow(s("客户信息"), customer(s("KH202503010001")));
    openListing(s("FC202503070001"));
    EmptyCustomerMatches();
    FillCustomerMatches();
    QCOMPARE(matchedNumbers().size(), 1);

    openListing(s("FC202503070002"));
    EmptyCustomerMatches();
    FillCustomerMatches();
    QVERIFY(matchedNumbers().isEmpty());
    QVERIFY(tolvanerDMForm->ADODS_tmpfypp->active());
    QCOMPARE(scalar(s("select count(*) from [临时房源匹配]")).toInt(), 0);
}

void TestMatching::nullColumnsNeverThrow()
{
    Database dbf;
    // Null numbers read as 0, null texts as empty, null flags as false.
    insertRow(s("房源信息"), listing(s("FC202503070001"),
                                 {{s("房间数量"), db::Value()}, {s("建筑面积"), db::Value()},
                                  {s("建成年份"), db::Value()}, {s("出租价格"), db::Value()},
                                  {s("物业名称"), db::Value()}, {s("出售"), db::Value()}}));
    const Row zeroLower{{s("房间数量1"), 0}, {s("建筑面积1"), 0.0}, {s("建成年份1"), 0},
                        {s("求租价格1"), 0.0}};
    Row first = zeroLower;
    first.insert(s("房间数量1"), db::Value());
    first.insert(s("求租价格1"), db::Value());
    insertRow(s("客户信息"), customer(s("KH202503010001"), first));
    Row nullChoice = zeroLower;
    nullChoice.insert(s("物业用途"), db::Value());
    insertRow(s("客户信息"), customer(s("KH202503010002"), nullChoice));
    Row wantsName = zeroLower;
    wantsName.insert(s("物业名称"), s("花园"));
    insertRow(s("客户信息"), customer(s("KH202503010003"), wantsName));
    Row nullWish = zeroLower;
    nullWish.insert(s("求租"), db::Value());
    insertRow(s("客户信息"), customer(s("KH202503010004"), nullWish));
    Row nullUpper = zeroLower;
    nullUpper.insert(s("建筑面积2"), db::Value());
    insertRow(s("客户信息"), customer(s("KH202503010005"), nullUpper));
    openListing(s("FC202503070001"));
    EmptyCustomerMatches();
    FillCustomerMatches();
    // A null choice is no 不限, a null listing name contains no wanted name,
    // a null wish is no wish; a null upper bound 0 still holds an area of 0.
    QCOMPARE(matchedNumbers(), (QStringList{s("KH202503010001"), s("KH202503010005")}));
}

void TestMatching::failedRefillKeepsTheTable()
{
    Database dbf;
    insertRow(s("房源信息"), listing(s("FC202503070001")));
    insertRow(s("客户信息"), customer(s("KH202503010001")));
    openListing(s("FC202503070001"));
    EmptyCustomerMatches();
    FillCustomerMatches();
    QCOMPARE(matchedNumbers(), QStringList{s("KH202503010001")});

    // A later customer holds a bound that is no number: the run fails after
    // it appended a first match, and the table keeps the last result.
    insertRow(s("客户信息"), customer(s("KH202503010000")));
    insertRow(s("客户信息"), customer(s("KH202503010002"), {{s("建筑面积1"), s("abc")}}));
    bool failed = false;
    try {
        RunMatchRefill([] {
            EmptyCustomerMatches();
            FillCustomerMatches();
        });
    } catch (const db::Error &) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(matchedNumbers(), QStringList{s("KH202503010001")});
    QCOMPARE(scalar(s("select count(*) from [临时房源匹配]")).toInt(), 1);
    QCOMPARE(tolvanerDMForm->mainADOC->transactionDepth(), 0);
}

QTEST_GUILESS_MAIN(TestMatching)
#include "tst_matching.moc"
