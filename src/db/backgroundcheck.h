#pragma once
// The whole-file check of a database file (verifyDatabaseFile) on a thread
// of its own, with a read-only connection of its own: whoever starts it goes
// on while every page is read, and asks for the verdict when it needs it.
#include "connection.h"
#include <QString>
#include <atomic>
#include <thread>

namespace db {

class BackgroundFileCheck {
public:
    struct Verdict {
        bool damaged = false;  // a page or the file's structure failed
        QString problem;       // for the person; empty when the file is sound
    };

    BackgroundFileCheck() = default;
    ~BackgroundFileCheck() { stop(); }
    BackgroundFileCheck(const BackgroundFileCheck &) = delete;
    BackgroundFileCheck &operator=(const BackgroundFileCheck &) = delete;

    // Starts checking the file; a check still running is stopped first.
    void start(const QString &path, const QString &key, const Schema &schema);
    // True from start() until the verdict has been taken or the check stopped.
    bool pending() const { return m_thread.joinable(); }
    // Waits for the end of the check and gives its verdict, once; a sound
    // one when no check is pending.
    Verdict verdict();
    // Ends a running check at once, without a verdict.
    void stop();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    Verdict m_verdict;
};

} // namespace db
