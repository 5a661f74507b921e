// The commission summary against a hand-written baseline on the same file:
//  - commission_summary: 查询 of the summary window over a year of 20,000
//    signings and 40,000 shares (the shares of the period read, totalled
//    per employee, [提成汇总] emptied and refilled in one transaction, the
//    summary and the first employee's signings reopened), against the same
//    SQL run bare: the shares stepped with the same bounds and totalled in a
//    hand loop, the same delete and inserts in one transaction, the two
//    lists stepped.
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/dataset.h"
#include "deals/tchz.h"
#include "ui/dateedit.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

// One employee's running totals over the shares. The zero defaults matter: the map in bareRebuild
// creates an entry the first time an employee turns up, and the sums are added straight onto it.
struct Totals {
    long saleCount = 0, rentCount = 0;
    double saleCommission = 0, saleShare = 0, rentCommission = 0, rentShare = 0;
};

// The name includes its colon, as in ":time1". SQLITE_STATIC makes SQLite keep the pointer instead
// of copying the text, so the string must stay alive and unchanged until the statement is
// finalized. A temporary must not be passed here.
void bindNamed(sqlite3_stmt *st, const char *name, const std::string &text)
{
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), text.data(), int(text.size()), SQLITE_STATIC);
}

// Reads every column of the row as stored (texts, numbers), as a list
// holds them.
size_t readRow(sqlite3_stmt *st, int n)
{
    // The sum has no meaning of its own; it gives the values read a use.
    size_t sink = 0;
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sink += size_t(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: sink += size_t(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        // Adds the length and the first byte. An empty text still ends in a zero byte, so it adds
        // 0.
        default: sink += size_t(sqlite3_column_bytes(st, c)) + *sqlite3_column_text(st, c);
        }
    }
    return sink;
}

// Copies the text, because SQLite's pointer is good only until the next step or finalize. NULL
// becomes an empty string, so shares with a NULL employee are totalled together under the empty
// key.
std::string columnText(sqlite3_stmt *st, int c)
{
    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    return t ? std::string(t, size_t(sqlite3_column_bytes(st, c))) : std::string();
}

// The rebuild as bare statements; returns the employees written.
long bareRebuild(sqlite3 *h, const QByteArray &sharesSql, const QByteArray &signingsSql, const std::string &from,
                 const std::string &to)
{
    sqlite3_stmt *st = bench::prepareOrDie(h, sharesSql.constData());
    bindNamed(st, ":time1", from);
    bindNamed(st, ":time2", to);
    const int n = sqlite3_column_count(st);
    // A map, not a hash table: its keys are sorted by bytes, so the inserts below run in employee
    // order and begin() is the lowest number.
    std::map<std::string, Totals> totals;
    size_t sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sink += readRow(st, n);
        // Columns are taken by position: 2 is the employee, 4 the kind of deal, 5 and 8 the two
        // amounts. A change in the column order of the shares query must be followed here.
        Totals &t = totals[columnText(st, 2)];
        const double deal = sqlite3_column_double(st, 5), own = sqlite3_column_double(st, 8);
        // Anything other than 出售, NULL included, counts as a rental. A sale row with 1000 in
        // column 5 and 300 in column 8 adds 1 to saleCount, 1000 to saleCommission and 300 to
        // saleShare.
        if (columnText(st, 4) == "出售") {
            ++t.saleCount;
            t.saleCommission += deal;
            t.saleShare += own;
        } else {
            ++t.rentCount;
            t.rentCommission += deal;
            t.rentShare += own;
        }
    }
    sqlite3_finalize(st);

    // IMMEDIATE takes the write lock at once instead of at the first write. The delete and all the
    // inserts then share one commit; without the transaction each insert would commit by itself
    // and the baseline would be far slower.
    bench::execOrDie(h, "BEGIN IMMEDIATE");
    bench::execOrDie(h, "delete from [提成汇总]");
    sqlite3_stmt *ins = bench::prepareOrDie(
        h, "insert into [提成汇总] ([员工编号],[出售数量],[出售佣金],[出售提成],[出租数量],[出租佣金],[出租提成],"
           "[总交易数量],[总佣金],[总提成]) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
    for (const auto &[name, t] : totals) {
        // A statement that has been stepped refuses new bindings until it is reset. On the first
        // pass the reset changes nothing.
        sqlite3_reset(ins);
        sqlite3_bind_text(ins, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(ins, 2, t.saleCount);
        sqlite3_bind_double(ins, 3, t.saleCommission);
        sqlite3_bind_double(ins, 4, t.saleShare);
        sqlite3_bind_int64(ins, 5, t.rentCount);
        sqlite3_bind_double(ins, 6, t.rentCommission);
        sqlite3_bind_double(ins, 7, t.rentShare);
        // The last three columns are sums of the two kinds: 3 sales and 2 rentals store 5 here.
        sqlite3_bind_int64(ins, 8, t.saleCount + t.rentCount);
        sqlite3_bind_double(ins, 9, t.saleCommission + t.rentCommission);
        sqlite3_bind_double(ins, 10, t.saleShare + t.rentShare);
        if (sqlite3_step(ins) != SQLITE_DONE) {
            std::fprintf(stderr, "baseline: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
    }
    sqlite3_finalize(ins);
    bench::execOrDie(h, "COMMIT");

    bench::bareStepLoop(h, "select * from [提成汇总] order by [员工编号]");
    sqlite3_stmt *sg = bench::prepareOrDie(h, signingsSql.constData());
    // With no shares in the period there is no first employee, so a filler key is bound and the
    // signings query still runs.
    const std::string first = totals.empty() ? std::string("XXXYYYZZZ") : totals.begin()->first;
    bindNamed(sg, ":ygbh", first);
    bindNamed(sg, ":time1", from);
    bindNamed(sg, ":time2", to);
    const int m = sqlite3_column_count(sg);
    while (sqlite3_step(sg) == SQLITE_ROW)
        sink += readRow(sg, m);
    sqlite3_finalize(sg);
    // Both arms return the same count; the condition only uses sink.
    return sink ? long(totals.size()) : long(totals.size());
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is built, since Qt picks its platform plugin there. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    const int signings = 20000, sharesPer = 2;
    std::printf("data %d signings %d shares\n", signings, signings * sharesPer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wkd"));
    benchdata::make(path, n.listings, n.customers);
    benchdata::addDeals(path, signings, sharesPer, 2025);

    tolvanerDMForm = new TtolvanerDMForm;
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->mainADOC->open(path, QString::fromLatin1(benchdata::kKey));
    // The baseline works on the program's own connection, so both sides share its settings and
    // page cache. The handle is good until the close at the end.
    sqlite3 *h = dm->mainADOC->handle();

    tchzForm = new TtchzForm;
    // The dates set here and the texts in from and to must describe the same period, or the two
    // sides would total different shares.
    tchzForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit1"))->setDate(QDate(2025, 1, 1));
    tchzForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit2"))->setDate(QDate(2025, 12, 31));
    tchzForm->findChild<QLineEdit *>(QStringLiteral("Edit1"))->clear();
    const QByteArray sharesSql = dm->ADOQ_tcmx->commandText().toUtf8();
    const QByteArray signingsSql = dm->ADOQ_tchzmx->commandText().toUtf8();
    // The upper bound carries the last second of the day: a text such as 2025-12-31 15:00:00 sorts
    // after the bare date but before this bound.
    const std::string from = "2025-01-01 00:00:00", to = "2025-12-31 23:59:59";

    int failures = 0;
    long ours = 0, base = 0;
    const bench::Pair p = bench::paired(
        11,
        [&] {
            tchzForm->BitBtn1Click();
            ours = dm->ADODS_tchz->recordCount();
        },
        [&] { base = bareRebuild(h, sharesSql, signingsSql, from, to); });
    // Compares the counts left by the last run of each side. The second test also requires the
    // program to have read all 40,000 shares, so a period that misses some of them is caught even
    // if the employee counts agree.
    if (ours != base || dm->ADOQ_tcmx->recordCount() != signings * sharesPer) {
        std::fprintf(stderr, "%ld employees from %d shares, the statements give %ld\n", ours,
                     dm->ADOQ_tcmx->recordCount(), base);
        ++failures;
    }
    // Both sides leave the same totals.
    const auto storedSum = [&] {
        return dm->mainADOC->scalar(QStringLiteral("select sum([总提成]) from [提成汇总]")).toDouble();
    };
    // The paired runs leave open whose rows are in the table, so each side refills it once more
    // and its sum is read before the other side overwrites it.
    bareRebuild(h, sharesSql, signingsSql, from, to);
    const double bare = storedSum();
    tchzForm->BitBtn1Click();
    const double rebuilt = storedSum();
    // The tolerance grows with the sum, because adding doubles in another order rounds
    // differently: a sum of 2,000,000 may differ by 2, while sums below 1 may differ by 0.000001.
    if (std::abs(bare - rebuilt) > 1e-6 * std::max(1.0, std::abs(bare))) {
        std::fprintf(stderr, "totals differ: %f against %f\n", rebuilt, bare);
        ++failures;
    }
    bench::ratio("commission_summary", p, 1.5);
    bench::perRow("commission_summary", p, signings * sharesPer);

    delete tchzForm;
    dm->mainADOC->close();
    // Only the count and sum checks set the exit code here; the result of the timing calls is not
    // looked at.
    return failures ? 1 : 0;
}
