// Loaded into a program with LD_PRELOAD by bench_launch: once the top-level
// window named in BRENIT_PROBE_WINDOW has been painted, it writes
// "painted HWM CACHE" to stdout (the process's peak resident set, and the
// most the SQLite page caches held, in KiB) and ends the process at once.
// The program itself is not changed.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

class Probe : public QObject {
public:
    explicit Probe(const QString &window) : m_window(window) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_fired && e->type() == QEvent::Paint && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && w->objectName() == m_window) {
                m_fired = true;
                // After the paint and the flush it belongs to.
                QTimer::singleShot(0, [] { report(); });
            }
        }
        return false;
    }

private:
    static void report()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        QByteArray hwm = "0";
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    hwm = line.mid(6).trimmed().split(' ').value(0);
        }
        // The page caches' memory, as the engine counts it (no cache pool is
        // configured, so every page is counted as an overflow of the pool).
        long long cacheNow = 0, cacheHigh = 0;
        using Status64 = int (*)(int, long long *, long long *, int);
        constexpr int kPageCacheOverflow = 2;  // SQLITE_STATUS_PAGECACHE_OVERFLOW
        if (auto status = reinterpret_cast<Status64>(dlsym(RTLD_DEFAULT, "sqlite3_status64")))
            status(kPageCacheOverflow, &cacheNow, &cacheHigh, 0);
        const QByteArray out = "painted " + hwm + " " + QByteArray::number(cacheHigh / 1024) + "\n";
        if (write(1, out.constData(), size_t(out.size())) < 0)
            _exit(3);
        _exit(0);
    }

    QString m_window;
    bool m_fired = false;
};

void install()
{
    const QString window = qEnvironmentVariable("BRENIT_PROBE_WINDOW");
    if (window.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QCoreApplication::instance()->installEventFilter(new Probe(window));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
