#pragma once
// The commission totals per employee name over a list of commission shares
// ([签约提成] rows), and the summary table [提成汇总] they replace.
#include <QString>
#include <vector>

namespace db { class Connection; class Dataset; }

namespace commissions {

// One row of [提成汇总]. A share is a sale share when its [交易类型] is
// "出售"; every other kind, none included, counts as rental. The 佣金 sums
// add the whole deal's [此单佣金] once per share, the 提成 sums the share's
// own [分成金额]; the sums are exact to the millionth (a value beyond 12
// whole digits raises db::Error).
struct EmployeeTotals {
    QString employee;
    qint64 saleCount = 0;
    double saleCommission = 0;
    double saleShare = 0;
    qint64 rentCount = 0;
    double rentCommission = 0;
    double rentShare = 0;
    qint64 totalCount = 0;
    double totalCommission = 0;
    double totalShare = 0;
};

// The totals of the rows the share list lets through, one per employee
// name, in the order the names first appear.
std::vector<EmployeeTotals> SumShares(const db::Dataset &shares);

// Empties [提成汇总] and writes the totals, in one transaction: a failure
// raises db::Error and leaves the previous rows.
void ReplaceCommissionSummary(db::Connection *conn, const std::vector<EmployeeTotals> &totals);

} // namespace commissions
