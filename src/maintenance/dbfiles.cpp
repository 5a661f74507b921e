#include "dbfiles.h"

#include "db/connection.h"
#include "db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace maintenance {

namespace {

FileOps g_realOps;
FileOps *g_ops = nullptr;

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

// A name beside the database for a file the maintenance writes, never that
// of the chosen file.
QString apartFrom(const QString &name, const QFileInfo &chosen)
{
    return QFileInfo(name).absoluteFilePath() == chosen.absoluteFilePath() ? name + QStringLiteral("2") : name;
}

// Row counts of every table, in name order; empty when the file cannot be read.
QList<qint64> rowCounts(db::Connection *c, const QStringList &tables)
{
    QList<qint64> out;
    for (const QString &t : tables) {
        QString quoted = t;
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

bool reopen(db::Connection *conn, const QString &path, const QString &key)
{
    try {
        conn->open(path, key);
        return true;
    } catch (const db::Error &) {
        return false;
    }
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

bool FileOps::copy(const QString &from, const QString &to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QFile dst(to);
    if (!dst.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (;;) {
        const QByteArray buffer = src.read(1 << 20);
        if (buffer.isEmpty())
            break;
        if (dst.write(buffer) != buffer.size())
            return false;
    }
    return src.error() == QFileDevice::NoError && src.atEnd() && syncToDisk(dst);
}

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
    if (!fi.exists() && !fi.isSymLink())
        return true;
    return fi.isFile() && QFile::remove(path);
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
                  const db::Schema &schema)
{
    FileOps &ops = fileOps();
    const QString working = target + QStringLiteral(".tmp");
    if (!ops.remove(working) || !ops.copy(databasePath, working)) {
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
                      const db::Schema &schema)
{
    const QString dir = QDir::fromNativeSeparators(folder.trimmed());
    if (dir.isEmpty())
        return failed(QStringLiteral("备份路径不能为空！"));
    if (!QFileInfo(dir).isDir())
        return failed(QStringLiteral("备份路径不存在！"));
    return CopyBackup(databasePath, QDir(dir).filePath(QStringLiteral("brenit.wkb")), key, schema);
}

Result RestoreDatabase(db::Connection *conn, const QString &backupFile, const QString &databasePath,
                       const QString &key, const std::function<bool()> &shown)
{
    const QFileInfo source(backupFile);
    if (!source.exists())
        return failed(QStringLiteral("恢复文件不存在！"));
    if (!source.isFile())
        return failed(QStringLiteral("请选择要恢复的备份文件！"));
    if (source.canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath())
        return failed(QStringLiteral("不能用正在使用的数据库文件恢复！"));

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
    const QString restored = apartFrom(databasePath + QStringLiteral(".new"), source);
    const QString previous = apartFrom(databasePath + QStringLiteral(".old"), source);
    if (!ops.remove(restored) || !ops.copy(backupFile, restored)) {
        ops.remove(restored);
        return failed(QStringLiteral("恢复失败，无法复制恢复文件！"));
    }
    const QString problem = fileProblem(restored, key, schema);
    if (!problem.isEmpty()) {
        ops.remove(restored);
        const qsizetype why = problem.indexOf(QStringLiteral("”："));
        return failed(QStringLiteral("所选文件不是本系统的数据备份文件！\n")
                      + (why < 0 ? problem : problem.mid(why + 2)));
    }

    conn->close();
    db::DatabaseLock lock;
    if (!lock.acquire(databasePath, db::DatabaseLock::Exclusive)) {
        ops.remove(restored);
        if (!reopen(conn, databasePath, key))
            return failed(QStringLiteral("恢复失败，数据库无法打开！"));
        return failed(QStringLiteral("恢复失败,") + kOtherCopy);
    }
    bool kept = false;
    if (ops.remove(previous) && ops.copy(databasePath, previous)) {
        kept = true;
        if (ops.rename(restored, databasePath) && reopen(conn, databasePath, key) && shownWithout(shown)) {
            ops.remove(previous);
            return Result{true, QString()};
        }
    }
    // Back to the previous file; a partial copy of it is dropped, a whole one
    // that could not be put back is left beside the database.
    conn->close();
    ops.remove(restored);
    const bool putBack = kept && checkDatabaseFile(previous, key, schema) && ops.rename(previous, databasePath);
    if (!kept)
        ops.remove(previous);
    if (!reopen(conn, databasePath, key))
        return failed(QStringLiteral("恢复失败，数据库无法打开！"));
    return failed(putBack || !kept ? QStringLiteral("恢复失败，原数据已保留！") : QStringLiteral("恢复失败！"));
}

Result CompactDatabase(const QString &databasePath, const QString &workPath, const QString &key,
                       const db::Schema &required)
{
    const QString refused = QStringLiteral("压缩失败,") + kOtherCopy;
    db::DatabaseLock lock;
    if (!lock.acquire(databasePath, db::DatabaseLock::Exclusive))
        return failed(refused);
    FileOps &ops = fileOps();
    if (ops.remove(workPath) && ops.exportKeyed(databasePath, workPath, key)
        && sameContent(databasePath, workPath, key, required) && ops.rename(workPath, databasePath))
        return Result{true, QString()};
    ops.remove(workPath);
    return failed(refused);
}

} // namespace maintenance
