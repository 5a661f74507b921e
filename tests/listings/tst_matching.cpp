// Customer matching: the rule as one table of cases and the refill of
// [临时房源匹配], both through the refill itself: rows written to the
// database, the listing opened, the scratch table filled and read back.
#include "listings/matching.h"
#include "listingsfixture.h"
#include "db/dataset.h"
#include <QtTest>
#include <functional>
#include <memory>

using namespace listings;
using namespace listingstest;

namespace {

// Changes made to the base customer and the base listing of a case.
using Tweak = std::function<void(Row &customer, Row &listing)>;

QString s(const char *u) { return QString::fromUtf8(u); }

// Fits as it stands: a tenant of 2-3 rooms, 90-100 m², built 2000-2005,
// 1500-2000 元/月 (and 60-70 万元 should the wish to buy be ticked), any
// choice and text; a listing of 3 rooms, 100 m², 2005, for rent at 2000
// 元/月 and for sale at 80 万元.
Row baseCustomer()
{
    return customer(s("KH202503010001"),
                    {{s("房间数量1"), 2}, {s("房间数量2"), 3}, {s("建筑面积1"), 90.0}, {s("建筑面积2"), 100.0},
                     {s("建成年份1"), 2000}, {s("建成年份2"), 2005}, {s("求租"), true}, {s("求购"), false},
                     {s("求租价格1"), 1500.0}, {s("求租价格2"), 2000.0}, {s("求购价格1"), 60.0},
                     {s("求购价格2"), 70.0}});
}

Row baseListing()
{
    return listing(s("FC202503070001"),
                   {{s("出租"), true}, {s("出租价格"), 2000.0}, {s("出售"), true}, {s("出售价格(万元)"), 80.0}});
}

} // namespace

Q_DECLARE_METATYPE(Tweak)

class TestMatching : public QObject {
    Q_OBJECT
    std::unique_ptr<Database> m_db;

private slots:
    void init() { m_db = std::make_unique<Database>(); }
    void cleanup() { m_db.reset(); }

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
    // One column of the customer (c) or of the listing (l).
    auto c = [](const char *column, const db::Value &v) {
        return Tweak([=](Row &cu, Row &) { cu.insert(s(column), v); });
    };
    auto l = [](const char *column, const db::Value &v) {
        return Tweak([=](Row &, Row &li) { li.insert(s(column), v); });
    };
    auto both = [](std::initializer_list<Tweak> ts) {
        std::vector<Tweak> all(ts);
        return Tweak([all](Row &cu, Row &li) {
            for (const Tweak &t : all)
                t(cu, li);
        });
    };

    row("base", [](Row &, Row &) {}, true);
    // Rooms, area, year built: inclusive bounds, numbers as numbers.
    row("rooms at lower bound", l("房间数量", 2), true);
    row("rooms above", l("房间数量", 4), false);
    row("rooms below", l("房间数量", 1), false);
    row("rooms lower bound above", both({c("房间数量1", 4), c("房间数量2", 5)}), false);
    row("rooms 12 within 2-12", both({c("房间数量2", 12), l("房间数量", 12)}), true);
    row("rooms bound stored as text", both({c("房间数量2", s("12")), l("房间数量", 9)}), true);
    // A bound the engine keeps as a text (a full-width blank is no blank
    // to it) still reaches the rule, which reads it as a number.
    row("rooms bound kept as text, fits", c("房间数量1", s("\u30003")), true);
    row("rooms bound kept as text, misses", c("房间数量1", s("\u30004")), false);
    row("area at upper bound", l("建筑面积", 100.0), true);
    row("area at lower bound", l("建筑面积", 90.0), true);
    row("area just above", l("建筑面积", 100.01), false);
    row("area just below", l("建筑面积", 89.99), false);
    row("area bound with a fraction", both({c("建筑面积1", 99.5), l("建筑面积", 99.2)}), false);
    row("year at lower bound", l("建成年份", 2000), true);
    row("year above", l("建成年份", 2006), false);
    row("year below", l("建成年份", 1999), false);
    // Choices: 不限 passes, a name must equal exactly.
    row("use equal", c("物业用途", s("住宅")), true);
    row("use differs", c("物业用途", s("写字楼")), false);
    row("use with a blank", c("物业用途", s("住宅 ")), false);
    row("category differs", c("物业类别", s("房改房")), false);
    row("decoration equal", c("装修程度", s("精装修")), true);
    row("decoration differs", c("装修程度", s("毛坯")), false);
    row("district differs", c("所处区域", s("西城区")), false);
    row("house type equals 房型", c("房屋类型", s("多层")), true);
    row("house type differs", c("房屋类型", s("高层")), false);
    row("empty choice is no 不限", c("物业用途", s("")), false);
    row("null choice reads as the empty one", both({c("物业用途", db::Value()), l("物业用途", s(""))}), true);
    // Wanted texts: contained anywhere in the listing's text; empty passes.
    row("estate contained", c("物业名称", s("花园")), true);
    row("estate at the start", c("物业名称", s("阳光")), true);
    row("estate equal", c("物业名称", s("阳光花园")), true);
    row("estate longer than listing's", both({c("物业名称", s("阳光花园")), l("物业名称", s("花园"))}), false);
    row("estate case kept", both({c("物业名称", s("abc")), l("物业名称", s("xABCx"))}), false);
    row("address contained", c("具体地址", s("88号")), true);
    row("address not contained", c("具体地址", s("解放路")), false);
    // Wishes.
    row("neither wish", c("求租", false), false);
    row("rent only, rent at upper bound", [](Row &, Row &) {}, true);
    row("rent only, rent above", l("出租价格", 2000.5), false);
    row("rent only, not offered for rent", l("出租", false), false);
    row("rent below a fractional lower bound", both({c("求租价格1", 1999.5), l("出租价格", 1999.2)}), false);
    const Tweak buyer = both({c("求租", false), c("求购", true), c("求购价格1", 70.0), c("求购价格2", 80.0)});
    row("buy only, price in range", buyer, true);
    row("buy only, not offered for sale", both({buyer, l("出售", false)}), false);
    row("buy only, price out of range", both({c("求租", false), c("求购", true)}), false);
    row("both, rent fits, listing for sale only", both({c("求购", true), l("出租", false)}), true);
    row("both, price fits, listing for rent only",
        both({c("求购", true), c("求租价格2", 1800.0), c("求购价格1", 80.0), c("求购价格2", 90.0),
              l("出售", false)}),
        true);
    row("both, neither price fits", both({c("求购", true), c("求租价格2", 1800.0)}), false);
    row("both wishes but area fails", both({c("求购", true), l("建筑面积", 150.0)}), false);
    // Only valid customers are candidates.
    row("signed customer", c("当前状态", s("已签约")), false);
    row("invalid customer", c("当前状态", s("已失效")), false);
}

void TestMatching::rule()
{
    QFETCH(Tweak, tweak);
    QFETCH(bool, fits);
    Row cu = baseCustomer();
    Row li = baseListing();
    tweak(cu, li);
    insertRow(s("客户信息"), cu);
    insertRow(s("房源信息"), li);
    db::Dataset *q = tolvanerDMForm->ADOQ_fybhxx;
    q->close();
    q->setParam(QStringLiteral("fybh"), li.value(s("房源编号")));
    q->open();
    EmptyCustomerMatches();
    FillCustomerMatches();
    QCOMPARE(scalar(s("select count(*) from [临时房源匹配] where [客户编号]='KH202503010001'")).toInt(),
             fits ? 1 : 0);
    QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), fits ? 1 : 0);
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
