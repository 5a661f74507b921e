/*
 * Holds change notices back while transaction scopes are open and emits them as Qt signals. Each
 * scope has its own list: an inner commit appends it to the enclosing one, the outermost commit
 * sends it, and a rollback discards it.
 */
#include "changes.h"

#include <utility>

namespace db {

void ChangeNotices::announce(Change change, Entity entity, const QString &key)
{
    Notice n{change, entity, key};
    if (m_pending.empty())
        send(n);
    else
        m_pending.back().push_back(std::move(n));
}

bool ChangeNotices::announceReset()
{
    m_resetFailed = false;
    emit reset();
    return !std::exchange(m_resetFailed, false);
}

void ChangeNotices::beginScope()
{
    m_pending.emplace_back();
}

void ChangeNotices::commitScope()
{
    if (m_pending.empty())
        return;
    // Taken off the stack before sending, so a slot that announces in turn finds no scope open and
    // its notice goes out at once.
    std::vector<Notice> done = std::move(m_pending.back());
    m_pending.pop_back();
    if (!m_pending.empty()) {
        auto &outer = m_pending.back();
        outer.insert(outer.end(), done.begin(), done.end());
        return;
    }
    for (const Notice &n : done)
        send(n);
}

void ChangeNotices::rollbackScope()
{
    if (!m_pending.empty())
        m_pending.pop_back();
}

void ChangeNotices::dropAll()
{
    m_pending.clear();
}

void ChangeNotices::send(const Notice &n)
{
    emit changed(n.change, n.entity, n.key);
}

} // namespace db
