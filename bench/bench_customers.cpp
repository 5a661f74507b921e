// The customer side against hand-written baselines on the same file:
//  - match_listings: the listings that fit one customer as the client-side
//    filter of the open candidates (MatchListingsToCustomer), against the
//    fastest plain loop over the same values: the floor's own in-memory copy
//    of the candidates' rule columns (read once, outside the timing), one
//    array per column, tested column by column without a branch per row
//    (each test down its column over the rows still in question) collecting
//    the fitting rows;
//  - match_listings_first: the same as the first match after the candidates
//    are opened (the open untimed), for the first seven customers of the
//    sample, against the same loop over the rows it already holds;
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
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

// The floor's own copy of the candidates' rule columns, in the candidates'
// order: numbers as doubles (null: NaN, which fails every bound; a null flag
// 0), texts as UTF-8 views (null: no text, which fails every test).
class RuleColumns {
public:
    RuleColumns(sqlite3 *h, const char *sql)
    {
        sqlite3_stmt *st = bench::prepareOrDie(h, sql);
        const char *const numbers[kNumbers] = {"房间数量", "建筑面积", "建成年份", "出租", "出租价格", "出售",
                                               "出售价格(万元)"};
        const char *const texts[kTexts] = {"物业名称", "物业用途", "物业类别", "装修程度", "具体地址", "所处区域",
                                           "房型"};
        int numIdx[kNumbers], txtIdx[kTexts];
        const auto index = [&](const char *name) {
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (std::strcmp(name, sqlite3_column_name(st, i)) == 0)
                    return i;
            std::fprintf(stderr, "baseline: no column %s\n", name);
            std::exit(1);
        };
        for (int i = 0; i < kNumbers; ++i)
            numIdx[i] = index(numbers[i]);
        for (int i = 0; i < kTexts; ++i)
            txtIdx[i] = index(texts[i]);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // A null flag fails "<>0" as 0 does.
            for (int i = 0; i < kNumbers; ++i)
                m_num[i].push_back(sqlite3_column_type(st, numIdx[i]) != SQLITE_NULL ? sqlite3_column_double(st, numIdx[i])
                                   : (i == 3 || i == 5)                            ? 0.0
                                                                                   : std::nan(""));
            for (int i = 0; i < kTexts; ++i) {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, txtIdx[i]));
                m_txt[i].push_back(t ? Text{uint32_t(m_arena.size()), uint32_t(sqlite3_column_bytes(st, txtIdx[i]))}
                                     : Text{0, kNull});
                if (t)
                    m_arena.append(t, size_t(sqlite3_column_bytes(st, txtIdx[i])));
            }
        }
        sqlite3_finalize(st);
        m_rows.resize(m_num[0].size());
    }

    // The rows that fit the customer, by the filter's rule, into out.
    void fitting(const customers::CustomerDemand &c, std::vector<int> &out) const
    {
        const QString any = QStringLiteral("不限");
        const auto want = [&](const QString &v, bool given) { return given ? v.toStdString() : std::string(); };
        // Texts in the order of m_txt; an empty one is no condition.
        const std::string w[kTexts] = {want(c.estate, true),      want(c.use, c.use != any),
                                       want(c.category, c.category != any), want(c.decoration, c.decoration != any),
                                       want(c.address, true),     want(c.district, c.district != any),
                                       want(c.houseType, c.houseType != any)};
        const bool contains[kTexts] = {true, false, false, false, true, false, false};
        const double *rooms = m_num[0].data(), *area = m_num[1].data(), *year = m_num[2].data();
        const double *forRent = m_num[3].data(), *rent = m_num[4].data(), *forSale = m_num[5].data(),
                     *price = m_num[6].data();
        // Column by column, without a branch per row: the first test down
        // its whole column, each next one over the rows still in question.
        const int n = int(m_num[0].size());
        int *rows = m_rows.data();
        size_t kept = 0;
        const double rooms1 = c.rooms1, rooms2 = c.rooms2;
        for (int r = 0; r < n; ++r) {
            rows[kept] = r;
            kept += size_t((rooms[r] >= rooms1) & (rooms[r] <= rooms2));
        }
        const auto keep = [&](const auto &test) {
            size_t w = 0;
            for (size_t k = 0; k < kept; ++k) {
                const int r = rows[k];
                rows[w] = r;
                w += test(r) ? 1 : 0;
            }
            kept = w;
        };
        keep([&](int r) { return (area[r] >= c.area1) & (area[r] <= c.area2); });
        keep([&](int r) { return (year[r] >= c.year1) & (year[r] <= c.year2); });
        if (c.wantsRent)
            keep([&](int r) { return (forRent[r] != 0) & (rent[r] >= c.rent1) & (rent[r] <= c.rent2); });
        if (c.wantsBuy)
            keep([&](int r) { return (forSale[r] != 0) & (price[r] >= c.price1) & (price[r] <= c.price2); });
        for (int i = 0; i < kTexts && kept > 0; ++i) {
            if (w[i].empty())
                continue;
            keep([&](int r) {
                const Text t = m_txt[i][size_t(r)];
                if (t.len == kNull)
                    return false;
                const std::string_view v(m_arena.data() + t.off, t.len);
                return contains[i] ? v.find(w[i]) != std::string_view::npos : v == w[i];
            });
        }
        out.assign(rows, rows + kept);
    }

private:
    static constexpr int kNumbers = 7, kTexts = 7;
    static constexpr uint32_t kNull = 0xffffffffu;
    struct Text {
        uint32_t off, len;
    };
    std::vector<double> m_num[kNumbers];
    std::vector<Text> m_txt[kTexts];
    std::string m_arena;
    mutable std::vector<int> m_rows;  // the rows still in question
};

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
        fits->open();
        const QStringList sample = sampleCustomers(h);
        std::vector<customers::CustomerDemand> demands;
        for (const QString &no : sample) {
            customers::OpenCustomerRow(no);
            demands.push_back(customers::CustomerDemandFromRow(*dm->ADOQ_khbhxx));
        }
        const QByteArray candidatesSql = dmsql::kCustomerMatchListings.toUtf8();
        const RuleColumns copy(h, candidatesSql.constData());
        std::vector<int> fitRows;
        std::vector<double> ours, base;
        long oursRows = 0, baseRows = 0;
        for (int i = 0; i < int(sample.size()); ++i) {
            customers::OpenCustomerRow(sample[i]);
            bench::alternate(
                3,
                [&] {
                    ours.push_back(bench::elapsedMs([&] {
                        customers::MatchListingsToCustomer();
                        oursRows = fits->recordCount();
                    }));
                },
                [&] {
                    base.push_back(bench::elapsedMs([&] {
                        copy.fitting(demands[size_t(i)], fitRows);
                        baseRows = long(fitRows.size());
                    }));
                });
            if (oursRows != baseRows) {
                std::fprintf(stderr, "%s: %ld fitting listings, the hand loop finds %ld\n",
                             qPrintable(sample[i]), oursRows, baseRows);
                ++failures;
            }
        }
        const bench::Pair p{bench::median(ours), bench::median(base)};
        bench::ratio("match_listings", p, 2.0);
        bench::perRow("match_listings", p, n.listings);

        // The first match after the candidates are opened, for the first
        // customers of the sample (each run opens the candidates twice).
        std::vector<double> firstOurs, firstBase;
        for (int i = 0; i < std::min(7, int(sample.size())); ++i) {
            customers::OpenCustomerRow(sample[i]);
            const bench::Pair once = bench::pairedAfter(
                3,
                [&] {
                    fits->setFiltered(false);
                    fits->close();
                    fits->open();
                },
                [&] {
                    customers::MatchListingsToCustomer();
                    oursRows = fits->recordCount();
                },
                [&] {
                    copy.fitting(demands[size_t(i)], fitRows);
                    baseRows = long(fitRows.size());
                });
            firstOurs.push_back(once.ours);
            firstBase.push_back(once.base);
            if (oursRows != baseRows)
                ++failures;
        }
        const bench::Pair pf{bench::median(firstOurs), bench::median(firstBase)};
        bench::ratio("match_listings_first", pf, 2.0);
        bench::perRow("match_listings_first", pf, n.listings);
        fits->close();
    }

    // Opening customer management.
    {
        auto *window = new TkhglForm;
        const QByteArray customersSql = dmsql::kCustomerList.toUtf8();
        const QByteArray listingsSql = dmsql::kCustomerMatchListings.toUtf8();
        const bench::Pair p = bench::paired(
            7,
            [&] {
                if (!window->PrepareForLaunch())
                    std::exit(1);
                dm->ADODS_khxx->close();
                dm->ADODS_khpp->close();
            },
            [&] {
                bench::bareStepLoop(h, customersSql.constData());
                bench::bareStepLoop(h, listingsSql.constData());
            });
        bench::ratio("customer_management_open", p, 1.5);
        bench::perRow("customer_management_open", p, n.customers + n.listings);
        delete window;
    }
    return failures ? 1 : 0;
}
