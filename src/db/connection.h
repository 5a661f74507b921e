#pragma once
// The one database connection: a keyed SQLCipher file.
#include "changes.h"
#include "statement.h"
#include "value.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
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

    // Tables a file must hold to be opened (the data module gives them).
    void setRequiredTables(const QStringList &tables) { m_requiredTables = tables; }
    QStringList requiredTables() const { return m_requiredTables; }

    // Opens an existing file with its key for reading and writing; never
    // creates one. A missing, damaged, foreign or read-only file, a wrong key
    // or a file without the required tables raises db::Error and is left
    // untouched.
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

    // Declared type of a column of a table, Unknown when it has none.
    ColumnType columnType(const QString &table, const QString &column) const;
    bool hasColumn(const QString &table, const QString &column) const;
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

signals:
    void aboutToClose();
    void opened();

private:
    void loadColumnTypes();

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_depth = 0;
    QVector<Dataset *> m_datasets;
    QStringList m_requiredTables;
    // Table -> column -> declared type, keyed by folded names.
    QHash<QString, QHash<QString, ColumnType>> m_columnTypes;
    ChangeNotices m_notices;
};

// Parameter -> type of the column it is compared with or assigned to
// ("[col] op :p", ":p op [col]", "[T].[col] op :p", "set [col]=:p"), the
// column looked up in the tables the statement names (a qualified column in
// its own table; an unqualified one in the innermost select that has it).
QHash<QString, ColumnType> paramColumnTypes(const Connection *conn, const QString &sql);

// Checks without disturbing any open connection that the file opens with the
// key and holds the tables; raises db::Error with the message that open()
// would give. The file is opened read-only and left untouched.
void verifyDatabaseFile(const QString &path, const QString &key, const QStringList &tables);

} // namespace db
