// The deal side's windows against hand-written baselines on the same file:
//  - deal_window_open: the launcher's preparation of deal management (every
//    listing newest first, the first one's follow-ups and panes, today's
//    signings) against a bare step loop over the same four queries;
//  - signing_query_year: the signing query's search over a year of 20,000
//    signings (the list read again, the first signing's listing shown with
//    its follow-ups) against a bare step loop over the same three queries.
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "db/value.h"
#include "deals/cjgl.h"
#include "deals/qycx.h"
#include "ui/dateedit.h"
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Written out here, unlike the list queries, whose text comes from the program. The single ?1
// takes the first entry of the texts given to bareStepLoop.
const char *const kFollowUps = "select * from [房源跟进] where [房源编号]=?1 order by [跟进时间] DESC";
const char *const kListingRow = "select * from [房源信息] where [房源编号]=?1";

// The first row's text of a column of an open dataset.
std::string firstText(db::Dataset *ds, const char *column)
{
    // Moves the dataset's cursor to the first row, so the caller loses its place in it.
    ds->first();
    return ds->fieldByName(QString::fromUtf8(column)).asString().toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    const int signings = 20000;
    std::printf("data %d signings\n", signings);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wkd"));
    benchdata::make(path, n.listings, n.customers);
    benchdata::addDeals(path, signings, 1, 2025);

    tolvanerDMForm = new TtolvanerDMForm;
    TtolvanerDMForm *dm = tolvanerDMForm;
    dm->mainADOC->open(path, QString::fromLatin1(benchdata::kKey));
    CurrentOperator = kSuperUser;
    // A fixed date inside the year of the signings. The baseline takes its date from the same
    // clock, and the result doesn't depend on the day the benchmark is run.
    db::Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    sqlite3 *h = dm->mainADOC->handle();
    int failures = 0;
    // Reports a difference and carries on, so a mismatch in the first window doesn't keep the
    // second from being measured.
    const auto check = [&](const char *what, long ours, long base) {
        if (ours != base) {
            std::fprintf(stderr, "%s: %ld rows, the statement gives %ld\n", what, ours, base);
            ++failures;
        }
    };

    // Opening deal management.
    {
        cjglForm = new TcjglForm;
        cjglForm->FormCreate();
        const QByteArray listingsSql = dmsql::kListingList.toUtf8();
        const QByteArray signingsSql = dm->ADOQ_qycx->commandText().toUtf8();
        const std::string today = db::dateText(db::Clock::today()).toStdString();
        long ours = 0, base = 0;
        // An untimed run that opens the datasets, so the first listing's number can be read for
        // the baseline.
        if (!cjglForm->PrepareForLaunch())
            return 1;
        // Must be read before the paired runs, because they close this dataset.
        const std::string first = firstText(dm->ADODS_cjgl, "房源编号");
        const bench::Pair p = bench::paired(
            7,
            [&] {
                if (!cjglForm->PrepareForLaunch())
                    std::exit(1);
                // Counted before the datasets are closed below. Listings and signings go into one
                // sum: 5,000 listings and 60 signings give 5,060, which the baseline has to reach
                // with its own two counts.
                ours = dm->ADODS_cjgl->recordCount() + dm->ADOQ_qycx->recordCount();
                // Closing all four makes the next run read everything again.
                for (db::Dataset *ds : {dm->ADODS_cjgl, dm->ADOQ_fygj, dm->ADOQ_fybhxx, dm->ADOQ_qycx})
                    ds->close();
            },
            [&] {
                base = bench::bareStepLoop(h, listingsSql.constData());
                // The rows of this query and the next are not added to base, as the program's
                // count leaves them out too.
                bench::bareStepLoop(h, kFollowUps, nullptr, {first});
                bench::bareStepLoop(h, kListingRow, nullptr, {first});
                // The same day serves as both bounds, which narrows the signings to today.
                base += bench::bareStepLoop(h, signingsSql.constData(), nullptr, {today, today});
            });
        check("deal_window_open", ours, base);
        bench::ratio("deal_window_open", p, 1.5);
        bench::perRow("deal_window_open", p, n.listings);
        // The window goes before the second measurement, and the global pointer is cleared so that
        // it doesn't point to a deleted form.
        delete cjglForm;
        cjglForm = nullptr;
    }

    // The signing query over a year.
    {
        qycxForm = new TqycxForm;
        if (!qycxForm->PrepareForLaunch())
            return 1;
        const QDate from(2025, 1, 1), to(2025, 12, 31);
        qycxForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit1"))->setDate(from);
        qycxForm->findChild<ui::TDateEdit *>(QStringLiteral("DateEdit2"))->setDate(to);
        auto *searchButton = qycxForm->findChild<QAbstractButton *>(QStringLiteral("SpeedButton12"));
        const QByteArray signingsSql = dm->ADOQ_qycx->commandText().toUtf8();
        // The bounds are made from the same two dates as the date fields, start first, because
        // bareStepLoop binds them by position.
        const std::vector<std::string> bounds{db::dateText(from).toStdString(), db::dateText(to).toStdString()};
        // An untimed search, needed to learn which listing the first signing belongs to; the
        // baseline looks up that listing and its follow-ups.
        searchButton->click();
        const std::string first = firstText(dm->ADOQ_qycx, "房源编号");
        long ours = 0, base = 0;
        const bench::Pair p = bench::paired(
            11,
            [&] {
                // click() emits its signal before it returns, so a directly connected search has
                // finished when the rows are counted on the next line.
                searchButton->click();
                ours = dm->ADOQ_qycx->recordCount();
            },
            [&] {
                base = bench::bareStepLoop(h, signingsSql.constData(), nullptr, bounds);
                bench::bareStepLoop(h, kListingRow, nullptr, {first});
                bench::bareStepLoop(h, kFollowUps, nullptr, {first});
            });
        check("signing_query_year", ours, base);
        bench::ratio("signing_query_year", p, 1.5);
        // The per-row figure is based on the 20,000 signings; the one listing and its follow-ups
        // are not counted.
        bench::perRow("signing_query_year", p, signings);
        delete qycxForm;
        qycxForm = nullptr;
    }
    // Both windows are already deleted here, so the connection closes after the forms that used
    // its datasets.
    dm->mainADOC->close();
    return failures ? 1 : 0;
}
