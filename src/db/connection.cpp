/*
 * Opens a keyed SQLite file after checking it, then carries the SQL, nested transactions and
 * prepared statements that run on it. An open takes the advisory lock first, checks the file
 * through openChecked(), confirms that the path still names the same file, and loads the declared
 * column types before opened() is emitted. Closing runs the other way: datasets let go, an open
 * transaction is rolled back, statements are finalized, the handle is closed and the lock goes
 * last. Locks are counted in one table for the process, shared by the DatabaseLock objects.
 * Transaction depth picks the savepoint names and moves in step with the notice scopes.
 */
#include "connection.h"
#include "dataset.h"
#include "engineerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

[[noreturn]] void damagedFile(const QString &path)
{
    throw Error(QStringLiteral("无法打开数据库文件“%1”：文件已损坏。").arg(shown(path)), true);
}

bool readOnly(const QFileInfo &fi)
{
    return isReadOnly(fi.absoluteFilePath());
}

// Owns the engine handle until release() hands it on, so that a raise anywhere in openChecked()
// closes the file. sqlite3_close_v2 accepts null, which is what remains after release().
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

// Row order of table_info is the column order, with the name in column 1. An unknown table gives
// no rows and so an empty list, not an error.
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
    // The names in present must already be case-folded, as openChecked() collects them; only the
    // schema's side is folded here.
    for (const TableColumns &t : schema) {
        if (!present.contains(t.table.toCaseFolded()))
            return QStringLiteral("缺少数据表[%1]").arg(t.table);
        // A table given by name alone (see tablesOnly) is checked for presence only.
        if (t.columns.isEmpty())
            continue;
        const QStringList have = columnsOf(h, t.table);
        // Columns are compared by position, and extra ones may only follow. With A, B wanted, a
        // file holding A, B, X passes, while A, X, B is reported as B not being in column 2.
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

// Every file opened for writing uses the rollback journal (the file alone
// holds every commit): a file in another mode, such as a backup switched to
// write-ahead logging, has its log folded in and removed. Raises on a mode
// that cannot be set.
void useRollbackJournal(sqlite3 *h, const QString &path)
{
    try {
        Statement mode(h, QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (mode.step() && mode.column(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
            return;
    } catch (const Error &e) {
        if (e.damaged())
            damagedFile(path);
        cannotOpen(path, QStringLiteral("无法把文件改为本系统使用的日志方式：") + e.message());
    }
    cannotOpen(path, QStringLiteral("无法把文件改为本系统使用的日志方式。"));
}

// The file is there and, for writing, it and its folder are writable.
void checkPlace(const QString &path, bool forWriting)
{
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw Error(QStringLiteral("找不到数据库文件“%1”。").arg(shown(path)));
    // A rollback journal is written beside the file: the folder must be
    // writable as well.
    if (forWriting && (readOnly(fi) || readOnly(QFileInfo(fi.absolutePath()))))
        throw Error(QStringLiteral("无法以写入方式打开数据库文件“%1”：文件或其所在的文件夹是只读的。")
                        .arg(shown(path)));
}

// Opens the file with its key and checks that it is a database with the
// tables and columns, sound as far as check says (a whole check ends early
// once stopped() turns true); nothing is written.
sqlite3 *openChecked(const QString &path, const QString &key, const Schema &schema, bool forWriting,
                     FileCheck check, const std::function<bool()> &stopped = {})
{
    checkPlace(path, forWriting);
    const QFileInfo fi(path);
    Handle db;
    const QByteArray p = path.toUtf8();
    // One connection used by one thread: no mutex around every call.
    const int flags = (forWriting ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(p.constData(), &db.h, flags, nullptr) != SQLITE_OK)
        cannotOpen(path, engineError(db.h).message());
    const QByteArray k = key.toUtf8();
    // The key has to be given before anything is read. This call does not test it; the first
    // select below does.
    if (sqlite3_key(db.h, k.constData(), int(k.size())) != SQLITE_OK)
        cannotOpen(path, engineError(db.h).message());
    if (sqlite3_busy_timeout(db.h, 2000) != SQLITE_OK)
        cannotOpen(path, engineError(db.h).message());

    // A wrong key shows only when the first page is read.
    QStringList present;
    qint64 pages = -1, pageSize = -1;
    // Turns a failed read into a message. The low byte is the primary result code, without its
    // extended part. SQLITE_NOTADB is what a wrong key produces, so it is told as a wrong password
    // or foreign file even when the error counts as damage.
    const auto unreadable = [&](const Error &e) {
        const int code = sqlite3_errcode(db.h) & 0xff;
        if (e.damaged() && code != SQLITE_NOTADB)
            damagedFile(path);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            cannotOpen(path, QStringLiteral("其它程序正在写入此文件，请稍后再试。"));
        cannotOpen(path, QStringLiteral("密码错误或文件不是有效的数据库。"));
    };
    try {
        Statement st(db.h, QStringLiteral("select name from sqlite_master where type='table'"));
        while (st.step())
            present << st.column(0).toString().toCaseFolded();
    } catch (const Error &e) {
        unreadable(e);
    }
    // Comes after the first read, so that a wrong key has already been told as such, and before
    // the size check, because folding a log in can change both the page count and the file's size.
    if (forWriting)
        useRollbackJournal(db.h, path);
    try {
        pages = pragmaNumber(db.h, "PRAGMA page_count");
        pageSize = pragmaNumber(db.h, "PRAGMA page_size");
    } catch (const Error &e) {
        unreadable(e);
    }
    // A file cut short or grown: its size is not that of its pages (taken
    // after the first read, which may have rolled a journal back).
    const qint64 size = QFileInfo(path).size();
    // For example, 10 pages of 4096 bytes need exactly 40960 bytes; a file of 40000 is refused as
    // damaged. An empty file skips this test and is left to the schema check.
    if (size > 0 && (pageSize <= 0 || pages * pageSize != size))
        damagedFile(path);
    // A page cache that holds a small agency's whole file, so that its pages
    // are read and decrypted once, not at every reopen and matching; it takes
    // memory only for the pages read, and no more than its bound.
    if (forWriting) {
        // A negative cache_size is a number of KiB; a positive one would be a number of pages.
        const QByteArray cache = "PRAGMA cache_size=-" + QByteArray::number(pageCacheKiB(fi.size()));
        if (sqlite3_exec(db.h, cache.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            cannotOpen(path, engineError(db.h).message());
    }
    if (check == FileCheck::Whole) {
        // The engine calls this about every 1000 of its virtual machine steps, and a result other
        // than 0 ends the running statement with SQLITE_INTERRUPT. The handler points at the
        // caller's stopped, so it is taken off again below, before the handle is given out.
        if (stopped)
            sqlite3_progress_handler(
                db.h, 1000,
                [](void *stop) { return (*static_cast<const std::function<bool()> *>(stop))() ? 1 : 0; },
                const_cast<std::function<bool()> *>(&stopped));
        bool sound = false;
        try {
            Statement whole(db.h, QStringLiteral("PRAGMA quick_check"));
            // quick_check answers with the single row "ok" when it finds nothing; otherwise its
            // first row is already a finding. A read error that is neither an interruption nor a
            // busy file leaves sound false and ends as damage too.
            sound = whole.step() && whole.column(0).toString() == QLatin1String("ok");
        } catch (const Error &) {
            // Not read to the end, which says nothing of its pages.
            const int code = sqlite3_errcode(db.h) & 0xff;
            if (code == SQLITE_INTERRUPT)
                cannotOpen(path, QStringLiteral("检查被中断。"));
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
                cannotOpen(path, QStringLiteral("其它程序正在写入此文件，请稍后再试。"));
        }
        sqlite3_progress_handler(db.h, 0, nullptr, nullptr);
        if (!sound)
            damagedFile(path);
    }
    QString missing;
    try {
        missing = missingOfSchema(db.h, present, schema);
    } catch (const Error &) {
        // The key and the first page have already proved good here, so a failure to read a table's
        // columns is told as damage.
        damagedFile(path);
    }
    if (!missing.isEmpty())
        cannotOpen(path, QStringLiteral("文件不是本系统的数据库（%1）。").arg(missing));
    // SQLite may fall back to read-only access when the system refuses writing, and still report a
    // successful open, so the handle is asked what it really got.
    if (forWriting && sqlite3_db_readonly(db.h, "main") != 0)
        throw Error(QStringLiteral("无法以写入方式打开数据库文件“%1”：文件或其所在的文件夹是只读的。")
                        .arg(shown(path)));
    return db.release();
}

} // namespace

// The file's size plus a quarter, in KiB, within 2048 and the bound. A 1 MiB file gives 1024 + 256
// = 1280 and is raised to 2048; 100 MiB gives 102400 + 25600 = 128000; 200 MiB would give 256000
// and is cut to 196608.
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
    // What the process holds from the system. A holder may have asked for less: a Shared one can
    // join a lock taken as Exclusive.
    DatabaseLock::Kind kind = DatabaseLock::Shared;
    // Number of DatabaseLock objects sharing this entry; the system lock ends when it reaches 0.
    int holders = 0;
};

// Keyed by the absolute path of the lock file. The system ties such a lock to the opened file, not
// to the process, so a second open in this process would collide with its own first lock; the
// table lets later holders join instead.
QMap<QString, HeldLock> &heldLocks()
{
    static QMap<QString, HeldLock> locks;
    return locks;
}

// Why the lock file cannot be used, for the person (errno's value; made:
// when it was being created).
QString lockFileFault(const QString &file, int error, bool made)
{
    const QString name = shown(file);
    switch (error) {
    // acquire() also sets this code itself for whatever is not a regular file, not only for a
    // folder.
    case EISDIR:
        return QStringLiteral("锁文件“%1”的位置上是一个文件夹或其它非普通文件，请将其删除。").arg(name);
    case EACCES:
    case EPERM:
        return made ? QStringLiteral("没有在数据库所在的文件夹中创建锁文件“%1”的权限。").arg(name)
                    : QStringLiteral("没有读取锁文件“%1”的权限。").arg(name);
    case EROFS:
        return QStringLiteral("数据库所在的文件夹是只读的，无法创建锁文件“%1”。").arg(name);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("找不到锁文件“%1”所在的文件夹。").arg(name);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("磁盘已满，无法创建锁文件“%1”。").arg(name);
    case ENOLCK:
    case EINVAL:
    case EOPNOTSUPP:
        return QStringLiteral("数据库所在的文件系统不支持文件锁，无法使用锁文件“%1”。").arg(name);
    default:
        return QStringLiteral("无法使用锁文件“%1”（系统错误%2）。").arg(name).arg(error);
    }
}

// The file a path names now (device and inode); empty when none. An open
// file is not replaced on Windows, where every path names the file opened.
QByteArray fileIdentity(const QString &path)
{
#ifdef Q_OS_WIN
    return QFileInfo::exists(path) ? QByteArray("file") : QByteArray();
#else
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    // A file renamed over the path has another inode, so the text changes: device 5 and inode 12
    // give "5:12". open() compares two of these to notice a replacement.
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
#endif
}

} // namespace

bool isReadOnly(const QString &path)
{
    const QFileInfo fi(path);
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !fi.isWritable() || !(fi.permissions() & anyWrite);
}

void verifyDatabaseFile(const QString &path, const QString &key, const Schema &schema,
                        const std::function<bool()> &stopped)
{
    Handle db;
    // The handle is kept only to be closed on return; coming back without a raise is the result.
    // No DatabaseLock is taken here.
    db.h = openChecked(path, key, schema, false, FileCheck::Whole, stopped);
}

void verifyDatabaseFile(const QString &path, const QString &key, const QStringList &tables)
{
    verifyDatabaseFile(path, key, tablesOnly(tables));
}

Schema schemaOf(const QString &createSql)
{
    // The SQL is run in an empty database in memory and the names are read back, so SQLite itself
    // does the parsing.
    Handle db;
    if (sqlite3_open_v2(":memory:", &db.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("无法读取数据库结构。"));
    const QByteArray sql = createSql.toUtf8();
    if (sqlite3_exec(db.h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("无法读取数据库结构：%1").arg(engineError(db.h).message()));
    Schema out;
    // Row order in sqlite_master follows creation here. Names starting with sqlite are the
    // engine's own, such as sqlite_sequence, which AUTOINCREMENT brings along.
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
    // Whatever this object held is given up first, even if the new request then fails.
    release();
    m_fault.clear();
    const QString file = QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".lock");
    auto &locks = heldLocks();
    const auto it = locks.find(file);
    // Already held by this process, so the system is not asked. With one shared holder, another
    // shared request raises the count to 2, while an exclusive one is refused with fault() left
    // empty, since this is a matter of another holder.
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
    // A lock needs no write access: a lock file that this user may only
    // read (left by another user of a shared folder) serves as well.
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(file);
    // All sharing is allowed on the open itself, so other processes can open the lock file too;
    // only LockFileEx below decides who has the lock.
    const auto openLockFile = [&](DWORD access) {
        return CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), access,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    held.handle = openLockFile(GENERIC_READ | GENERIC_WRITE);
    if (held.handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        held.handle = openLockFile(GENERIC_READ);
    if (held.handle == INVALID_HANDLE_VALUE) {
        m_fault = QFileInfo(file).isDir() ? lockFileFault(file, EISDIR, false) : lockFileFault(file, EACCES, false);
        return false;
    }
    // The zeroed offset and a length of 1 lock the first byte, which need not exist. release()
    // must name the same range.
    OVERLAPPED at = {};
    const DWORD how = LOCKFILE_FAIL_IMMEDIATELY | (kind == Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(held.handle, how, 0, 1, 0, &at)) {
        CloseHandle(held.handle);
        return false;
    }
#else
    const QByteArray name = QFile::encodeName(file);
    bool made = true;
    // O_EXCL tells the creator from those who find the file, as only its creator may be expected
    // to succeed in changing its mode. O_CLOEXEC keeps a started program from inheriting the
    // descriptor, which would hold the lock on after this process lets go.
    held.fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (held.fd >= 0) {
        // Usable by every user of the folder, whatever this one's umask.
        ::fchmod(held.fd, 0666);
    } else if (errno == EEXIST) {
        made = false;
        held.fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (held.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            held.fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    struct stat st;
    if (held.fd >= 0 && (::fstat(held.fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(held.fd);
        held.fd = -1;
        // Set after the close, which may change errno, so that the fault text below names the real
        // obstacle.
        errno = EISDIR;
    }
    if (held.fd < 0) {
        m_fault = lockFileFault(file, errno, made);
        return false;
    }
    if (::flock(held.fd, (kind == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // Saved before the close can overwrite it. EWOULDBLOCK means that someone else has the
        // lock, and fault() then stays empty; open() relies on that to choose its message.
        const int why = errno;
        ::close(held.fd);
        if (why != EWOULDBLOCK)
            m_fault = lockFileFault(file, why, false);
        return false;
    }
#endif
    // Entered only once the system has granted the lock. HeldLock does not close its handle by
    // itself, so the failure paths above do it by hand, and from here on release() does.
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
    // An empty name marks this object as holding nothing, so a second release(), or the destructor
    // after one, does nothing.
    m_file.clear();
    if (it == locks.end())
        return;
    // Say an exclusive holder was joined by a shared one: the count is 2. When the exclusive one
    // leaves, 1 remains and the lock is lowered to shared, which lets other processes share it;
    // when the last one leaves, the handle is closed.
    if (--it->holders > 0) {
        if (m_kind == Exclusive && it->kind == Exclusive) {
            it->kind = Shared;
#ifdef Q_OS_WIN
            OVERLAPPED at = {};
            // The shared lock is laid over the exclusive one through the same handle, and the
            // unlock then removes the exclusive one first. Unlocking before that would leave a
            // moment in which another process could take the file.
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
    // The lock file itself stays on disk. Removing it could leave two processes holding locks on
    // different files of the same name.
    locks.erase(it);
}

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
    // Datasets are not owned and may outlive the connection; clearing their pointer keeps them
    // from reaching a destroyed object.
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
    // The previous file is closed even when opening the new one then fails.
    close();
    // Done before the lock is taken, because acquire() creates the lock file and would otherwise
    // leave one beside a database that does not exist. openChecked() repeats the check.
    checkPlace(path, true);
    // The lock first: while it is held nobody who takes it replaces the
    // file, so the file checked is the one worked on.
    std::unique_ptr<DatabaseLock> lock;
    if (m_locking) {
        lock = std::make_unique<DatabaseLock>();
        if (!lock->acquire(path, DatabaseLock::Shared))
            cannotOpen(path, lock->fault().isEmpty() ? QStringLiteral("其它程序正在压缩或恢复此数据库，请稍后再试。")
                                                     : lock->fault());
    }
    // A file put under the name meanwhile by someone who takes no lock: the
    // one the name leads to now is opened.
    sqlite3 *h = nullptr;
    // At most three attempts. The file's identity is taken before the open and compared after it.
    // A failure with the identity unchanged is a real one and is raised at once; a changed
    // identity means the result concerns another file, so the handle is dropped and the path is
    // tried again.
    for (int attempt = 1; !h; ++attempt) {
        const QByteArray named = fileIdentity(path);
        try {
            h = openChecked(path, key, m_required, true, check);
        } catch (const Error &) {
            // Checked partly on the file opened, partly on the one now named.
            if (attempt == 3 || fileIdentity(path) == named)
                throw;
            continue;
        }
        if (named.isEmpty() || fileIdentity(path) != named) {
            sqlite3_close_v2(h);
            h = nullptr;
            if (attempt == 3)
                cannotOpen(path, QStringLiteral("文件在打开时被其它程序替换，请稍后再试。"));
        }
    }
    // From here the connection owns the lock; until now the unique_ptr would have freed it on any
    // raise.
    m_lock = lock.release();
    m_db = h;
    m_path = path;
    m_depth = 0;
    // m_db has to be set first, since the statements used for loading run through this connection.
    // After a failure the state is undone here and not by close(), which would emit aboutToClose()
    // for an open that was never announced.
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
    // Emitted while the file is still open, so a slot can still use the connection.
    emit aboutToClose();
    // A copy, so that a dataset which unregisters itself while being told does not disturb the
    // loop.
    const auto datasets = m_datasets;
    for (Dataset *ds : datasets)
        ds->connectionClosing();
    // A plain ROLLBACK ends the outer transaction together with every savepoint in it, whatever
    // the depth.
    if (m_depth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    m_notices.dropAll();
    dropStatements();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_columnTypes.clear();
    // Freed after the handle is closed, so that whoever waits to replace the file cannot get the
    // lock while it is still open here. m_path is kept, and path() goes on naming the last file.
    delete m_lock;
    m_lock = nullptr;
}

namespace {
constexpr size_t kKeptStatements = 24;
}

// Hands the statement over to the caller, who gives it back through keepStatement(). Since it
// leaves the list, a second use of the same text at the same time gets null and needs a statement
// of its own. The loop runs from the newest to the oldest: with 3 kept, the indexes are 2, 1, 0.
sqlite3_stmt *Connection::takeStatement(const QByteArray &sql) const
{
    for (size_t i = m_kept.size(); i-- > 0;) {
        if (m_kept[i].sql == sql) {
            sqlite3_stmt *st = m_kept[i].st;
            m_kept.erase(m_kept.begin() + std::ptrdiff_t(i));
            return st;
        }
    }
    return nullptr;
}

// Takes over st in every case: it is either kept or finalized here, and the caller must not use it
// afterwards.
void Connection::keepStatement(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *st) const
{
    if (!st)
        return;
    // A statement of another (closed) handle, or whose last step failed,
    // is not kept.
    if (db != m_db || !m_db || sqlite3_reset(st) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_clear_bindings(st);
    // Two statements of the same text were in use at once; the one given back first stays and this
    // one goes.
    for (const KeptStatement &k : m_kept) {
        if (k.sql == sql) {
            sqlite3_finalize(st);
            return;
        }
    }
    // Statements are appended when given back, so the front one has gone unused the longest. With
    // 24 kept, the next new text pushes that one out.
    if (m_kept.size() >= kKeptStatements) {
        sqlite3_finalize(m_kept.front().st);
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back({sql, st});
}

void Connection::dropStatements()
{
    for (const KeptStatement &k : m_kept)
        sqlite3_finalize(k.st);
    m_kept.clear();
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    return m_db;
}

void Connection::raise(const QString &context) const
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接已关闭。"));
    throw engineError(m_db, context);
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

// Filled from open(), not after each statement: a table created later through exec() has type
// Unknown in columnType() until the file is opened again. Names are folded on both storing and
// looking up, so case does not matter.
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
            // In table_info, column 1 is the name and column 2 the declared type.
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
    // Asks the file each time, so unlike hasColumn() it also sees columns added since the open.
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
    // No row and a null in the first column give the caller the same result.
    return st.step() ? st.column(0) : Value();
}

void Connection::begin()
{
    // BEGIN IMMEDIATE claims the right to write at once, so a competing writer shows here and not
    // halfway through the work. Nested calls set savepoints named by the depth: sp1 at depth 1,
    // sp2 at depth 2.
    const QByteArray sql = m_depth == 0 ? QByteArray("BEGIN IMMEDIATE")
                                        : "SAVEPOINT sp" + QByteArray::number(m_depth);
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    // Counted only after the engine has agreed, so a failed begin() leaves the depth and the
    // notice scopes matched.
    ++m_depth;
    m_notices.beginScope();
}

void Connection::commit()
{
    if (m_depth <= 0)
        return;
    // The depth is one above the number in the name: at depth 3 the innermost savepoint is sp2. If
    // the engine refuses, the raise leaves depth and scope as they were, and the caller still has
    // a transaction to roll back.
    const QByteArray sql = m_depth == 1 ? QByteArray("COMMIT") : "RELEASE sp" + QByteArray::number(m_depth - 1);
    if (sqlite3_exec(handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(QString());
    // Lowered before the notices go out, so that a slot reacting to the outermost commit finds no
    // transaction open and can begin its own.
    --m_depth;
    m_notices.commitScope();
}

void Connection::rollback()
{
    if (m_depth <= 0 || !m_db)
        return;
    if (m_depth == 1) {
        // The result is ignored, because after some errors SQLite has already rolled back by
        // itself and refuses this one; the depth must come down either way.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = "sp" + QByteArray::number(m_depth - 1);
        // ROLLBACK TO undoes the work but leaves the savepoint standing; RELEASE removes it, so
        // the next begin() at this depth can use the name again.
        sqlite3_exec(m_db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
    --m_depth;
    m_notices.rollbackScope();
}

void Connection::registerDataset(Dataset *ds)
{
    // Registering twice has no effect, so close() tells each dataset once.
    if (!m_datasets.contains(ds))
        m_datasets.append(ds);
}

void Connection::unregisterDataset(Dataset *ds)
{
    m_datasets.removeAll(ds);
}

} // namespace db
