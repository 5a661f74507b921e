#include "connection.h"
#include "dataset.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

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

QString quotedName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList columnsOf(sqlite3 *h, const QString &table)
{
    QStringList out;
    Statement info(h, QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)));
    while (info.step())
        out << info.column(1).toString();
    return out;
}

// What the file lacks of the schema, for the person; empty when nothing.
QString missingOfSchema(sqlite3 *h, const QStringList &present, const Schema &schema)
{
    for (const TableColumns &t : schema) {
        if (!present.contains(t.table.toCaseFolded()))
            return QStringLiteral("缺少数据表[%1]").arg(t.table);
        if (t.columns.isEmpty())
            continue;
        const QStringList have = columnsOf(h, t.table);
        for (int i = 0; i < t.columns.size(); ++i) {
            const QString want = t.columns[i].toCaseFolded();
            if (i < have.size() && have[i].toCaseFolded() == want)
                continue;
            const bool elsewhere = std::any_of(have.begin(), have.end(),
                                               [&](const QString &c) { return c.toCaseFolded() == want; });
            return elsewhere ? QStringLiteral("数据表[%1]的字段[%2]不在第%3列").arg(t.table, t.columns[i]).arg(i + 1)
                             : QStringLiteral("数据表[%1]缺少字段[%2]").arg(t.table, t.columns[i]);
        }
    }
    return QString();
}

qint64 pragmaNumber(sqlite3 *h, const char *pragma)
{
    Statement st(h, QString::fromLatin1(pragma));
    return st.step() ? st.column(0).toInt() : -1;
}

// Opens the file with its key and checks that it is a database with the
// tables and columns, sound as far as check says; nothing is written.
sqlite3 *openChecked(const QString &path, const QString &key, const Schema &schema, bool forWriting,
                     FileCheck check)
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
    if (sqlite3_open_v2(p.constData(), &db.h, flags, nullptr) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(db.h ? sqlite3_errmsg(db.h) : "out of memory"));
    const QByteArray k = key.toUtf8();
    if (sqlite3_key(db.h, k.constData(), int(k.size())) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));
    if (sqlite3_busy_timeout(db.h, 2000) != SQLITE_OK)
        cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));

    // A wrong key shows only when the first page is read.
    QStringList present;
    qint64 pages = -1, pageSize = -1;
    try {
        Statement st(db.h, QStringLiteral("select name from sqlite_master where type='table'"));
        while (st.step())
            present << st.column(0).toString().toCaseFolded();
        pages = pragmaNumber(db.h, "PRAGMA page_count");
        pageSize = pragmaNumber(db.h, "PRAGMA page_size");
    } catch (const Error &) {
        if ((sqlite3_errcode(db.h) & 0xff) == SQLITE_CORRUPT)
            cannotOpen(path, QStringLiteral("文件已损坏。"));
        cannotOpen(path, QStringLiteral("密码错误或文件不是有效的数据库。"));
    }
    // A file cut short or grown: its size is not that of its pages (taken
    // after the first read, which may have rolled a journal back).
    const qint64 size = QFileInfo(path).size();
    if (size > 0 && (pageSize <= 0 || pages * pageSize != size))
        cannotOpen(path, QStringLiteral("文件已损坏。"));
    // A page cache that holds a small agency's whole file, so that its pages
    // are read and decrypted once, not at every reopen and matching; it takes
    // memory only for the pages read, and no more than its bound.
    if (forWriting) {
        const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(pageCacheKiB(fi.size()));
        if (sqlite3_exec(db.h, cache.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db.h)));
    }
    if (check == FileCheck::Whole) {
        bool sound = false;
        try {
            Statement whole(db.h, QStringLiteral("PRAGMA quick_check"));
            sound = whole.step() && whole.column(0).toString() == QLatin1String("ok");
        } catch (const Error &) {
        }
        if (!sound)
            cannotOpen(path, QStringLiteral("文件已损坏。"));
    }
    QString missing;
    try {
        missing = missingOfSchema(db.h, present, schema);
    } catch (const Error &) {
        cannotOpen(path, QStringLiteral("文件已损坏。"));
    }
    if (!missing.isEmpty())
        cannotOpen(path, QStringLiteral("文件不是本系统的数据库（%1）。").arg(missing));
    if (forWriting && sqlite3_db_readonly(db.h, "main") != 0)
        throw Error(QStringLiteral("无法以写入方式打开数据库文件“%1”：文件或其所在的文件夹是只读的。")
                        .arg(shown(path)));
    return db.release();
}

} // namespace

qint64 pageCacheKiB(qint64 fileBytes)
{
    return std::clamp<qint64>(fileBytes / 1024 + fileBytes / 4096, 2048, kPageCacheBoundKiB);
}

namespace {

Schema tablesOnly(const QStringList &tables)
{
    Schema out;
    for (const QString &t : tables)
        out.append(TableColumns{t, {}});
    return out;
}

// This process's locks, by lock file: the handle and its holders.
struct HeldLock {
#ifdef Q_OS_WIN
    HANDLE handle = INVALID_HANDLE_VALUE;
#else
    int fd = -1;
#endif
    DatabaseLock::Kind kind = DatabaseLock::Shared;
    int holders = 0;
};

QMap<QString, HeldLock> &heldLocks()
{
    static QMap<QString, HeldLock> locks;
    return locks;
}

} // namespace

void verifyDatabaseFile(const QString &path, const QString &key, const Schema &schema)
{
    Handle db;
    db.h = openChecked(path, key, schema, false, FileCheck::Whole);
}

void verifyDatabaseFile(const QString &path, const QString &key, const QStringList &tables)
{
    verifyDatabaseFile(path, key, tablesOnly(tables));
}

Schema schemaOf(const QString &createSql)
{
    Handle db;
    if (sqlite3_open_v2(":memory:", &db.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("无法读取数据库结构。"));
    const QByteArray sql = createSql.toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(db.h, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw Error(QStringLiteral("无法读取数据库结构：%1").arg(why));
    }
    Schema out;
    Statement list(db.h, QStringLiteral("select name from sqlite_master where type='table'"
                                        " and name not like 'sqlite%' order by rowid"));
    while (list.step())
        out.append(TableColumns{list.column(0).toString(), {}});
    for (TableColumns &t : out)
        t.columns = columnsOf(db.h, t.table);
    return out;
}

bool DatabaseLock::acquire(const QString &databasePath, Kind kind)
{
    release();
    const QString file = QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".lock");
    auto &locks = heldLocks();
    const auto it = locks.find(file);
    if (it != locks.end()) {
        if (kind == Exclusive)
            return false;
        ++it->holders;
        m_file = file;
        m_kind = Shared;
        return true;
    }
    HeldLock held;
    held.kind = kind;
    held.holders = 1;
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(file);
    held.handle = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held.handle == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED at = {};
    const DWORD how = LOCKFILE_FAIL_IMMEDIATELY | (kind == Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(held.handle, how, 0, 1, 0, &at)) {
        CloseHandle(held.handle);
        return false;
    }
#else
    held.fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (held.fd < 0)
        return false;
    if (::flock(held.fd, (kind == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(held.fd);
        return false;
    }
#endif
    locks.insert(file, held);
    m_file = file;
    m_kind = kind;
    return true;
}

void DatabaseLock::release()
{
    if (m_file.isEmpty())
        return;
    auto &locks = heldLocks();
    const auto it = locks.find(m_file);
    m_file.clear();
    if (it == locks.end())
        return;
    if (--it->holders > 0) {
        if (m_kind == Exclusive && it->kind == Exclusive) {
            it->kind = Shared;
#ifdef Q_OS_WIN
            OVERLAPPED at = {};
            LockFileEx(it->handle, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
            UnlockFileEx(it->handle, 0, 1, 0, &at);
#else
            ::flock(it->fd, LOCK_SH | LOCK_NB);
#endif
        }
        return;
    }
#ifdef Q_OS_WIN
    CloseHandle(it->handle);
#else
    ::close(it->fd);
#endif
    locks.erase(it);
}

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
    for (Dataset *ds : m_datasets)
        ds->m_conn = nullptr;
}

void Connection::setRequiredTables(const QStringList &tables)
{
    m_required = tablesOnly(tables);
}

QStringList Connection::requiredTables() const
{
    QStringList out;
    for (const TableColumns &t : m_required)
        out << t.table;
    return out;
}

void Connection::open(const QString &path, const QString &key, FileCheck check)
{
    close();
    sqlite3 *h = openChecked(path, key, m_required, true, check);
    if (m_locking) {
        auto lock = std::make_unique<DatabaseLock>();
        if (!lock->acquire(path, DatabaseLock::Shared)) {
            sqlite3_close_v2(h);
            throw Error(QStringLiteral("无法打开数据库文件“%1”：其它程序正在压缩或恢复此数据库，请稍后再试。")
                            .arg(shown(path)));
        }
        m_lock = lock.release();
    }
    m_db = h;
    m_path = path;
    m_depth = 0;
    try {
        loadColumnTypes();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_columnTypes.clear();
        delete m_lock;
        m_lock = nullptr;
        throw;
    }
    emit opened();
}

void Connection::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        ds->connectionClosing();
    if (m_depth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_notices.dropAll();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_columnTypes.clear();
    delete m_lock;
    m_lock = nullptr;
}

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

Value Connection::scalar(const QString &sql, const QHash<QString, Value> &params)
{
    Statement st(this, sql);
    st.bind(params, paramColumnTypes(this, sql));
    return st.step() ? st.column(0) : Value();
}

void Connection::begin()
{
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
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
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
