/*
 * Groups commission shares by employee and rewrites the stored summary from the result. SumShares
 * reads the list by row index, finds each employee's position through a hash, adds in exact
 * decimals and converts to double at the end. ReplaceCommissionSummary takes such totals and makes
 * them the table's whole content. The two share no state, so totals can be computed without being
 * stored.
 */
#include "commissionsummary.h"
#include "commissionsplit.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include <QHash>

namespace commissions {

// A closed list gives an empty result, while an open list that lacks one of the four columns
// raises db::Error even when it has no rows.
std::vector<EmployeeTotals> SumShares(const db::Dataset &shares)
{
    std::vector<EmployeeTotals> out;
    if (!shares.active())
        return out;
    const int nameCol = shares.fieldIndex(QStringLiteral("员工编号"));
    const int kindCol = shares.fieldIndex(QStringLiteral("交易类型"));
    const int dealCol = shares.fieldIndex(QStringLiteral("此单佣金"));
    const int shareCol = shares.fieldIndex(QStringLiteral("分成金额"));
    if (nameCol < 0 || kindCol < 0 || dealCol < 0 || shareCol < 0)
        throw db::Error(QStringLiteral("%1: 缺少提成字段").arg(shares.name()));
    const QString sale = QStringLiteral("出售");
    // The sums kept exact (in millionths), so that cents add up as cents.
    struct Sums {
        // Parallel to out: sums[i] belongs to out[i], so both vectors must grow together.
        deals::Decimal saleCommission, saleShare, rentCommission, rentShare;
    };
    std::vector<Sums> sums;
    QHash<QString, size_t> index;
    const int rows = shares.recordCount();
    for (int r = 0; r < rows; ++r) {
        const QString name = shares.value(r, nameCol).toString();
        auto it = index.constFind(name);
        // The hash holds positions, not pointers, because push_back may move the elements.
        // out.size() is read before the push and is therefore the index of the new entry.
        if (it == index.constEnd()) {
            it = index.insert(name, out.size());
            out.push_back(EmployeeTotals{name});
            sums.emplace_back();
        }
        EmployeeTotals &t = out[*it];
        Sums &s = sums[*it];
        // Doubles would drift: 0.1 + 0.2 is not exactly 0.3, whereas 100000 + 200000 millionths is
        // 300000.
        const deals::Decimal deal = deals::Decimal::fromDouble(shares.value(r, dealCol).toDouble());
        const deals::Decimal own = deals::Decimal::fromDouble(shares.value(r, shareCol).toDouble());
        if (shares.value(r, kindCol).toString() == sale) {
            ++t.saleCount;
            s.saleCommission = s.saleCommission + deal;
            s.saleShare = s.saleShare + own;
        } else {
            ++t.rentCount;
            s.rentCommission = s.rentCommission + deal;
            s.rentShare = s.rentShare + own;
        }
        ++t.totalCount;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        EmployeeTotals &t = out[i];
        const Sums &s = sums[i];
        t.saleCommission = s.saleCommission.toDouble();
        t.saleShare = s.saleShare.toDouble();
        t.rentCommission = s.rentCommission.toDouble();
        t.rentShare = s.rentShare.toDouble();
        // Added from the exact sums, not from the doubles above, so no binary rounding enters the
        // totals.
        t.totalCommission = (s.saleCommission + s.rentCommission).toDouble();
        t.totalShare = (s.saleShare + s.rentShare).toDouble();
    }
    return out;
}

void ReplaceCommissionSummary(db::Connection *conn, const std::vector<EmployeeTotals> &totals)
{
    static const QString insert = QStringLiteral(
        "insert into [提成汇总] ([员工编号],[出售数量],[出售佣金],[出售提成],[出租数量],[出租佣金],[出租提成],"
        "[总交易数量],[总佣金],[总提成]) values(:ygbh,:cssl,:csyj,:cstc,:czsl,:czyj,:cztc,:jysl,:zyj,:ztc)");
    db::Transaction tx(conn);
    // An empty vector still runs the delete, so the summary ends up empty.
    conn->exec(QStringLiteral("delete from [提成汇总]"));
    for (const EmployeeTotals &t : totals) {
        conn->exec(insert, {{QStringLiteral("ygbh"), t.employee},
                            {QStringLiteral("cssl"), t.saleCount},
                            {QStringLiteral("csyj"), t.saleCommission},
                            {QStringLiteral("cstc"), t.saleShare},
                            {QStringLiteral("czsl"), t.rentCount},
                            {QStringLiteral("czyj"), t.rentCommission},
                            {QStringLiteral("cztc"), t.rentShare},
                            {QStringLiteral("jysl"), t.totalCount},
                            {QStringLiteral("zyj"), t.totalCommission},
                            {QStringLiteral("ztc"), t.totalShare}});
    }
    tx.commit();
}

} // namespace commissions
