// The customer side against hand-written baselines on the same file:
//  - match_listings: the listings that fit one customer as the client-side
//    filter of the open candidates (MatchListingsToCustomer), against one
//    SQL SELECT with the same rule stepped to its end;
//  - customer_management_open: the launcher's preparation of customer
//    management (both lists opened, the first customer shown and matched),
//    against a bare step loop over the same two lists.
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "customers/customermatching.h"
#include "customers/khgl.h"
#include "db/dataset.h"
#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// The same rule as one statement, its bounds and texts bound as values.
long sqlFittingListings(sqlite3 *h, const customers::CustomerDemand &c)
{
    // The parameters carry fixed numbers, so leaving a clause out doesn't shift the others:
    // without the rent clause the price bounds are still ?9 and ?10. The six range tests are
    // always present.
    std::string sql = "select [房源编号] from [房源信息] where [房间数量]>=?1 and [房间数量]<=?2"
                      " and [建筑面积]>=?3 and [建筑面积]<=?4 and [建成年份]>=?5 and [建成年份]<=?6";
    // A customer who wants both to rent and to buy gets both clauses, so a listing must then
    // satisfy the two together.
    if (c.wantsRent)
        sql += " and [出租]<>0 and [出租价格]>=?7 and [出租价格]<=?8";
    if (c.wantsBuy)
        sql += " and [出售]<>0 and [出售价格(万元)]>=?9 and [出售价格(万元)]<=?10";
    const QString any = QStringLiteral("不限");
    // The values are references into c, not copies. A blank estate or address means no limit,
    // while the other five fields use 不限 for that; given is false in those cases and the clause is
    // left out.
    const struct {
        const char *clause;
        const QString &value;
        bool given;
    } texts[] = {
        {" and instr([物业名称],?11)>0", c.estate, !c.estate.isEmpty()},
        {" and [物业用途]=?12", c.use, c.use != any},
        {" and [物业类别]=?13", c.category, c.category != any},
        {" and [装修程度]=?14", c.decoration, c.decoration != any},
        {" and instr([具体地址],?15)>0", c.address, !c.address.isEmpty()},
        {" and [所处区域]=?16", c.district, c.district != any},
        {" and [房型]=?17", c.houseType, c.houseType != any},
    };
    for (const auto &t : texts)
        if (t.given)
            sql += t.clause;
    sql += " order by [房源编号] DESC";
    sqlite3_stmt *st = bench::prepareOrDie(h, sql.c_str());
    // The order must match the numbers in the clauses: bounds[0] goes to ?1 and bounds[9] to ?10.
    const double bounds[10] = {c.rooms1, c.rooms2, c.area1, c.area2, c.year1, c.year2,
                               c.rent1, c.rent2, c.price1, c.price2};
    // All values are bound whether or not their clause is present. If only the six range tests
    // remain, the highest parameter is ?6, and SQLite answers the bindings from 7 up with an
    // out-of-range code that changes nothing in the statement.
    for (int i = 0; i < 10; ++i)
        sqlite3_bind_double(st, i + 1, bounds[i]);
    for (int i = 0; i < 7; ++i) {
        const QByteArray b = texts[i].value.toUtf8();
        // SQLite must copy the text here, because b is destroyed at the end of each pass, before
        // the statement is stepped.
        sqlite3_bind_text(st, 11 + i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    long rows = 0;
    size_t sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        sink += size_t(sqlite3_column_bytes(st, 0));
    }
    sqlite3_finalize(st);
    return sink ? rows : rows;
}

// The customers the runs match: every 997th one, newest number first.
QStringList sampleCustomers(sqlite3 *h)
{
    // Positions count from 0, so 2,000 customers give a sample of three, at positions 0, 997 and
    // 1994. An empty table gives an empty sample.
    sqlite3_stmt *st = bench::prepareOrDie(h, "select [客户编号] from [客户信息] order by [客户编号] DESC");
    QStringList out;
    for (int i = 0; sqlite3_step(st) == SQLITE_ROW; ++i)
        if (i % 997 == 0)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wkd"));
    benchdata::make(path, n.listings, n.customers);

    tolvanerDMForm = new TtolvanerDMForm;
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->mainADOC->open(path, QString::fromLatin1(benchdata::kKey));
    CurrentOperator = kSuperUser;
    sqlite3 *h = dm->mainADOC->handle();
    int failures = 0;

    // One customer's fitting listings, for a sample of customers.
    {
        db::Dataset *fits = dm->ADODS_khpp;
        fits->setCommandText(dmsql::kCustomerMatchListings);
        // The candidates are opened once, outside the timing, so the runs below measure the
        // matching and not the reading of the list.
        fits->open();
        const QStringList sample = sampleCustomers(h);
        std::vector<customers::CustomerDemand> demands;
        // Each demand is taken from the row just opened, before the next customer replaces it.
        // demands[i] therefore belongs to sample[i], and the conversion stays out of the
        // baseline's time.
        for (const QString &no : sample) {
            customers::OpenCustomerRow(no);
            demands.push_back(customers::CustomerDemandFromRow(*dm->ADOQ_khbhxx));
        }
        std::vector<double> ours, base;
        long oursRows = 0, baseRows = 0;
        for (int i = 0; i < int(sample.size()); ++i) {
            // MatchListingsToCustomer takes no argument, and the loop above left the last sampled
            // customer open, so the customer's row is opened again before the timing starts.
            customers::OpenCustomerRow(sample[i]);
            bench::alternate(
                3,
                [&] {
                    ours.push_back(bench::elapsedMs([&] {
                        customers::MatchListingsToCustomer();
                        oursRows = fits->recordCount();
                    }));
                },
                [&] { base.push_back(bench::elapsedMs([&] { baseRows = sqlFittingListings(h, demands[size_t(i)]); })); });
            // Compares counts, not the listing numbers themselves. A mismatch is reported and the
            // remaining customers are still run.
            if (oursRows != baseRows) {
                std::fprintf(stderr, "%s: %ld fitting listings, the statement finds %ld\n",
                             qPrintable(sample[i]), oursRows, baseRows);
                ++failures;
            }
        }
        // The times of all sampled customers are pooled, so each median is taken over every run
        // and a single slow one hardly moves it.
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("match_listings", p, 2.0);
        bench::perRow("match_listings", p, n.listings);
        // Leaves the candidates closed, so the next measurement starts without them.
        fits->close();
    }

    // Opening customer management.
    {
        // Built once outside the runs, so constructing the window is not part of the time.
        auto *window = new TkhglForm;
        const QByteArray customersSql = dmsql::kCustomerList.toUtf8();
        const QByteArray listingsSql = dmsql::kCustomerMatchListings.toUtf8();
        const bench::Pair p = bench::paired(
            7,
            [&] {
                if (!window->PrepareForLaunch())
                    std::exit(1);
                // Both lists are closed at the end of each run, so the next one has to open them
                // again instead of finding them ready. The closing is inside the measured time.
                dm->ADODS_khxx->close();
                dm->ADODS_khpp->close();
            },
            [&] {
                // The baseline only reads the two lists; showing and matching the first customer
                // is extra work on the program's side.
                bench::bareStepLoop(h, customersSql.constData());
                bench::bareStepLoop(h, listingsSql.constData());
            });
        bench::ratio("customer_management_open", p, 1.5);
        // The row count is the sum of both lists, since a run reads the two of them.
        bench::perRow("customer_management_open", p, n.customers + n.listings);
        delete window;
    }
    return failures ? 1 : 0;
}
