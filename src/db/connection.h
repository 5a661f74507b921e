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
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Dataset;
class DatabaseLock;

// A table and its columns in order, as a file must hold them (more tables,
// and more columns after these, may be there).
struct TableColumns {
    QString table;
    QStringList columns;
};
using Schema = QVector<TableColumns>;

// The tables and columns that the SQL creates, in its order.
Schema schemaOf(const QString &createSql);

// How far a file is checked before it is opened.
enum class FileCheck {
    // The key, the file's size against its page count and the schema; a
    // damaged page elsewhere shows when it is first read.
    Structure,
    // That and every page read and checked.
    Whole,
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Tables a file must hold to be opened, with their columns (the data
    // module gives them); tables alone when given as names.
    void setRequiredTables(const QStringList &tables);
    void setRequiredSchema(const Schema &schema) { m_required = schema; }
    QStringList requiredTables() const;
    Schema requiredSchema() const { return m_required; }

    // Opens an existing file with its key for reading and writing; never
    // creates one. A missing, damaged, foreign or read-only file, a wrong key
    // or a file without the required tables and columns raises db::Error and
    // is left untouched. The file is checked as far as check says. While
    // open, the connection holds a shared DatabaseLock on the file (unless
    // set off), taken before the file is opened and checked, and refuses a
    // file that another process holds exclusively; the file opened is the
    // one the path names once the lock is held. Damage raises an error that
    // says so (Error::damaged).
    void open(const QString &path, const QString &key, FileCheck check = FileCheck::Structure);
    void setLocking(bool on) { m_locking = on; }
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

    // The prepared statements a connection keeps by their text, for the
    // next Statement of the same text: taken out while in use; given back
    // reset with no value bound (one that fails its reset is finalized).
    // The few most recent are kept; all are finalized at the close.
    sqlite3_stmt *takeStatement(const QByteArray &sql) const;
    void keepStatement(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *st) const;

signals:
    void aboutToClose();
    void opened();

private:
    void loadColumnTypes();
    void dropStatements();
    struct KeptStatement {
        QByteArray sql;
        sqlite3_stmt *st;
    };
    mutable std::vector<KeptStatement> m_kept;

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_depth = 0;
    QVector<Dataset *> m_datasets;
    Schema m_required;
    bool m_locking = true;
    DatabaseLock *m_lock = nullptr;
    // Table -> column -> declared type, keyed by folded names.
    QHash<QString, QHash<QString, ColumnType>> m_columnTypes;
    ChangeNotices m_notices;
};

// The page cache of a connection to a file of this size, in KiB: enough to
// hold a small agency's whole file, bounded so that the memory stays the
// same as the agency grows.
qint64 pageCacheKiB(qint64 fileBytes);
constexpr qint64 kPageCacheBoundKiB = 192 * 1024;

// Parameter -> type of the column it is compared with or assigned to
// ("[col] op :p", ":p op [col]", "[T].[col] op :p", "set [col]=:p"), the
// column looked up in the tables the statement names (a qualified column in
// its own table; an unqualified one in the innermost select that has it).
QHash<QString, ColumnType> paramColumnTypes(const Connection *conn, const QString &sql);

// Marked read-only for this process: no write permission, or no write bit
// at all (which the super user would otherwise pass).
bool isReadOnly(const QString &path);

// Checks without disturbing any open connection that the file opens with the
// key, holds the tables and columns and that every page is sound; raises
// db::Error with the message that open() would give. The file is opened
// read-only and left untouched. A check that stopped() ends (it is asked
// while the pages are read) raises an error that is not of damage.
void verifyDatabaseFile(const QString &path, const QString &key, const Schema &schema,
                        const std::function<bool()> &stopped = {});
void verifyDatabaseFile(const QString &path, const QString &key, const QStringList &tables);

// An advisory lock on the lock file beside a database file (its name +
// ".lock"), which the system releases when the process ends. Every copy of
// the program holds it shared while the database is open; whoever replaces
// the file takes it exclusively. Within one process the lock is counted:
// a shared holder shares what the process holds; when an exclusive holder
// lets go while others still hold it, the lock becomes shared.
class DatabaseLock {
public:
    enum Kind { Shared, Exclusive };
    DatabaseLock() = default;
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // Takes the lock without waiting; false when another process (or, for
    // an exclusive lock, another holder in this process) has it, or when the
    // lock file cannot be used (fault() says why). The lock file is made
    // for every user of the folder; one this user may only read serves.
    bool acquire(const QString &databasePath, Kind kind);
    void release();
    bool held() const { return !m_file.isEmpty(); }
    // Why the last acquire could not use the lock file, for the person;
    // empty when it failed because another holder had the lock.
    QString fault() const { return m_fault; }

private:
    QString m_file;
    QString m_fault;
    Kind m_kind = Shared;
};

} // namespace db
