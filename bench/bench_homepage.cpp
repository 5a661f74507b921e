// Home-page speed against bare SQL over the same data, in one run:
//  1. a row's refresh (ShowHomePageListing: details, matching, refill of
//     [临时房源匹配]) against one INSERT ... SELECT applying the same rule;
//  2. start-up up to the login window against opening the database, the
//     home-page list and one matching alone.
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "benchdata.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include "listings/matching.h"
#include "app/main.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

double elapsedMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const char *const kRuleSql =
    "insert into [临时房源匹配] select [客户编号],[客户姓名],[登记日期],[当前状态],[置业顾问],[物业名称],[需求面积],"
    "[所处区域],[物业用途],[物业类别],[房间数量],[装修程度],[建成年份],[具体地址] from [客户信息] "
    "where [当前状态]='有效客户' "
    "and [房间数量1]<=:rooms and [房间数量2]>=:rooms and [建筑面积1]<=:area and [建筑面积2]>=:area "
    "and [建成年份1]<=:year and [建成年份2]>=:year "
    "and ([物业用途]='不限' or [物业用途]=:use) and ([物业类别]='不限' or [物业类别]=:cat) "
    "and ([装修程度]='不限' or [装修程度]=:deco) and ([所处区域]='不限' or [所处区域]=:dist) "
    "and ([房屋类型]='不限' or [房屋类型]=:kind) "
    "and ([物业名称]='' or instr(:estate,[物业名称])>0) and ([具体地址]='' or instr(:addr,[具体地址])>0) "
    "and (([求租]<>0 and [求购]<>0 and (([求租价格1]<=:rent and [求租价格2]>=:rent) "
    "or ([求购价格1]<=:price and [求购价格2]>=:price))) "
    "or ([求租]<>0 and [求购]=0 and :forrent<>0 and [求租价格1]<=:rent and [求租价格2]>=:rent) "
    "or ([求租]=0 and [求购]<>0 and :forsale<>0 and [求购价格1]<=:price and [求购价格2]>=:price)) "
    "order by [客户编号]";

// The same rule in SQL for the listing open in ADOQ_fybhxx; returns the
// milliseconds of the statement and the rows it wrote.
double sqlRefill(int *rows)
{
    const listings::ListingOffer l = listings::ListingOfferFromRow(*tolvanerDMForm->ADOQ_fybhxx);
    sqlite3 *h = tolvanerDMForm->mainADOC->handle();
    sqlite3_exec(h, "delete from [临时房源匹配]", nullptr, nullptr, nullptr);
    return elapsedMs([&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, kRuleSql, -1, &st, nullptr);
        auto text = [&](const char *name, const QString &v) {
            const QByteArray b = v.toUtf8();
            sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), b.constData(), int(b.size()),
                              SQLITE_TRANSIENT);
        };
        auto num = [&](const char *name, double v) {
            sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, name), v);
        };
        num(":rooms", l.rooms);
        num(":area", l.area);
        num(":year", l.yearBuilt);
        text(":use", l.use);
        text(":cat", l.category);
        text(":deco", l.decoration);
        text(":dist", l.district);
        text(":kind", l.houseType);
        text(":estate", l.estate);
        text(":addr", l.address);
        num(":rent", l.rent);
        num(":price", l.price);
        num(":forrent", l.forRent ? 1 : 0);
        num(":forsale", l.forSale ? 1 : 0);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "sql: %s\n", sqlite3_errmsg(h));
        *rows = sqlite3_changes(h);
        sqlite3_finalize(st);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int listingCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int customerCount = argc > 2 ? std::atoi(argv[2]) : 20000;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("data"));
    const QString dbPath = folder + QStringLiteral("data/brenit.wkd");
    benchdata::make(dbPath, listingCount, customerCount);
    const QString exe = folder + QStringLiteral("brenit");
    std::printf("data: %d listings, %d valid customers\n", listingCount, customerCount);

    // 2. Start-up against its data work alone, alternating which goes
    // first, 5 runs each.
    std::vector<double> startups, bares;
    const auto bareRun = [&] {
        TtolvanerDMForm *dm = nullptr;
        bares.push_back(elapsedMs([&] {
            dm = new TtolvanerDMForm;
            tolvanerDMForm = dm;
            dm->mainADOC->open(dbPath, QString::fromLatin1(benchdata::kKey));
            dm->ADODS_mainfyxx->setCommandText(dmsql::kListingList);
            dm->ADODS_mainfyxx->open();
            dm->ADOQ_fybhxx->setParam(QStringLiteral("fybh"),
                                      dm->ADODS_mainfyxx->fieldByName(QStringLiteral("房源编号")).asString());
            dm->ADOQ_fybhxx->open();
            listings::EmptyCustomerMatches();
            listings::FillCustomerMatches();
        }));
        delete dm;  // freeing is no part of either measure
        tolvanerDMForm = nullptr;
    };
    const auto startRun = [&] {
        bool ok = false;
        startups.push_back(elapsedMs([&] { ok = startup::StartUp(folder, exe); }));
        if (!ok) {
            std::fprintf(stderr, "start-up failed\n");
            std::exit(1);
        }
        startup::ShutDown();
    };
    for (int run = 0; run < 5; ++run) {
        if (run % 2) {
            startRun();
            bareRun();
        } else {
            bareRun();
            startRun();
        }
    }

    // 1. Row refresh against the SQL refill, on rows spread over the grid.
    if (!startup::StartUp(folder, exe))
        return 1;
    THomePage *home = mainForm->homePage;
    db::Dataset *grid = tolvanerDMForm->ADODS_mainfyxx;
    std::vector<double> clicks, sqls;
    long ours = 0, theirs = 0;
    int mismatches = 0;
    const int samples = 21;
    for (int i = 0; i < samples; ++i) {
        grid->setRecNo(1 + int((long long)i * (grid->recordCount() - 1) / (samples - 1)));
        clicks.push_back(elapsedMs([&] { home->ShowHomePageListing(); }));
        const int n = tolvanerDMForm->ADODS_tmpfypp->recordCount();
        int rows = 0;
        sqls.push_back(sqlRefill(&rows));
        ours += n;
        theirs += rows;
        if (n != rows)
            ++mismatches;
    }
    startup::ShutDown();

    const double click = median(clicks), sql = median(sqls);
    const double start = median(startups), bare = median(bares);
    std::printf("row refresh: %.2f ms median (SQL refill %.2f ms), %.1f matches per row, %d mismatches\n",
                click, sql, double(ours) / samples, mismatches);
    std::printf("ratio row refresh / SQL refill: %.2f (goal <= 2)\n", click / sql);
    std::printf("start-up: %.1f ms median (database, home list and one matching alone %.1f ms)\n", start, bare);
    std::printf("ratio start-up / bare: %.2f (goal <= 1.5)\n", start / bare);
    return mismatches == 0 && theirs == ours ? 0 : 2;
}
