#pragma once
// The one database connection: a keyed SQLCipher file.
#include "changes.h"
#include "value.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Dataset;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Opens an existing file with its key; never creates one. A missing file,
    // a wrong key or a file that is not a database raises db::Error.
    void open(const QString &path, const QString &key);
    // Closes every dataset of this connection, then the file.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Runs one statement with named parameters (":name" markers).
    // Returns the number of rows changed.
    int exec(const QString &sql, const QHash<QString, Value> &params = {});
    // First column of the first row, or null.
    Value scalar(const QString &sql, const QHash<QString, Value> &params = {});

    sqlite3 *handle() const;  // raises when closed
    qint64 lastInsertRowId() const;

    // Declared type of a column name in any table of the file (first table
    // that has it), Unknown when no table has it.
    ColumnType columnTypeByName(const QString &column) const;
    // Columns of a table in physical order.
    QStringList tableColumns(const QString &table) const;

    // Transaction depth bookkeeping for db::Transaction.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Notices of committed changes (see changes.h).
    ChangeNotices *notices() { return &m_notices; }

    void registerDataset(Dataset *ds);
    void unregisterDataset(Dataset *ds);

    [[noreturn]] void raise(const QString &context) const;
    // Prepares one statement; raises on a syntax error.
    sqlite3_stmt *prepare(const QString &sql) const;
    // Steps a statement to its end and finalizes it; raises on failure.
    void runToEnd(sqlite3_stmt *st) const;

signals:
    void aboutToClose();
    void opened();

private:
    void loadColumnTypes();

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_depth = 0;
    QVector<Dataset *> m_datasets;
    QHash<QString, ColumnType> m_columnTypes;
    ChangeNotices m_notices;
};

// Binds values to a prepared statement: each parameter takes the type of its
// value; dates take the stored form of the column they are compared with.
void bindParams(Connection *conn, sqlite3_stmt *stmt, const QString &sql,
                const QHash<QString, Value> &params);
// The same with the compared-column types worked out once per text.
QHash<QString, ColumnType> paramColumnTypes(const Connection *conn, const QString &sql);
void bindParamsTyped(sqlite3_stmt *stmt, const QHash<QString, Value> &params,
                     const QHash<QString, ColumnType> &types);

} // namespace db
