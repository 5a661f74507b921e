// The statistics window against a hand-written baseline on the same file:
//  - statistic_slowest: the slowest of the 21 statistics run by the window
//    (its query reopened for a year, the grid rebound and laid out, the
//    chart's series and axes rebuilt), against the same SQL stepped bare
//    with the same bounds;
//  - statistic_slowest_signings: the same for the slowest of the three
//    statistics over a year of 20,000 signings (with 40,000 shares).
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/dataset.h"
#include "deals/statistics.h"
#include "deals/zhtj.h"
#include "ui/dateedit.h"
#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

int main(int argc, char **argv)
{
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
    sqlite3 *h = dm->mainADOC->handle();

    zhtjForm = new TzhtjForm;
    zhtjForm->FormCreate();
    const QDate from(2025, 1, 1), to(2025, 12, 31);
    zhtjForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit1"))->setDate(from);
    zhtjForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit2"))->setDate(to);
    const std::vector<std::string> bounds{db::dateText(from).toStdString(), db::dateText(to).toStdString()};

    // Each statistic once as the window runs it (median of three).
    struct Timed {
        const deals::Statistic *s;
        double ms;
    };
    std::vector<Timed> timed;
    for (const deals::Statistic &s : deals::Statistics()) {
        std::vector<double> t;
        for (int i = 0; i < 3; ++i)
            t.push_back(bench::elapsedMs([&] { zhtjForm->RunStatistic(s.leaf); }));
        timed.push_back({&s, bench::median(t)});
        std::printf("statistic %s %.2f ms %d rows\n", qPrintable(s.leaf), timed.back().ms, s.dataset()->recordCount());
    }
    // A day statistic of the year run and its chart painted (what the user
    // waits for before the bars show), for the cost of the bar texts.
    {
        auto *view = zhtjForm->findChild<QWidget *>(QStringLiteral("DBChart1"));
        view->resize(560, 300);
        std::vector<double> t;
        for (int i = 0; i < 3; ++i)
            t.push_back(bench::elapsedMs([&] {
                zhtjForm->RunStatistic(QStringLiteral("日增客源"));
                view->grab();
            }));
        std::printf("statistic painted 日增客源 %.2f ms\n", bench::median(t));
    }
    const auto reads = [](const deals::Statistic &s, const char *table) {
        return s.dataset()->commandText().contains(QString::fromUtf8(table));
    };
    // The slowest of those that pass the test.
    const auto slowestOf = [&](const std::function<bool(const deals::Statistic &)> &which) {
        const deals::Statistic *out = nullptr;
        double worst = -1;
        for (const Timed &t : timed)
            if (which(*t.s) && t.ms > worst) {
                worst = t.ms;
                out = t.s;
            }
        return out;
    };

    int failures = 0;
    // The window's run of one statistic against its SQL stepped bare.
    const auto measure = [&](const char *name, const deals::Statistic *s) {
        const QByteArray sql = s->dataset()->commandText().toUtf8();
        long ours = 0, base = 0;
        const bench::Pair p = bench::paired(
            11, [&] {
                zhtjForm->RunStatistic(s->leaf);
                ours = s->dataset()->recordCount();
            },
            [&] { base = bench::bareStepLoop(h, sql.constData(), nullptr, bounds); });
        if (ours != base) {
            std::fprintf(stderr, "%s: %ld rows, the statement gives %ld\n", qPrintable(s->leaf), ours, base);
            ++failures;
        }
        std::printf("%s %s\n", name, qPrintable(s->leaf));
        bench::ratio(name, p, 1.5);
        // Per row of the table the statistic reads.
        const long tableRows = reads(*s, "[签约信息]") ? signings : reads(*s, "[客户信息]") ? n.customers : n.listings;
        bench::perRow(name, p, tableRows);
    };
    measure("statistic_slowest", slowestOf([](const deals::Statistic &) { return true; }));
    measure("statistic_slowest_signings",
            slowestOf([&](const deals::Statistic &s) { return reads(s, "[签约信息]"); }));

    delete zhtjForm;
    dm->mainADOC->close();
    return failures ? 1 : 0;
}
