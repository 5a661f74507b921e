/*
 * Verifies a database file on a worker thread and hands over the result on request. The worker
 * alone writes m_verdict while it runs, and the owner reads it only after join, so it needs no
 * lock; m_stop is shared and therefore atomic.
 */
#include "backgroundcheck.h"

#include <QDir>
#include <chrono>
#include <new>

namespace db {

void BackgroundFileCheck::start(const QString &path, const QString &key, const Schema &schema)
{
    // Assigning to a std::thread that is still joinable would end the program.
    stop();
    m_stop = false;
    m_verdict = Verdict();
    m_thread = std::thread([this, path, key, schema] {
        const auto stopped = [this] { return m_stop.load(); };
        // A file another program writes to for longer than the engine waits
        // is tried again a few times.
        for (int attempt = 1;; ++attempt) {
            try {
                verifyDatabaseFile(path, key, schema, stopped);
                m_verdict = Verdict();
                return;
            } catch (const Error &e) {
                m_verdict = Verdict{e.damaged(), e.message()};
            } catch (const std::bad_alloc &) {
                m_verdict = Verdict{false, QStringLiteral("无法检查数据库文件“%1”：内存不足。")
                                               .arg(QDir::toNativeSeparators(path))};
            }
            // Damage is final and is not tried again. Other errors get five attempts with pauses
            // of 10 times 50 ms, cut short by a stop.
            if (m_verdict.damaged || attempt == 5 || stopped())
                return;
            for (int i = 0; i < 10 && !stopped(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

BackgroundFileCheck::Verdict BackgroundFileCheck::verdict()
{
    if (!m_thread.joinable())
        return Verdict();
    // Joining makes the thread unjoinable, so a second call returns the default verdict.
    m_thread.join();
    return m_verdict;
}

void BackgroundFileCheck::stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_thread.join();
    m_verdict = Verdict();
}

} // namespace db
