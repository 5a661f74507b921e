/*
 * Holds a fixed table of statistics and runs them against the data module. Each entry ties a tree
 * leaf to a query, its grid columns and the two columns a chart reads. A caller finds the entry by
 * leaf text, opens it for a period with OpenStatistic and then takes the bars with BarsOf, which
 * gives none while the query is closed.
 */
#include "statistics.h"
#include "db/dataset.h"

namespace deals {

namespace {

using DM = TtolvanerDMForm;

QString u(const char *s) { return QString::fromUtf8(s); }

// A two-column count: the grouped value and 数量.
Statistic count(const char *group, const char *leaf, db::Dataset *DM::*query, const char *title)
{
    // The title serves as result column, grid heading and chart label column at once, so it has to
    // match the query's column name, not the leaf: 日增房源 is grouped under 登记日期.
    return {u(group), u(leaf), query, {u(title), u("数量")}, {260, 260}, u(title), u("数量")};
}

// Per employee and kind: 员工编号, the kind, the count.
Statistic perEmployee(const char *leaf, db::Dataset *DM::*query, const char *kind, const char *value)
{
    // Only 员工编号 labels the chart; the kind shows in the grid alone. An employee with two kinds
    // therefore gives two bars with the same label.
    return {u("按员工统计"), u(leaf), query, {u("员工编号"), u(kind), u(value)}, {172, 172, 172},
            u("员工编号"), u(value)};
}

Statistic income(const char *leaf, db::Dataset *DM::*query, const char *title)
{
    return {u("按营业额统计"), u(leaf), query, {u(title), u("金额(元)")}, {260, 260}, u(title), u("金额(元)")};
}

QList<Statistic> build()
{
    const char *listings = "按房源统计";
    const char *customers = "按客源统计";
    const char *time = "按时间统计";
    return {
        count(listings, "房屋来源", &DM::ADOQ_fwlytj, "房屋来源"),
        count(listings, "房源状态", &DM::ADOQ_fyzttj, "房源状态"),
        count(listings, "物业用途", &DM::ADOQ_wyyttj, "物业用途"),
        count(listings, "物业类别", &DM::ADOQ_wylbtj, "物业类别"),
        count(listings, "所处区域", &DM::ADOQ_scqytj, "所处区域"),
        count(listings, "出租出售", &DM::ADOQ_czcstj, "出租出售"),
        count(customers, "客户来源", &DM::ADOQ_khlytj, "客户来源"),
        count(customers, "客户状态", &DM::ADOQ_khzttj, "客户状态"),
        count(customers, "需求用途", &DM::ADOQ_xqyttj, "需求用途"),
        count(customers, "需求类别", &DM::ADOQ_xqlbtj, "需求类别"),
        count(customers, "需求区域", &DM::ADOQ_xqqytj, "需求区域"),
        count(customers, "求租求购", &DM::ADOQ_qzqgtj, "求租求购"),
        perEmployee("房源数量", &DM::ADOQ_fysltj, "租售状态", "数量"),
        perEmployee("客源数量", &DM::ADOQ_kysltj, "租购状态", "数量"),
        perEmployee("成交数量", &DM::ADOQ_cjsltj, "租售状态", "成交数量"),
        count(time, "日增房源", &DM::ADOQ_rzfytj, "登记日期"),
        count(time, "月增房源", &DM::ADOQ_yzfytj, "登记月份"),
        count(time, "日增客源", &DM::ADOQ_rzkytj, "登记日期"),
        count(time, "月增客源", &DM::ADOQ_yzkytj, "登记月份"),
        income("日营业额", &DM::ADOQ_ryyetj, "日期"),
        income("月营业额", &DM::ADOQ_yyyetj, "月份"),
    };
}

} // namespace

const QList<Statistic> &Statistics()
{
    // Built on the first call and never changed afterwards, so the pointers FindStatistic returns
    // stay valid.
    static const QList<Statistic> all = build();
    return all;
}

QStringList StatisticGroups()
{
    // Groups keep the order of their first entry; the 21 entries reduce to five names.
    QStringList out;
    for (const Statistic &s : Statistics())
        if (!out.contains(s.group))
            out << s.group;
    return out;
}

const Statistic *FindStatistic(const QString &leaf)
{
    for (const Statistic &s : Statistics())
        if (s.leaf == leaf)
            return &s;
    return nullptr;
}

void OpenStatistic(const Statistic &s, const QDate &from, const QDate &to)
{
    db::Dataset *ds = s.dataset();
    ds->close();
    // Both bounds are set between close and open, so the query runs with the new period. Every
    // query in the table must accept time1 and time2.
    ds->setParam(QStringLiteral("time1"), from);
    ds->setParam(QStringLiteral("time2"), to);
    ds->open();
}

void CloseStatistics()
{
    for (const Statistic &s : Statistics())
        s.dataset()->close();
}

StatisticBars BarsOf(const Statistic &s)
{
    const db::Dataset *ds = s.dataset();
    StatisticBars bars;
    if (!ds->active())
        return bars;
    const int label = ds->fieldIndex(s.labelColumn);
    const int value = ds->fieldIndex(s.valueColumn);
    const int rows = ds->recordCount();
    bars.labels.reserve(rows);
    bars.values.reserve(rows);
    // Rows are read by number, and the three lists grow together, so index r means the same row in
    // each.
    for (int r = 0; r < rows; ++r) {
        bars.labels << ds->value(r, label).displayText();
        const db::Value v = ds->value(r, value);
        bars.values << v.toDouble();
        bars.valueTexts << v.displayText();
    }
    return bars;
}

} // namespace deals
