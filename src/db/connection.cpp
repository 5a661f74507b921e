/*
 * Opens a keyed SQLite file and holds the one handle through which statements, datasets and
 * transactions work. openChecked tests the file before open() adopts its handle, and
 * loadColumnTypes then caches the declared column types. begin, commit and rollback move m_depth,
 * the SQLite savepoints and the notice scopes in step, so a notice leaves only after the outermost
 * commit. Failures to open or to start or commit a transaction are thrown as Error.
 */
#include "connection.h"
#include "dataset.h"
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void cannotOpen(const QString &path, const QString &why)
{
    throw Error(QStringLiteral("无法打开数据库文件“%1”：%2").arg(shown(path), why));
}

// Marked read-only: no write permission for this process, or no write bit
// at all (which the super user would otherwise pass).
bool readOnly(const QFileInfo &fi)
{
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !fi.isWritable() || !(fi.permissions() & anyWrite);
}

// Owns the handle until release(), so a throw anywhere in openChecked closes it. sqlite3_close_v2
// does nothing for null, which covers a handle already released or not yet opened.
struct Handle {
    sqlite3 *h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
    sqlite3 *release()
    {
        sqlite3 *out = h;
        h = nullptr;
        return out;
    }
};

// Opens the file with its key and checks that it is a sound database with
// the tables; nothing is written.
sqlite3 *openChecked(const QString &path, const QString &key, const QStringList &tables, bool forWriting)
{
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw Error(QStringLiteral("找不到数据库文件“%1”。").arg(shown(path)));
    // A rollback journal is written beside the file: the folder must be
    // writable as well.
    if (forWriting && (readOnly(fi) || readOnly(QFileInfo(fi.absolutePath()))))
        throw Error(QStringLiteral("无法以写入方式打开数据库文件“%1”：文件或其所在的文件夹是只读的。")
                        .arg(shown(path)));
    Handle db;
    const QByteArray p = path.toUtf8();
    // One connection used by one thread: no mutex around every call.
    const int flags = (forWriting ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands back a handle even when opening fails, and the message is read from it;
    // null means it could not be allocated.
    if (sqlite3_open_v2(p.constData(), &db.h, flags, nullptr) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(db.h ? sqlite3_errmsg(db.h) : "out of memory"));
    const QByteArray k = key.toUtf8();
    // The key has to be set before the first read, which would otherwise take the encrypted pages
    // as they are.
    if (sqlite3_key(db.h, k.constData(), int(k.size())) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));
    // Waits up to two seconds for a lock held elsewhere before a call fails as busy.
    if (sqlite3_busy_timeout(db.h, 2000) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));

    // A wrong key shows only when the first page is read.
    QStringList present;
    try {
        Statement st(db.h, QStringLiteral("select name from sqlite_master where type='table'"));
        while (st.step())
            present << st.column(0).toString().toCaseFolded();
    } catch (const Error &) {
        // The low byte is the primary result code, so extended forms count too: 267 & 0xff is 11,
        // SQLITE_CORRUPT.
        if ((sqlite3_errcode(db.h) & 0xff) == SQLITE_CORRUPT)
            cannotOpen(path, QStringLiteral("文件已损坏。"));
        cannotOpen(path, QStringLiteral("密码错误或文件不是有效的数据库。"));
    }
    // A page cache that may hold the whole file, so that the pages of the
    // listing and customer tables are read and decrypted once, not at every
    // reopen and matching; it takes memory only for the pages read.
    if (forWriting) {
        const qint64 cacheKiB = std::max<qint64>(2048, fi.size() / 1024 + fi.size() / 4096);
        const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(cacheKiB);
        if (sqlite3_exec(db.h, cache.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));
    }
    // Stays false if the check throws, so an unreadable page and a reported defect end in the same
    // message.
    bool sound = false;
    try {
        Statement check(db.h, QStringLiteral("PRAGMA quick_check"));
        sound = check.step() && check.column(0).toString() == QLatin1String("ok");
    } catch (const Error &) {
    }
    if (!sound)
        cannotOpen(path, QStringLiteral("文件已损坏。"));
    for (const QString &t : tables) {
        if (!present.contains(t.toCaseFolded()))
            cannotOpen(path, QStringLiteral("文件不是本系统的数据库（缺少数据表[%1]）。").arg(t));
    }
    // SQLite may fall back to read-only access although writing was requested, so the mode
    // actually granted is asked for.
    if (forWriting && sqlite3_db_readonly(db.h, "main") != 0)
        throw Error(QStringLiteral("无法以写入方式打开数据库文件“%1”：文件或其所在的文件夹是只读的。")
                        .arg(shown(path)));
    return db.release();
}

} // namespace

// Returns normally if the file passes, and throws otherwise. The handle serves the checks alone
// and is closed on return.
void verifyDatabaseFile(const QString &path, const QString &key, const QStringList &tables)
{
    Handle db;
    db.h = openChecked(path, key, tables, false);
}

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
    // Datasets may outlive the connection, so their back pointers are cleared.
    for (Dataset *ds : m_datasets)
        ds->m_conn = nullptr;
}

void Connection::open(const QString &path, const QString &key)
{
    // The old database is closed first: if the new file fails its checks, the object is left
    // closed and does not return to the old one.
    close();
    sqlite3 *h = openChecked(path, key, m_requiredTables, true);
    // Set before loadColumnTypes, whose statements run through this connection; the catch block
    // undoes it if the loading fails.
    m_db = h;
    m_path = path;
    m_depth = 0;
    try {
        loadColumnTypes();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_columnTypes.clear();
        throw;
    }
    emit opened();
}

void Connection::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    // Loops over a copy, so a dataset that registers or unregisters meanwhile does not disturb the
    // iteration.
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        ds->connectionClosing();
    // A plain ROLLBACK ends the transaction at any depth, savepoints included; the waiting notices
    // are then dropped because their writes are gone.
    if (m_depth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_notices.dropAll();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_columnTypes.clear();
}

// Throws when closed, so callers such as begin and lastInsertRowId need no null test of their own.
sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    return m_db;
}

void Connection::raise(const QString &context) const
{
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("数据库连接已关闭。");
    throw Error(context.isEmpty() ? msg : msg + QStringLiteral(" (") + context + QLatin1Char(')'));
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

static QString tableInfoSql(const QString &table)
{
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted);
}

void Connection::loadColumnTypes()
{
    m_columnTypes.clear();
    QStringList tables;
    Statement list(this, QStringLiteral("select name from sqlite_master where type='table' order by rowid"));
    while (list.step())
        tables << list.column(0).toString();
    for (const QString &t : tables) {
        QHash<QString, ColumnType> &cols = m_columnTypes[t.toCaseFolded()];
        Statement info(this, tableInfoSql(t));
        while (info.step()) {
            // table_info gives the column's name in field 1 and its declared type in field 2.
            const QByteArray decl = info.column(2).toString().toUtf8();
            cols.insert(info.column(1).toString().toCaseFolded(), columnTypeFromDecl(decl.constData()));
        }
    }
}

ColumnType Connection::columnType(const QString &table, const QString &column) const
{
    const auto t = m_columnTypes.constFind(table.toCaseFolded());
    if (t == m_columnTypes.constEnd())
        return ColumnType::Unknown;
    return t->value(column.toCaseFolded(), ColumnType::Unknown);
}

bool Connection::hasColumn(const QString &table, const QString &column) const
{
    const auto t = m_columnTypes.constFind(table.toCaseFolded());
    return t != m_columnTypes.constEnd() && t->contains(column.toCaseFolded());
}

// Asks the database and not the cache, whose names are case-folded and unordered; this keeps the
// spelling and the declared order.
QStringList Connection::tableColumns(const QString &table) const
{
    QStringList out;
    Statement info(this, tableInfoSql(table));
    while (info.step())
        out << info.column(1).toString();
    return out;
}

int Connection::exec(const QString &sql, const QHash<QString, Value> &params)
{
    Statement st(this, sql);
    st.bind(params, paramColumnTypes(this, sql));
    return st.run();
}

// Gives the first column of the first row, or a default Value when there is no row.
Value Connection::scalar(const QString &sql, const QHash<QString, Value> &params)
{
    Statement st(this, sql);
    st.bind(params, paramColumnTypes(this, sql));
    return st.step() ? st.column(0) : Value();
}

void Connection::begin()
{
    // The outermost level takes the write lock at once, so a conflict shows here and not halfway
    // through the work. Deeper levels are savepoints named by depth: two calls from zero issue
    // BEGIN IMMEDIATE and SAVEPOINT sp1, and two commits then issue RELEASE sp1 and COMMIT.
    const QByteArray sql = m_depth == 0 ? QByteArray("BEGIN IMMEDIATE")
                                        : "SAVEPOINT sp" + QByteArray::number(m_depth);
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    ++m_depth;
    m_notices.beginScope();
}

void Connection::commit()
{
    if (m_depth <= 0)
        return;
    const QByteArray sql = m_depth == 1 ? QByteArray("COMMIT") : "RELEASE sp" + QByteArray::number(m_depth - 1);
    // On failure the depth and the notice scope stay as they were, so the caller can still roll
    // back.
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    // Lowered before the notices go out, so a subscriber that starts a transaction gets the right
    // level.
    --m_depth;
    m_notices.commitScope();
}

void Connection::rollback()
{
    if (m_depth <= 0 || !m_db)
        return;
    if (m_depth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = "sp" + QByteArray::number(m_depth - 1);
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE removes
        // it, so the name is free for the next begin.
        sqlite3_exec(m_db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
    --m_depth;
    m_notices.rollbackScope();
}

void Connection::registerDataset(Dataset *ds)
{
    if (!m_datasets.contains(ds))
        m_datasets.append(ds);
}

void Connection::unregisterDataset(Dataset *ds)
{
    m_datasets.removeAll(ds);
}

} // namespace db
