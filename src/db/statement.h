#pragma once
// One prepared statement, finalized on every path. Every failure of
// prepare, bind or step raises db::Error.
#include "value.h"
#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

class Statement {
public:
    // Prepares one statement of the text; over a connection, a statement of
    // the same text that the connection keeps is taken instead (reset, no
    // value bound), and given back to it at the end.
    Statement(const Connection *conn, const QString &sql);
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();

    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *handle() const { return m_st; }

    // Binds the ":name" markers: each takes the type of its value; a text or
    // date compared with a date column takes that column's stored form (a
    // text that is no date raises). An unbound marker binds null.
    void bind(const QHash<QString, Value> &params, const QHash<QString, ColumnType> &types = {});
    // Binds one marker by position (1-based) as the value's stored form.
    void bindAt(int index, const Value &v);

    // True while a row is there, false at the end; raises on failure.
    bool step();
    // Steps to the end; returns the rows changed.
    int run();

    int columnCount() const;
    // A column of the current row as stored (integer, real, text or null).
    Value column(int c) const;

private:
    [[noreturn]] void fail() const;
    void prepare(const QByteArray &sql);
    void release();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
    const Connection *m_conn = nullptr;  // the keeper, when taken from one
    QByteArray m_sql;
};

} // namespace db
