#include "dbfiles.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <sqlite3.h>
#include <algorithm>
#include <optional>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace maintenance {

namespace {

FileOps g_realOps;
FileOps *g_ops = nullptr;

// flush() only hands Qt's buffer to the operating system; the second call pushes it on to the
// disk. Both must succeed before a rename, or a power cut could leave the new name on incomplete
// data.
bool syncToDisk(QFile &f)
{
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

const QString kOtherCopy = QStringLiteral("可能是其它程序也打开了此数据库，请退出其它程序后再试。");

// The shared check of a keyed file: the key, the tables and columns, every
// page readable. Returns what is wrong, empty when nothing.
QString fileProblem(const QString &path, const QString &key, const db::Schema &schema)
{
    try {
        db::verifyDatabaseFile(path, key, schema);
        return QString();
    } catch (const db::Error &e) {
        return e.message().isEmpty() ? QStringLiteral("文件已损坏。") : e.message();
    }
}

bool checkDatabaseFile(const QString &path, const QString &key, const db::Schema &schema)
{
    return fileProblem(path, key, schema).isEmpty();
}

// A connection of the maintenance itself, on a file it works on under the
// exclusive lock.
void openUnlocked(db::Connection &c, const QString &path, const QString &key)
{
    c.setLocking(false);
    c.open(path, key);
}

// Both names lead to the same file, through links on either side.
bool samePlace(const QString &a, const QString &b)
{
#ifndef Q_OS_WIN
    struct stat x, y;
    if (::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0)
        return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
#endif
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// A name beside the database for a file the maintenance writes or deletes,
// never one that leads to the file kept.
QString apartFrom(const QString &name, const QString &kept)
{
    QString out = name;
    for (int n = 2; samePlace(out, kept); ++n)
        out = name + QString::number(n);
    return out;
}

// What keeps the maintenance from writing beside the database: a read-only
// folder, or less free space than a copy of the file takes. Empty when
// nothing; prefix starts the sentence.
QString writeProblem(const QString &databasePath, const QString &prefix)
{
    const QFileInfo fi(databasePath);
    if (db::isReadOnly(fi.absolutePath()))
        return prefix + QStringLiteral("数据库文件所在的文件夹是只读的！");
    const qint64 free = fileOps().freeSpace(fi.absolutePath());
    if (free >= 0 && free < fi.size())
        return prefix + QStringLiteral("磁盘空间不足，请腾出空间后再试！");
    return QString();
}

// Opens the restore's copy for writing once, which puts it in the rollback
// journal the program uses, and checks it as a backup: what is wrong, empty
// when nothing.
QString backupProblem(const QString &copy, const QString &key, const db::Schema &schema)
{
    try {
        db::Connection c;
        openUnlocked(c, copy, key);
    } catch (const db::Error &) {
        // Said by the check below, which opens it as start-up would.
    }
    QString problem = fileProblem(copy, key, schema);
    if (!problem.isEmpty()) {
        const qsizetype why = problem.indexOf(QStringLiteral("”："));
        return QStringLiteral("所选文件不是本系统的数据备份文件！\n") + (why < 0 ? problem : problem.mid(why + 2));
    }
    try {
        db::Connection c;
        openUnlocked(c, copy, key);
        if (c.scalar(QStringLiteral("select count(*) from [操作人员]")).toInt() > 0)
            return QString();
    } catch (const db::Error &e) {
        return QStringLiteral("所选文件不是本系统的数据备份文件！\n") + e.message();
    }
    return QStringLiteral("所选备份文件中没有任何操作人员，恢复后将无人能登录本系统，不能用它恢复！");
}

// Row counts of every table, in name order; empty when the file cannot be read.
QList<qint64> rowCounts(db::Connection *c, const QStringList &tables)
{
    QList<qint64> out;
    for (const QString &t : tables) {
        QString quoted = t;
        // A double quote inside a quoted SQL identifier is written twice: a"b goes into the
        // statement as "a""b".
        quoted.replace(u'"', QStringLiteral("\"\""));
        out << c->scalar(QStringLiteral("select count(*) from \"%1\"").arg(quoted)).toInt();
    }
    return out;
}

// The compacted copy holds what the original holds.
bool sameContent(const QString &original, const QString &copy, const QString &key, const db::Schema &required)
{
    try {
        db::Connection a;
        openUnlocked(a, original, key);
        const db::Schema schema = TableSchema(&a);
        const QStringList tables = TableNames(&a);
        const QList<qint64> counts = rowCounts(&a, tables);
        a.close();
        if (!checkDatabaseFile(copy, key, schema + required))
            return false;
        db::Connection b;
        openUnlocked(b, copy, key);
        const db::Schema copied = TableSchema(&b);
        const bool sameColumns = std::equal(schema.begin(), schema.end(), copied.begin(), copied.end(),
                                            [](const db::TableColumns &x, const db::TableColumns &y) {
                                                return x.table == y.table && x.columns == y.columns;
                                            });
        return sameColumns && TableNames(&b) == tables && rowCounts(&b, tables) == counts;
    } catch (const db::Error &) {
        return false;
    }
}

Result failed(const QString &text)
{
    return Result{false, text};
}

// Runs what shows the replaced file; false when it could not show it.
bool shownWithout(const std::function<bool()> &shown)
{
    try {
        return !shown || shown();
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

FileOps::~FileOps() = default;

bool Reopen(db::Connection *conn, const QString &path, const QString &key)
{
    try {
        conn->open(path, key);
        return true;
    } catch (const db::Error &e) {
        qWarning("the database did not reopen: %s", qUtf8Printable(e.message()));
        return false;
    }
}

QString ReopenFailure()
{
    return QStringLiteral("数据库无法重新打开，本系统必须退出，请重新启动本系统！");
}

bool FileOps::copy(const QString &from, const QString &to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QFile dst(to);
    if (!dst.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (;;) {
        // Reads at most 1048576 bytes at a time; a file of 2.5 times that size takes three reads
        // with data and a fourth, empty one that ends the loop.
        const QByteArray buffer = src.read(1 << 20);
        if (buffer.isEmpty())
            break;
        if (dst.write(buffer) != buffer.size())
            return false;
    }
    // An empty read means either the end or a read error, so both are tested here before the copy
    // counts as complete.
    return src.error() == QFileDevice::NoError && src.atEnd() && syncToDisk(dst);
}

// Windows needs the flag to replace an existing target, and write-through makes the call wait
// until the move is on disk. The POSIX call replaces the target by itself.
bool FileOps::rename(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const QString f = QDir::toNativeSeparators(from);
    const QString t = QDir::toNativeSeparators(to);
    return MoveFileExW(reinterpret_cast<LPCWSTR>(f.utf16()), reinterpret_cast<LPCWSTR>(t.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool FileOps::remove(const QString &path)
{
    const QFileInfo fi(path);
    // exists() follows links and reports a dangling one as absent, hence the extra test. Such a
    // link, like a folder, then fails isFile() and gives false.
    if (!fi.exists() && !fi.isSymLink())
        return true;
    return fi.isFile() && QFile::remove(path);
}

qint64 FileOps::freeSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

bool FileOps::exportKeyed(const QString &from, const QString &to, const QString &key)
{
    // The connection opens files without creating them: the attached file
    // starts as an empty one.
    QFile created(to);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    created.close();
    try {
        db::Connection c;
        openUnlocked(c, from, key);
        c.exec(QStringLiteral("ATTACH DATABASE :path AS compacted KEY :key"),
               {{QStringLiteral("path"), to}, {QStringLiteral("key"), key}});
        c.scalar(QStringLiteral("select sqlcipher_export('compacted')"));
        c.exec(QStringLiteral("DETACH DATABASE compacted"));
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

FileOps &fileOps()
{
    return g_ops ? *g_ops : g_realOps;
}

void setFileOps(FileOps *ops)
{
    g_ops = ops;
}

QStringList TableNames(db::Connection *conn)
{
    QStringList out;
    // The fixed order lets callers compare two lists with ==. The filter leaves out SQLite's own
    // tables, such as sqlite_sequence.
    db::Statement st(conn, QStringLiteral(
        "select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
    while (st.step())
        out << st.column(0).toString();
    return out;
}

db::Schema TableSchema(db::Connection *conn)
{
    db::Schema out;
    for (const QString &t : TableNames(conn))
        out.append(db::TableColumns{t, conn->tableColumns(t)});
    return out;
}

Result CopyBackup(const QString &databasePath, const QString &target, const QString &key,
                  const db::Schema &schema, db::Connection *holder)
{
    FileOps &ops = fileOps();
    const QString working = target + QStringLiteral(".tmp");
    bool copied = false;
    {
        std::optional<db::ReadTransaction> still;
        if (holder)
            still.emplace(holder);
        copied = ops.remove(working) && ops.copy(databasePath, working);
    }
    if (!copied) {
        ops.remove(working);
        return failed(QStringLiteral("备份失败，无法写入备份文件！"));
    }
    if (!checkDatabaseFile(working, key, schema)) {
        ops.remove(working);
        return failed(checkDatabaseFile(databasePath, key, schema)
                          ? QStringLiteral("备份失败，写入的备份文件未通过检查，原有的备份未被替换！")
                          : QStringLiteral("备份失败，数据库文件已损坏，请用备份恢复！"));
    }
    if (ops.rename(working, target))
        return Result{true, QString()};
    ops.remove(working);
    return failed(QStringLiteral("备份失败，无法写入备份文件！"));
}

Result BackupDatabase(const QString &databasePath, const QString &folder, const QString &key,
                      const db::Schema &schema, db::Connection *holder)
{
    const QString dir = QDir::fromNativeSeparators(folder.trimmed());
    if (dir.isEmpty())
        return failed(QStringLiteral("备份路径不能为空！"));
    if (!QFileInfo(dir).isDir())
        return failed(QStringLiteral("备份路径不存在！"));
    return CopyBackup(databasePath, QDir(dir).filePath(QStringLiteral("brenit.wkb")), key, schema, holder);
}

Result RestoreDatabase(db::Connection *conn, const QString &backupFile, const QString &databasePath,
                       const QString &key, const std::function<bool()> &shown)
{
    const QFileInfo source(backupFile);
    if (!source.exists())
        return failed(QStringLiteral("恢复文件不存在！"));
    if (!source.isFile())
        return failed(QStringLiteral("请选择要恢复的备份文件！"));
    if (samePlace(backupFile, databasePath))
        return failed(QStringLiteral("不能用正在使用的数据库文件恢复！"));
    const QString cannotWrite = writeProblem(databasePath, QStringLiteral("恢复失败，"));
    if (!cannotWrite.isEmpty())
        return failed(cannotWrite);

    db::Schema schema = conn->requiredSchema();
    try {
        if (schema.isEmpty() && conn->isOpen()) {
            schema = TableSchema(conn);
        } else if (schema.isEmpty()) {
            db::Connection live;
            openUnlocked(live, databasePath, key);
            schema = TableSchema(&live);
        }
    } catch (const db::Error &) {
    }
    if (schema.isEmpty())
        return failed(QStringLiteral("无法读取当前的数据库文件！"));

    FileOps &ops = fileOps();
    // The chosen file may be one of the restore's own (a killed restore
    // leaves them): it is read, never written.
    const QString restored = apartFrom(databasePath + QStringLiteral(".new"), backupFile);
    const QString previous = apartFrom(databasePath + QStringLiteral(".old"), backupFile);
    // What a killed run left beside the copy would be played into it.
    bool copied = true;
    for (const char *side : {"-journal", "-wal", "-shm", ""})
        copied = copied && ops.remove(restored + QLatin1String(side));
    if (!copied || !ops.copy(backupFile, restored)) {
        const QString why = writeProblem(databasePath, QStringLiteral("恢复失败，"));
        ops.remove(restored);
        return failed(why.isEmpty() ? QStringLiteral("恢复失败，无法复制恢复文件！") : why);
    }
    const QString problem = backupProblem(restored, key, schema);
    if (!problem.isEmpty()) {
        ops.remove(restored);
        return failed(problem);
    }

    conn->close();
    db::DatabaseLock lock;
    if (!lock.acquire(databasePath, db::DatabaseLock::Exclusive)) {
        ops.remove(restored);
        if (!Reopen(conn, databasePath, key))
            return failed(ReopenFailure());
        return failed(QStringLiteral("恢复失败,") + kOtherCopy);
    }
    bool kept = false;
    if (ops.remove(previous) && ops.copy(databasePath, previous)) {
        kept = true;
        if (ops.rename(restored, databasePath) && Reopen(conn, databasePath, key) && shownWithout(shown)) {
            ops.remove(previous);
            return Result{true, QString()};
        }
    }
    // Back to the previous file; a partial copy of it is dropped, a whole one
    // that could not be put back is left beside the database.
    conn->close();
    // A disk that filled up says so (the copies still take their space here).
    const QString found = writeProblem(databasePath, QStringLiteral("恢复失败，"));
    ops.remove(restored);
    const bool putBack = kept && checkDatabaseFile(previous, key, schema) && ops.rename(previous, databasePath);
    if (!kept)
        ops.remove(previous);
    if (!Reopen(conn, databasePath, key))
        return failed(ReopenFailure());
    if (!putBack && kept)
        return failed(QStringLiteral("恢复失败！"));
    return failed(found.isEmpty() ? QStringLiteral("恢复失败，原数据已保留！") : found + QStringLiteral("原数据已保留。"));
}

QString CompactionProblem(const QString &databasePath)
{
    return writeProblem(databasePath, QStringLiteral("压缩失败，"));
}

Result CompactDatabase(const QString &databasePath, const QString &workPath, const QString &key,
                       const db::Schema &required)
{
    const QString cannotWrite = CompactionProblem(databasePath);
    if (!cannotWrite.isEmpty())
        return failed(cannotWrite);
    db::DatabaseLock lock;
    if (!lock.acquire(databasePath, db::DatabaseLock::Exclusive))
        return failed(QStringLiteral("压缩失败,") + kOtherCopy);
    FileOps &ops = fileOps();
    const QString work = apartFrom(workPath, databasePath);
    QString why;
    if (!ops.remove(work))
        why = QStringLiteral("压缩失败，无法删除上次留下的压缩文件！");
    else if (!ops.exportKeyed(databasePath, work, key))
        why = QStringLiteral("压缩失败，无法写入压缩后的文件！");
    else if (!sameContent(databasePath, work, key, required))
        why = QStringLiteral("压缩失败，压缩后的文件与原文件不符，原文件已保留！");
    else if (!ops.rename(work, databasePath))
        why = QStringLiteral("压缩失败，无法用压缩后的文件替换原文件！");
    else
        return Result{true, QString()};
    // A folder that became read-only or a disk that filled up says so (the
    // copy still takes its space here).
    const QString found = CompactionProblem(databasePath);
    ops.remove(work);
    return failed(found.isEmpty() ? why : found);
}

} // namespace maintenance
