#pragma once
// Shared by the deal window tests: a small agency of three listings and the
// signings of a few days around 2025-03-07, one of them on a listing that is
// no longer stored.
#include "customers/queryfixture.h"
#include "listings/listingwindows.h"
#include "common/periodlistrules.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"

namespace dealstest {

using listingstest::insertRow;
using listingstest::s;

// Newest listing first: L1 for rent with two follow-ups, L2 for sale and
// signed, L3 for rent and sale and no longer valid.
inline const QString kL1 = QStringLiteral("FC202503070001");
inline const QString kL2 = QStringLiteral("FC202503060001");
inline const QString kL3 = QStringLiteral("FC202502010001");
inline const QString kGone = QStringLiteral("FC202501010009");

// Signings, newest contract number first.
inline const QString kFuture = QStringLiteral("KH202503080001");   // tomorrow
inline const QString kToday2 = QStringLiteral("KH202503070002");   // sale of L2
inline const QString kToday1 = QStringLiteral("KH202503070001");   // rent of L1
inline const QString kGoneDeal = QStringLiteral("KH202503060001"); // rent of a deleted listing
inline const QString kFirstDay = QStringLiteral("KH202502050001"); // sale of L3, 30 days ago
inline const QString kTooOld = QStringLiteral("KH202502040001");   // rent, 31 days ago

inline void insertSigning(const QString &contract, const char *kind, const QString &listing, const char *date,
                          const char *customer = "王小明", const char *agent = "张三")
{
    insertRow(s("签约信息"), {{s("合同编号"), contract}, {s("租售"), s(kind)}, {s("房源编号"), listing},
                             {s("物业名称"), s("阳光花园")}, {s("业主姓名"), s("李四")},
                             {s("客户类型"), s("已登记客户")}, {s("客户编号"), s("KH202503010001")},
                             {s("客户姓名"), s(customer)}, {s("物业用途"), s("住宅")}, {s("面积"), 100.0},
                             {s("置业顾问"), s(agent)}, {s("签约日期"), s(date)},
                             {s("合同到期日"), s("2026-03-07")}, {s("签约月份"), QString::fromLatin1(date).left(7)}});
}

inline void insertAgency()
{
    using listingstest::listing;
    insertRow(s("房源信息"), listing(kL1));
    insertRow(s("房源信息"), listing(kL2, {{s("出租"), false}, {s("出售"), true}, {s("出售价格(万元)"), 150.0},
                                           {s("当前状态"), s("已经成交")}, {s("物业名称"), s("翠湖苑")}}));
    insertRow(s("房源信息"), listing(kL3, {{s("出售"), true}, {s("当前状态"), s("已经失效")},
                                           {s("物业名称"), s("海景湾")}}));
    insertRow(s("房源跟进"), {{s("房源编号"), kL1}, {s("跟进时间"), s("2025-03-01 09:00:00")},
                             {s("跟进人"), s("张三")}, {s("跟进内容"), s("业主同意降价")},
                             {s("出租"), true}, {s("出售"), false}});
    insertRow(s("房源跟进"), {{s("房源编号"), kL1}, {s("跟进时间"), s("2025-03-05 09:00:00")},
                             {s("跟进人"), s("李四")}, {s("跟进内容"), s("带客户看房")},
                             {s("出租"), true}, {s("出售"), false}});
    insertRow(s("房源跟进"), {{s("房源编号"), kGone}, {s("跟进时间"), s("2025-01-05 09:00:00")},
                             {s("跟进人"), s("李四")}, {s("跟进内容"), s("旧房源")},
                             {s("出租"), true}, {s("出售"), false}});
    insertSigning(kFuture, "出租", kL1, "2025-03-08");
    insertSigning(kToday2, "出售", kL2, "2025-03-07", "O'Neil");
    insertSigning(kToday1, "出租", kL1, "2025-03-07", "王小明", "赵六");
    insertSigning(kGoneDeal, "出租", kGone, "2025-03-06");
    insertSigning(kFirstDay, "出售", kL3, "2025-02-05");
    insertSigning(kTooOld, "出租", kL3, "2025-02-04");
}

// The contract numbers the signing list shows, in its order.
inline QStringList contracts()
{
    QStringList out;
    db::Dataset *ds = tolvanerDMForm->ADOQ_qycx;
    if (!ds->active())
        return out;
    const int col = ds->fieldIndex(s("合同编号"));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, col).toString();
    return out;
}

// The follow-up texts of ADOQ_fygj, newest first.
inline QStringList followUps()
{
    QStringList out;
    db::Dataset *ds = tolvanerDMForm->ADOQ_fygj;
    if (!ds->active())
        return out;
    const int col = ds->fieldIndex(s("跟进内容"));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, col).toString();
    return out;
}

// The signing list's keyword and box rules for a window's controls.
inline PeriodListUse signingListUse(QLineEdit *keyword, QAbstractButton *search, QCheckBox *rent, QCheckBox *sale)
{
    PeriodListUse use;
    use.keyword = keyword;
    use.search = search;
    use.first = rent;
    use.second = sale;
    use.list = tolvanerDMForm->ADOQ_qycx;
    use.keywordColumns = QStringList{s("合同编号"), s("置业顾问"), s("房源编号"), s("物业名称"),
                                     s("业主姓名"), s("客户编号"), s("客户姓名")};
    use.firstClause = s("[租售]='出租'");
    use.secondClause = s("[租售]='出售'");
    return use;
}

// A mouse click on a row of a grid.
template <typename Grid>
void clickRow(Grid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace dealstest
