#pragma once
// Timing and reporting shared by the benchmarks. Every ratio is printed as
// one line "ratio NAME VALUE goal GOAL" (bench/run.sh holds it against its
// goal), every measure's cost per row as "perrow NAME VALUE us/row".
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

inline double elapsedMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of two sides run alternately (a b, b a, ...), so that neither
// side always runs on a warmer cache.
struct Pair {
    double ours = 0;
    double base = 0;
    double ratio() const { return base > 0 ? ours / base : 0; }
};

// Runs both sides alternately: base ours, ours base, ...
inline void alternate(int runs, const std::function<void()> &ours, const std::function<void()> &base)
{
    for (int i = 0; i < runs; ++i) {
        if (i % 2) {
            ours();
            base();
        } else {
            base();
            ours();
        }
    }
}

inline Pair paired(int runs, const std::function<void()> &ours, const std::function<void()> &base)
{
    std::vector<double> a, b;
    alternate(runs, [&] { a.push_back(elapsedMs(ours)); }, [&] { b.push_back(elapsedMs(base)); });
    return {median(a), median(b)};
}

// As paired, with setup run untimed before each run of either side (the
// first filter after an open: the open is the setup, and both sides meet the
// caches it leaves).
inline Pair pairedAfter(int runs, const std::function<void()> &setup, const std::function<void()> &ours,
                        const std::function<void()> &base)
{
    std::vector<double> a, b;
    alternate(
        runs,
        [&] {
            setup();
            a.push_back(elapsedMs(ours));
        },
        [&] {
            setup();
            b.push_back(elapsedMs(base));
        });
    return {median(a), median(b)};
}

inline void ratio(const char *name, double value, double goal)
{
    std::printf("ratio %s %.3f goal %.2f\n", name, value, goal);
    std::fflush(stdout);
}

inline void ratio(const char *name, const Pair &p, double goal)
{
    std::printf("time %s %.2f ms base %.2f ms\n", name, p.ours, p.base);
    ratio(name, p.ratio(), goal);
}

// Cost of one measure per row of the table it walks.
inline void perRow(const char *name, double ms, long rows)
{
    std::printf("perrow %s %.3f us/row\n", name, rows > 0 ? ms * 1000.0 / double(rows) : 0.0);
    std::fflush(stdout);
}

inline void perRow(const char *name, const Pair &p, long rows)
{
    perRow(name, p.ours, rows);
    std::printf("perrow %s.base %.3f us/row\n", name, rows > 0 ? p.base * 1000.0 / double(rows) : 0.0);
    std::fflush(stdout);
}

// Sizes from the command line: listings, customers.
struct Sizes {
    int listings = 100000;
    int customers = 20000;
};

inline Sizes sizes(int argc, char **argv)
{
    Sizes s;
    if (argc > 1)
        s.listings = std::atoi(argv[1]);
    if (argc > 2)
        s.customers = std::atoi(argv[2]);
    std::printf("data %d listings %d customers\n", s.listings, s.customers);
    return s;
}

} // namespace bench
