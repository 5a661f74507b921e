#include "matching.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include <array>
#include <string>
#include <string_view>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <functional>

namespace listings {

namespace {

constexpr std::string_view kAny8 = "不限";

// Only the wildcard passes every offer. An empty wish is compared like any other text and so fits
// only an empty offer.
bool choiceFails(std::string_view wish, std::string_view offer) { return wish != kAny8 && wish != offer; }
// On UTF-8 a byte substring is a character substring.
bool textFails(std::string_view wish, std::string_view offer)
{
    // A wish of "花园" fits the estate "阳光花园"; an empty wish fits everything.
    return !wish.empty() && offer.find(wish) == std::string_view::npos;
}

// The listing with its texts in stored (UTF-8) form, for the scan.
struct Offer8 {
    // The texts are converted once here, so testing a customer compares bytes without converting
    // the listing again for each row.
    explicit Offer8(const ListingOffer &l)
        : o(l), use8(l.use.toStdString()), category8(l.category.toStdString()),
          decoration8(l.decoration.toStdString()), district8(l.district.toStdString()),
          houseType8(l.houseType.toStdString()), estate8(l.estate.toStdString()),
          address8(l.address.toStdString())
    {
    }
    // A reference, not a copy: the ListingOffer must live as long as this object.
    const ListingOffer &o;
    std::string use8, category8, decoration8, district8, houseType8, estate8, address8;
    double rooms() const { return o.rooms; }
    double area() const { return o.area; }
    double yearBuilt() const { return o.yearBuilt; }
    std::string_view use() const { return use8; }
    std::string_view category() const { return category8; }
    std::string_view decoration() const { return decoration8; }
    std::string_view district() const { return district8; }
    std::string_view houseType() const { return houseType8; }
    std::string_view estate() const { return estate8; }
    std::string_view address() const { return address8; }
    bool forRent() const { return o.forRent; }
    double rent() const { return o.rent; }
    bool forSale() const { return o.forSale; }
    double price() const { return o.price; }
};

// These three settle null before converting, so a missing listing field takes part in the tests as
// 0, empty or false.
double num(const db::Value &v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString txt(const db::Value &v) { return v.isNull() ? QString() : v.toString(); }
bool flag(const db::Value &v) { return v.isNull() ? false : v.toBool(); }

// The enumerators index kCustomerColumns, so both lists must keep the same order. The last one is
// the number of columns, not a column.
enum CustomerColumn {
    cRooms1, cRooms2, cArea1, cArea2, cYear1, cYear2,
    cUse, cCategory, cDecoration, cDistrict, cHouseType, cEstate, cAddress,
    cWantsRent, cWantsBuy, cRent1, cRent2, cPrice1, cPrice2, cCustomerColumns
};
const char *const kCustomerColumns[cCustomerColumns] = {
    "房间数量1", "房间数量2", "建筑面积1", "建筑面积2", "建成年份1", "建成年份2",
    "物业用途", "物业类别", "装修程度", "所处区域", "房屋类型", "物业名称", "具体地址",
    "求租", "求购", "求租价格1", "求租价格2", "求购价格1", "求购价格2"};

// The customer columns copied into [临时房源匹配], fields 0 to 13.
const char *const kCopiedColumns[14] = {
    "客户编号", "客户姓名", "登记日期", "当前状态", "置业顾问", "物业名称", "需求面积",
    "所处区域", "物业用途", "物业类别", "房间数量", "装修程度", "建成年份", "具体地址"};

using ColumnIndex = std::array<int, cCustomerColumns>;

// A customer row of a statement stepping over the candidates, read as
// the fields would read it (null: 0, empty, false).
struct StatementRow {
    sqlite3_stmt *st;
    // Maps a CustomerColumn to its position in the statement's result.
    const ColumnIndex &idx;
    double n(int c) const
    {
        const int col = idx[c];
        // SQLite types each value and not the column, so the stored type is looked at for every
        // row. A number kept as text is parsed instead of being taken as 0.
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL: return 0.0;
        case SQLITE_INTEGER: return double(sqlite3_column_int64(st, col));
        case SQLITE_FLOAT: return sqlite3_column_double(st, col);
        default: return db::textToFloat(QString::fromUtf8(t8(col)));
        }
    }
    QByteArray t8(int col) const
    {
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                          sqlite3_column_bytes(st, col));
    }
    // The view points into memory owned by SQLite and is valid only until the statement steps, is
    // reset or is finalized. Copy the text if it must last longer than the current row.
    std::string_view t(int c) const
    {
        const int col = idx[c];
        // The text is fetched before its length, so that the byte count belongs to the UTF-8 form.
        // Null comes back as a null pointer and becomes an empty view.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(st, col))) : std::string_view();
    }
    bool b(int c) const
    {
        const int col = idx[c];
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL: return false;
        case SQLITE_INTEGER: return sqlite3_column_int64(st, col) != 0;
        case SQLITE_FLOAT: return sqlite3_column_double(st, col) != 0;
        default: return db::Value(QString::fromUtf8(t8(col))).toBool();
        }
    }
    double rooms1() const { return n(cRooms1); }
    double rooms2() const { return n(cRooms2); }
    double area1() const { return n(cArea1); }
    double area2() const { return n(cArea2); }
    double year1() const { return n(cYear1); }
    double year2() const { return n(cYear2); }
    std::string_view use() const { return t(cUse); }
    std::string_view category() const { return t(cCategory); }
    std::string_view decoration() const { return t(cDecoration); }
    std::string_view district() const { return t(cDistrict); }
    std::string_view houseType() const { return t(cHouseType); }
    std::string_view estate() const { return t(cEstate); }
    std::string_view address() const { return t(cAddress); }
    bool wantsRent() const { return b(cWantsRent); }
    bool wantsBuy() const { return b(cWantsBuy); }
    double rent1() const { return n(cRent1); }
    double rent2() const { return n(cRent2); }
    double price1() const { return n(cPrice1); }
    double price2() const { return n(cPrice2); }
};

// The rule, for one candidate row and the listing: the first failing test
// rejects. Bounds are inclusive; numbers compare as numbers, texts as
// stored.
bool fits(const StatementRow &c, const Offer8 &l)
{
    const double rooms = l.rooms(), area = l.area(), year = l.yearBuilt();
    // A null bound reads as 0, so a customer without an upper bound is rejected for any listing
    // above 0. With bounds 2 and 3, listings of 2 and of 3 rooms both pass.
    if (c.rooms1() > rooms || c.rooms2() < rooms)
        return false;
    if (c.area1() > area || c.area2() < area)
        return false;
    if (c.year1() > year || c.year2() < year)
        return false;
    if (choiceFails(c.use(), l.use()) || choiceFails(c.category(), l.category())
        || choiceFails(c.decoration(), l.decoration()) || choiceFails(c.district(), l.district())
        || choiceFails(c.houseType(), l.houseType()))
        return false;
    if (textFails(c.estate(), l.estate()) || textFails(c.address(), l.address()))
        return false;
    const bool rent = c.wantsRent();
    const bool buy = c.wantsBuy();
    // A customer who wants neither to rent nor to buy matches nothing, however well the rest fits.
    if (!rent && !buy)
        return false;
    // Both price tests are lambdas, so the customer's price columns are read only for rows that
    // got this far and only for the wish that needs them.
    const auto rentFits = [&] { return c.rent1() <= l.rent() && l.rent() <= c.rent2(); };
    const auto priceFits = [&] { return c.price1() <= l.price() && l.price() <= c.price2(); };
    if (rent && buy)
        return rentFits() || priceFits();
    if (rent)
        return l.forRent() && rentFits();
    return l.forSale() && priceFits();
}


db::Value col(const db::Dataset &ds, const char *name)
{
    return ds.fieldByName(QString::fromUtf8(name)).value();
}

} // namespace

ListingOffer ListingOfferFromRow(const db::Dataset &ds)
{
    ListingOffer l;
    l.rooms = num(col(ds, "房间数量"));
    l.area = num(col(ds, "建筑面积"));
    l.yearBuilt = num(col(ds, "建成年份"));
    l.use = txt(col(ds, "物业用途"));
    l.category = txt(col(ds, "物业类别"));
    l.decoration = txt(col(ds, "装修程度"));
    l.district = txt(col(ds, "所处区域"));
    l.houseType = txt(col(ds, "房型"));
    l.estate = txt(col(ds, "物业名称"));
    l.address = txt(col(ds, "具体地址"));
    l.forRent = flag(col(ds, "出租"));
    l.rent = num(col(ds, "出租价格"));
    l.forSale = flag(col(ds, "出售"));
    l.price = num(col(ds, "出售价格(万元)"));
    return l;
}

void RunMatchRefill(const std::function<void()> &body)
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    try {
        // Declared inside the try block so that it is destroyed, and an uncommitted change rolled
        // back, before the handler runs. The reopening below therefore sees the restored table.
        db::Transaction tx(dm->mainADOC);
        body();
        tx.commit();
    } catch (...) {
        // Rolled back: show the table as it stands again (the grids over
        // it lay themselves out).
        dm->ADODS_listyxkh->close();
        // A reopening is attempted only on a live connection, since the failure may have been the
        // loss of it.
        if (dm->mainADOC->isOpen()) {
            try {
                dm->ADODS_tmpfypp->close();
                dm->ADODS_tmpfypp->open();
            } catch (...) {
                // The first error is the one reported.
            }
        }
        // Passed on so that an enclosing RunMatchRefill fails as well and rolls back its own part.
        throw;
    }
}

void DeleteCustomerMatches()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->ADODS_tmpfypp->close();
    db::Dataset *q = dm->ADOQ_change;
    q->close();
    q->setCommandText(QStringLiteral("delete from [临时房源匹配]"));
    q->execSql();
}

void EmptyCustomerMatches()
{
    RunMatchRefill([] {
        DeleteCustomerMatches();
        tolvanerDMForm->ADODS_tmpfypp->open();
    });
}

void FillCustomerMatches()
{
    RunMatchRefill([] {
        TtolvanerDMForm *dm = tolvanerDMForm;
        const ListingOffer listing = ListingOfferFromRow(*dm->ADOQ_fybhxx);
        const Offer8 offer(listing);
        db::Connection *conn = dm->mainADOC;
        db::Dataset *out = dm->ADODS_tmpfypp;

        // A fresh read of the valid customers (ADODS_listyxkh's query), of
        // the columns the rule reads only, tested row by row straight off
        // the statement; each match is copied at once by its rowid.
        static const QRegularExpression allColumns(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s"),
                                                   QRegularExpression::CaseInsensitiveOption);
        QString candidates = dm->ADODS_listyxkh->commandText();
        if (!allColumns.match(candidates).hasMatch())
            throw db::Error(QStringLiteral("%1: 不是整表查询。").arg(dm->ADODS_listyxkh->objectName()));
        QStringList ruleColumns;
        for (const char *c : kCustomerColumns)
            ruleColumns << QLatin1Char('[') + QString::fromUtf8(c) + QLatin1Char(']');
        candidates.replace(allColumns, QStringLiteral("select rowid,%1 from ").arg(ruleColumns.join(QLatin1Char(','))));
        // The engine passes over the customers whose stored number bounds
        // plainly miss the listing, before their columns are read out; any
        // bound that is not a stored number goes on to fits(), which
        // decides every row. The type tests are plain comparisons (every
        // number sorts before every text, every text before every blob):
        // a call of typeof() per row costs more than the scan.
        QStringList misses;
        const char *const bounds[3][2] = {{"房间数量1", "房间数量2"}, {"建筑面积1", "建筑面积2"}, {"建成年份1", "建成年份2"}};
        for (int b = 0; b < 3; ++b) {
            for (int side = 0; side < 2; ++side) {
                const QString c = QLatin1Char('[') + QString::fromUtf8(bounds[b][side]) + QLatin1Char(']');
                // Fits the bound, or null, or a text or blob (>= '').
                misses << QStringLiteral("(%1%2?%3 or %1 is null or %1>='')")
                              .arg(c, side == 0 ? QStringLiteral("<=") : QStringLiteral(">="))
                              .arg(b + 1);
            }
        }
        // A stored text choice is 不限 or the listing's; any other value
        // goes on to fits().
        const char *const choices[5] = {"物业用途", "物业类别", "装修程度", "所处区域", "房屋类型"};
        for (int k = 0; k < 5; ++k) {
            const QString c = QLatin1Char('[') + QString::fromUtf8(choices[k]) + QLatin1Char(']');
            // The listing's or 不限, or not a text: null, a number (< ''),
            // a blob (>= x'').
            misses << QStringLiteral("(%1='不限' or %1=?%2 or %1 is null or %1<'' or %1>=x'')").arg(c).arg(k + 4);
        }
        candidates = QStringLiteral("select * from (%1) where %2").arg(candidates, misses.join(QStringLiteral(" and ")));
        db::Statement cands(conn, candidates);
        sqlite3_bind_double(cands.handle(), 1, offer.rooms());
        sqlite3_bind_double(cands.handle(), 2, offer.area());
        sqlite3_bind_double(cands.handle(), 3, offer.yearBuilt());
        const std::string_view offered[5] = {offer.use(), offer.category(), offer.decoration(), offer.district(),
                                             offer.houseType()};
        for (int k = 0; k < 5; ++k)
            sqlite3_bind_text(cands.handle(), k + 4, offered[k].data(), int(offered[k].size()), SQLITE_STATIC);
        ColumnIndex idx{};
        for (int i = 0; i < cCustomerColumns; ++i)
            idx[i] = i + 1;

        // Fields 0 to 13 of the scratch table, by position.
        const QStringList target = conn->tableColumns(QStringLiteral("临时房源匹配"));
        const int outColumns = std::min<int>(int(target.size()), 14);
        QStringList names, copied;
        for (int i = 0; i < outColumns; ++i) {
            names << QLatin1Char('[') + target[i] + QLatin1Char(']');
            copied << QLatin1Char('[') + QString::fromUtf8(kCopiedColumns[i]) + QLatin1Char(']');
        }
        db::Statement insert(conn, QStringLiteral("insert into [临时房源匹配] (%1) select %2 from [客户信息] where rowid=?1")
                                   .arg(names.join(QLatin1Char(',')), copied.join(QLatin1Char(','))));

        out->close();
        while (cands.step()) {
            if (!fits(StatementRow{cands.handle(), idx}, offer))
                continue;
            sqlite3_bind_int64(insert.handle(), 1, sqlite3_column_int64(cands.handle(), 0));
            insert.step();
            sqlite3_reset(insert.handle());
        }
        out->open();
        out->first();
    });
}

} // namespace listings
