/*
 * Both classes work by scope. A Transaction begins in its constructor and rolls back in its
 * destructor unless commit() got through; a ReadTransaction always ends in ROLLBACK.
 */
#include "transaction.h"

namespace db {

Transaction::Transaction(Connection *conn) : m_conn(conn)
{
    m_conn->begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_conn->rollback();
}

ReadTransaction::ReadTransaction(Connection *conn)
{
    if (conn->transactionDepth() > 0)
        return;
    conn->exec(QStringLiteral("BEGIN"));
    try {
        // BEGIN alone takes no lock in SQLite; this first read takes it, and an unreadable file
        // raises here.
        conn->scalar(QStringLiteral("select count(*) from sqlite_master"));
    } catch (...) {
        conn->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    m_conn = conn;
}

ReadTransaction::~ReadTransaction()
{
    if (!m_conn || !m_conn->isOpen())
        return;
    try {
        m_conn->exec(QStringLiteral("ROLLBACK"));
    } catch (const Error &) {
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    // m_done is set after the call, so a commit that raises still leads to the rollback.
    m_conn->commit();
    m_done = true;
}

} // namespace db
