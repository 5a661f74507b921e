#pragma once
// File operations of the maintenance that fail at one chosen step: the step
// is either refused (nothing done) or done and then reported as failed.
#include "maintenance/dbfiles.h"
#include <QStringList>
#include <functional>
#include <optional>

class FailingOps : public maintenance::FileOps {
public:
    enum Mode { Refuse, FailAfterDoing };

    // failAt: 1-based number of the step that fails; 0: none fails.
    explicit FailingOps(int failAt = 0, Mode mode = Refuse) : m_failAt(failAt), m_mode(mode)
    {
        maintenance::setFileOps(this);
    }
    ~FailingOps() override { maintenance::setFileOps(nullptr); }

    int steps() const { return m_steps; }
    bool failed() const { return m_failAt > 0 && m_steps >= m_failAt; }
    QStringList log() const { return m_log; }
    // Runs before every step (tests look at the program's state here).
    std::function<void(const QString &step)> onStep;

    bool copy(const QString &from, const QString &to) override
    {
        return step(QStringLiteral("copy"), [&] { return FileOps::copy(from, to); });
    }
    bool rename(const QString &from, const QString &to) override
    {
        return step(QStringLiteral("rename"), [&] { return FileOps::rename(from, to); });
    }
    bool remove(const QString &path) override
    {
        return step(QStringLiteral("remove"), [&] { return FileOps::remove(path); });
    }
    bool exportKeyed(const QString &from, const QString &to, const QString &key) override
    {
        return step(QStringLiteral("export"), [&] { return FileOps::exportKeyed(from, to, key); });
    }
    // The free space the file system reports; unset, the real one.
    std::optional<qint64> freeBytes;
    qint64 freeSpace(const QString &folder) override { return freeBytes ? *freeBytes : FileOps::freeSpace(folder); }

private:
    bool step(const QString &name, const std::function<bool()> &op)
    {
        ++m_steps;
        m_log << name;
        if (onStep)
            onStep(name);
        if (m_steps != m_failAt)
            return op();
        if (m_mode == FailAfterDoing)
            op();
        return false;
    }

    int m_failAt;
    Mode m_mode;
    int m_steps = 0;
    QStringList m_log;
};
