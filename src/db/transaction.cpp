/*
 * Ties a connection's begin to a commit or a rollback; m_done is set only after commit returns, so
 * a throwing commit still rolls back.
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

void Transaction::commit()
{
    if (m_done)
        return;
    m_conn->commit();
    m_done = true;
}

} // namespace db
