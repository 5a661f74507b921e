// Launch of the real executable up to its painted login window, against the
// floor of a launch (bench_launch_floor, the bare work: Qt started, the
// database opened with its key, the program's own page cache and nothing
// checked, the home-page list read cold by a bare step loop, a window
// painted), each a fresh process in a program folder holding the same
// database file. The moment of the paint, the process's peak resident
// memory and the part of it that the page cache held are reported by a
// probe loaded with LD_PRELOAD (the executable itself is not changed).
#include "benchdata.h"
#include "benchutil.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Launch {
    double ms = 0;
    double peakMiB = 0;
    double cacheMiB = 0;  // the page caches at their most
};

Launch launch(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray out;
    while (!out.contains('\n')) {
        if (!p.waitForReadyRead(120000)) {
            std::fprintf(stderr, "%s: no painted window (%s)\n", qPrintable(program), qPrintable(p.errorString()));
            std::exit(1);
        }
        out += p.readAllStandardOutput();
    }
    Launch l;
    l.ms = double(t.nsecsElapsed()) / 1e6;
    const QList<QByteArray> parts = out.trimmed().split(' ');
    if (parts.value(0) != "painted") {
        std::fprintf(stderr, "%s: unexpected output %s\n", qPrintable(program), out.constData());
        std::exit(1);
    }
    l.peakMiB = parts.value(1).toDouble() / 1024.0;
    l.cacheMiB = parts.value(2).toDouble() / 1024.0;
    p.waitForFinished(60000);
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Sizes n = bench::sizes(argc, argv);
    QTemporaryDir dir;
    const QString folder = benchdata::makeProgramFolder(dir.path(), n.listings, n.customers);
    const QString dbPath = folder + QStringLiteral("data/brenit.wkd");
    // The program finds its database beside itself.
    const QString exe = folder + QStringLiteral("brenit");
    if (!QFile::copy(QString::fromUtf8(BRENIT_EXECUTABLE), exe)) {
        std::fprintf(stderr, "cannot copy the executable\n");
        return 1;
    }
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(BRENIT_LAUNCH_PROBE));
    env.insert(QStringLiteral("BRENIT_PROBE_WINDOW"), QStringLiteral("LoginForm"));
    env.remove(QStringLiteral("BRENIT_DB_PASSWORD"));
    const QString floor = QString::fromUtf8(BRENIT_LAUNCH_FLOOR);
    const QStringList floorArgs{dbPath, QString::fromLatin1(benchdata::kKey)};

    // One of each first, so both find the files in the system's cache.
    launch(exe, {}, env);
    launch(floor, floorArgs, env);
    std::vector<double> ours, base;
    double oursPeak = 0, basePeak = 0, oursCache = 0, baseCache = 0;
    {
        const auto real = [&] {
            const Launch l = launch(exe, {}, env);
            ours.push_back(l.ms);
            oursPeak = std::max(oursPeak, l.peakMiB);
            oursCache = std::max(oursCache, l.cacheMiB);
        };
        const auto low = [&] {
            const Launch l = launch(floor, floorArgs, env);
            base.push_back(l.ms);
            basePeak = std::max(basePeak, l.peakMiB);
            baseCache = std::max(baseCache, l.cacheMiB);
        };
        bench::alternate(7, real, low);
    }
    const bench::Pair p{bench::median(ours), bench::median(base)};
    std::printf("memory launch peak resident %.1f MiB (page cache %.1f MiB), floor %.1f MiB (page cache %.1f MiB)\n",
                oursPeak, oursCache, basePeak, baseCache);
    bench::ratio("launch", p, 1.3);
    bench::perRow("launch", p, n.listings);
    return 0;
}
