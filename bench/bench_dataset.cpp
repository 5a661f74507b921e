// Data layer speed against bare loops over the same data, in one run:
// opening the 24-column listing list, a seven-clause quick search, and the
// memory held per row.
#include "app/tolvanerDM.h"
#include "benchdata.h"
#include "db/dataset.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string_view>

static double best(int runs, const std::function<void()> &f)
{
    double b = 1e99;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int listings = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wkd"));
    benchdata::make(path, listings, 20000);
    db::Connection conn;
    conn.open(path, QString::fromLatin1(benchdata::kKey));
    db::Dataset ds(&conn, QStringLiteral("ADODS_mainfyxx"));
    ds.setCommandText(dmsql::kListingList);

    // 1. open against a bare step loop over the same columns.
    const QByteArray sql = dmsql::kListingList.toUtf8();
    size_t sink = 0;
    const double bare = best(5, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(conn.handle(), sql.constData(), -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: sink += size_t(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: sink += size_t(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: break;
                default:
                    sink += size_t(sqlite3_column_bytes(st, c)) + size_t(*sqlite3_column_text(st, c));
                }
            }
        }
        sqlite3_finalize(st);
    });
    const double ours = best(5, [&] {
        ds.close();
        ds.open();
    });
    std::printf("rows: %d\n", ds.recordCount());
    std::printf("open 24-column listing list: %.1f ms, bare step loop %.1f ms, ratio %.2f (goal <= 1.5)\n", ours,
                bare, ours / bare);

    // 2. a quick search of seven like-clauses against a hand-written loop.
    const char *cols[] = {"房源编号", "物业名称", "所处区域", "具体地址", "户型结构", "置业顾问", "物业用途"};
    const QString word = QStringLiteral("翠湖");
    QStringList clauses;
    for (const char *c : cols)
        clauses << QStringLiteral("[%1] like '*%2*'").arg(QString::fromUtf8(c), word);
    const QString filter = clauses.join(QStringLiteral(" or "));
    int oursCount = 0;
    const double filt = best(5, [&] {
        ds.setFiltered(false);
        ds.setFilter(filter);
        ds.setFiltered(true);
        oursCount = ds.recordCount();
    });
    ds.setFiltered(false);
    int idx[7];
    for (int k = 0; k < 7; ++k)
        idx[k] = ds.fieldIndex(QString::fromUtf8(cols[k]));
    const QByteArray w = word.toUtf8();
    const std::string_view pat(w.constData(), size_t(w.size()));
    int handCount = 0;
    std::vector<int> hits;
    const double hand = best(5, [&] {
        hits.clear();
        const char *arena = ds.arena();
        for (int r = 0; r < ds.storedRowCount(); ++r) {
            const db::StoredCell *row = ds.storedRow(r);
            for (int k = 0; k < 7; ++k) {
                const db::StoredCell &c = row[idx[k]];
                if (c.kind == db::StoredCell::Text
                    && std::string_view(arena + c.off, c.len).find(pat) != std::string_view::npos) {
                    hits.push_back(r);
                    break;
                }
            }
        }
        handCount = int(hits.size());
    });
    std::printf("quick search, 7 like-clauses: %.1f ms (%d rows), hand-written loop %.1f ms (%d rows), ratio %.2f "
                "(goal <= 2)\n",
                filt, oursCount, hand, handCount, filt / hand);

    // 3. memory per row against the raw bytes of the values.
    size_t raw = 0;
    for (int r = 0; r < ds.storedRowCount(); ++r) {
        const db::StoredCell *row = ds.storedRow(r);
        for (int c = 0; c < ds.fieldCount(); ++c)
            raw += row[c].kind == db::StoredCell::Text ? row[c].len : (row[c].kind ? 8 : 0);
    }
    const double rows = std::max(1, ds.storedRowCount());
    std::printf("memory per row: %.0f bytes, raw values %.0f bytes, ratio %.2f\n", ds.storageBytes() / rows,
                raw / rows, double(ds.storageBytes()) / double(std::max<size_t>(raw, 1)));
    return sink == 42 ? 1 : 0;
}
