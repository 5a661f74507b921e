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

} // namespace db
