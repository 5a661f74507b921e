/*
 * Finds the listings that suit a customer by filtering the candidates already in ADODS_khpp
 * instead of querying again. OpenCustomerRow puts the customer into ADOQ_khbhxx,
 * CustomerDemandFromRow copies the wishes out of that row, and ListingFitFilterText turns them
 * into one text of clauses joined with "and". MatchListingsToCustomer does the last two steps and
 * sets the filter, so the customer must be open first. Both datasets are shared members of the
 * data module.
 */
#include "customermatching.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include <QLocale>

namespace customers {

namespace {

const QString kAny = QStringLiteral("不限");

// A bound in its shortest exact decimal form, without an exponent.
QString bound(double v)
{
    // 80 gives '80' and 2.5 gives '2.5'; the 'f' format keeps a large price from turning into
    // something like 1e+06, and the decimal sign is a point in every locale.
    return QLatin1Char('\'') + QString::number(v, 'f', QLocale::FloatingPointShortest) + QLatin1Char('\'');
}

QString quoted(const QString &text)
{
    // Doubling the apostrophe keeps it inside the literal: a'b becomes 'a''b'. The copy is needed
    // because replace changes the string in place.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The one helper that may start the text; contains and choice put " and " in front
// unconditionally, so a range has to come first.
void range(QString &f, const char *column, double low, double high)
{
    const QString c = QLatin1Char('[') + QString::fromUtf8(column) + QLatin1Char(']');
    if (!f.isEmpty())
        f += QStringLiteral(" and ");
    f += c + QStringLiteral(">=") + bound(low) + QStringLiteral(" and ") + c + QStringLiteral("<=") + bound(high);
}

void contains(QString &f, const char *column, const QString &text)
{
    if (text.isEmpty())
        return;
    f += QStringLiteral(" and [") + QString::fromUtf8(column) + QStringLiteral("] like ")
         + quoted(QLatin1Char('*') + text + QLatin1Char('*'));
}

void choice(QString &f, const char *column, const QString &value)
{
    // Only 不限 drops the clause; an empty value is still compared, as ''.
    if (value == kAny)
        return;
    f += QStringLiteral(" and [") + QString::fromUtf8(column) + QStringLiteral("]=") + quoted(value);
}

} // namespace

CustomerDemand CustomerDemandFromRow(const db::Dataset &ds)
{
    const auto v = [&ds](const char *column) { return ds.fieldByName(QString::fromUtf8(column)).value(); };
    const auto n = [&](const char *column) { return v(column).toDouble(); };
    const auto t = [&](const char *column) { return v(column).toString(); };
    CustomerDemand c;
    c.rooms1 = n("房间数量1");
    c.rooms2 = n("房间数量2");
    c.area1 = n("建筑面积1");
    c.area2 = n("建筑面积2");
    c.year1 = n("建成年份1");
    c.year2 = n("建成年份2");
    c.wantsRent = v("求租").toBool();
    c.wantsBuy = v("求购").toBool();
    c.rent1 = n("求租价格1");
    c.rent2 = n("求租价格2");
    c.price1 = n("求购价格1");
    c.price2 = n("求购价格2");
    c.estate = t("物业名称");
    c.address = t("具体地址");
    c.use = t("物业用途");
    c.category = t("物业类别");
    c.decoration = t("装修程度");
    c.district = t("所处区域");
    c.houseType = t("房屋类型");
    return c;
}

QString ListingFitFilterText(const CustomerDemand &c)
{
    QString f;
    // Rooms 2 to 3 give [房间数量]>='2' and [房间数量]<='3'. The three ranges are added without a
    // condition, so a bound read as 0 from a null field still takes part.
    range(f, "房间数量", c.rooms1, c.rooms2);
    range(f, "建筑面积", c.area1, c.area2);
    range(f, "建成年份", c.year1, c.year2);
    // The rent and sale clauses add up: a customer who wants both gets only listings offered both
    // ways, and one who wants neither is not compared on price.
    if (c.wantsRent) {
        f += QStringLiteral(" and [出租]<>0");
        range(f, "出租价格", c.rent1, c.rent2);
    }
    if (c.wantsBuy) {
        f += QStringLiteral(" and [出售]<>0");
        range(f, "出售价格(万元)", c.price1, c.price2);
    }
    contains(f, "物业名称", c.estate);
    choice(f, "物业用途", c.use);
    choice(f, "物业类别", c.category);
    choice(f, "装修程度", c.decoration);
    contains(f, "具体地址", c.address);
    choice(f, "所处区域", c.district);
    choice(f, "房型", c.houseType);
    return f;
}

bool OpenCustomerRow(const QString &number)
{
    db::Dataset *q = tolvanerDMForm->ADOQ_khbhxx;
    // Closed first so that open runs the query with the new number. When no row is found the query
    // stays open but empty.
    q->close();
    q->setParam(QStringLiteral("khbh"), number);
    q->open();
    if (q->isEmpty())
        return false;
    q->first();
    return true;
}

QString NoListingFilterText()
{
    // The key that no row holds (NoRowKey).
    return QStringLiteral("[物业名称]='XXXYYYZZZ'");
}

void EmptyMatchedListings()
{
    // A new text on a filtered dataset is applied in one pass.
    db::Dataset *ds = tolvanerDMForm->ADODS_khpp;
    ds->setFilter(NoListingFilterText());
    ds->setFiltered(true);
}

void MatchListingsToCustomer()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    // Reads the current row, so call this only after OpenCustomerRow or FillCustomerDetailPanes
    // has returned true.
    const QString f = ListingFitFilterText(CustomerDemandFromRow(*dm->ADOQ_khbhxx));
    db::Dataset *ds = dm->ADODS_khpp;
    ds->setFilter(f);
    ds->setFiltered(true);
}

} // namespace customers
