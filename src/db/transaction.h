#pragma once
// A scoped transaction: rolled back unless committed. Nested scopes use
// savepoints, so an inner failure undoes only what the inner scope wrote when
// the outer one catches it.
#include "connection.h"

namespace db {

class Transaction {
public:
    explicit Transaction(Connection *conn);
    ~Transaction();
    void commit();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection *m_conn;
    bool m_done = false;
};

// A read transaction: while it lives no other connection commits to the file
// (a commit elsewhere waits, up to its busy wait), so the file stays whole
// and unchanged, a journal left by a crash rolled back first. Nothing is
// written. Raises when the file cannot be read; inside a transaction of the
// connection it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection *conn);
    ~ReadTransaction();

    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Connection *m_conn = nullptr;
};

} // namespace db
