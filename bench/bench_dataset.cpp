// Data layer speed and memory against bare loops over the same file, in one
// run, on the home page's listing grid:
//  - dataset_open: the 24-column listing list opened, against a bare step
//    loop reading the same columns;
//  - grid_open: the home page's reload of its grid (close, open, the grid
//    model's reset, the column layout) against the same loop;
//  - filter_7_like: the quick search's seven like-clauses as a client-side
//    filter, against a hand loop over its own copy of the seven columns
//    (made before the timing, so it does the matching alone);
//  - filter_7_like_first: the same filter as the first after an open of the
//    list (the open untimed), against the same hand loop over the rows it
//    already holds;
//  - memory_held, memory_open_peak: the bytes the open rows hold, and the
//    most the open holds at once, against the raw bytes of the values.
#include "app/tolvanerDM.h"
#include "baselines.h"
#include "benchdata.h"
#include "benchutil.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include "ui/sharedroutines.h"
#include <QApplication>
#include <QTemporaryDir>
#include <atomic>
#include <malloc.h>
#include <new>

// Heap bytes held through operator new (every container of the data layer).
static std::atomic<size_t> g_live{0}, g_peak{0};

static void *counted(size_t n)
{
    void *p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const size_t now = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

static void uncounted(void *p) noexcept
{
    if (!p)
        return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void *operator new(size_t n) { return counted(n); }
void *operator new[](size_t n) { return counted(n); }
void operator delete(void *p) noexcept { uncounted(p); }
void operator delete[](void *p) noexcept { uncounted(p); }
void operator delete(void *p, size_t) noexcept { uncounted(p); }
void operator delete[](void *p, size_t) noexcept { uncounted(p); }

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
    sqlite3 *h = dm->mainADOC->handle();
    auto *home = new THomePage;
    home->resize(1200, 800);
    home->show();
    home->FormCreate();
    QCoreApplication::processEvents();
    db::Dataset *ds = dm->ADODS_mainfyxx;
    const QByteArray sql = dmsql::kListingList.toUtf8();

    // Opening the list, alone and as the home page reloads its grid.
    long rows = 0;
    size_t raw = 0;
    const auto bare = [&] { rows = bench::bareStepLoop(h, sql.constData(), &raw); };
    const bench::Pair open = bench::paired(7, [&] { ds->close(); ds->open(); }, bare);
    const bench::Pair grid = bench::paired(7, [&] { home->ReloadMainListingGrid(); }, bare);
    if (rows != ds->recordCount()) {
        std::fprintf(stderr, "rows differ: %ld against %d\n", rows, ds->recordCount());
        return 2;
    }
    bench::ratio("dataset_open", open, 1.5);
    bench::ratio("grid_open", grid, 1.3);
    bench::perRow("grid_open", grid, rows);

    // Memory: what the open rows hold, and the most held during the open,
    // from a dataset that has given its memory back (closed over a turn of
    // the event loop).
    ds->close();
    QCoreApplication::processEvents();
    const size_t before = g_live.load();
    g_peak.store(before);
    ds->open();
    const size_t held = g_live.load() - before, peak = g_peak.load() - before;
    std::printf("memory rows %ld raw %.1f MB held %.1f MB open peak %.1f MB\n", rows, raw / 1e6, held / 1e6,
                peak / 1e6);
    bench::ratio("memory_held", double(held) / double(std::max<size_t>(raw, 1)), 2.0);
    bench::ratio("memory_open_peak", double(peak) / double(std::max<size_t>(raw, 1)), 2.0);
    g_peak.store(g_live.load());
    const size_t atReopen = g_live.load();
    ds->close();
    ds->open();
    std::printf("memory reopen: %.1f MB more at its peak\n", double(g_peak.load() - atReopen) / 1e6);
    std::printf("perrow memory_held %.1f bytes/row raw %.1f bytes/row\n", double(held) / double(std::max(1L, rows)),
                double(raw) / double(std::max(1L, rows)));
    int cacheUsed = 0, unused = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_USED, &cacheUsed, &unused, 0);
    std::printf("memory sqlite %.1f MB (high %.1f MB), page cache of the connection %.1f MB\n",
                double(sqlite3_memory_used()) / 1e6, double(sqlite3_memory_highwater(0)) / 1e6, cacheUsed / 1e6);

    // The quick search's filter over the open rows.
    const QStringList columns = ui::listingSearchColumns();
    std::vector<std::string> cols8;
    for (const QString &c : columns)
        cols8.push_back(c.toStdString());
    const bench::TextColumns copy(h, sql.constData(), cols8);
    const std::pair<const char *, const char *> words[] = {
        {"estate", "翠湖"}, {"agent", "王芳"}, {"phone", "1390"}, {"road", "文三路"}};
    for (const auto &[label, word] : words) {
        const QString text = QString::fromUtf8(word);
        QStringList clauses;
        for (const QString &c : columns)
            clauses << QStringLiteral("[%1] like '*%2*'").arg(c, text);
        const QString filter = clauses.join(QStringLiteral(" or "));
        int ours = 0, theirs = 0, first = -1;
        const bench::Pair f = bench::paired(
            7,
            [&] {
                ds->setFiltered(false);
                ds->setFilter(filter);
                ds->setFiltered(true);
                ours = ds->recordCount();
            },
            [&] { theirs = copy.search(std::string_view(word), &first); });
        ds->setFiltered(false);
        std::printf("filter %s: %d rows, hand loop %d rows\n", label, ours, theirs);
        if (ours != theirs)
            return 2;
        const QByteArray name = QByteArray("filter_7_like.") + label;
        bench::ratio(name.constData(), f, 2.0);
        bench::perRow(name.constData(), f, rows);

        // The first filter after an open of the list.
        const bench::Pair first1 = bench::pairedAfter(
            5,
            [&] {
                ds->setFiltered(false);
                ds->close();
                ds->open();
            },
            [&] {
                ds->setFilter(filter);
                ds->setFiltered(true);
                ours = ds->recordCount();
            },
            [&] { theirs = copy.search(std::string_view(word), &first); });
        ds->setFiltered(false);
        if (ours != theirs)
            return 2;
        const QByteArray firstName = QByteArray("filter_7_like_first.") + label;
        bench::ratio(firstName.constData(), first1, 2.0);
        bench::perRow(firstName.constData(), first1, rows);
    }

    delete home;
    delete dm;
    tolvanerDMForm = nullptr;
    return 0;
}
