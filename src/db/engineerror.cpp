#include "engineerror.h"

#include <QtGlobal>
#include <sqlite3.h>

namespace db {

QString engineSentence(int resultCode)
{
    switch (resultCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("编号重复：已有相同编号的记录，不能再保存一次。");
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("必须填写的数据为空，不能保存。");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral("数据与相关的记录不符，不能保存。");
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("数据库文件已被移走或替换，无法写入，请重新启动本系统。");
    case SQLITE_IOERR_NOMEM:
        return QStringLiteral("内存不足，数据库操作失败。");
    default:
        break;
    }
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("数据库正被其它程序写入，等待超时，请稍后再试。");
    case SQLITE_LOCKED:
        return QStringLiteral("数据表正被本系统的另一操作使用，请稍后再试。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间已满，无法写入数据库。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件或其所在的文件夹是只读的，无法写入。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件或它的日志文件：文件可能已被移走，或者其所在的文件夹是只读的。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时发生磁盘错误。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，请用备份恢复。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据不符合数据库的规则，不能保存。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足，数据库操作失败。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("没有访问数据库文件的权限。");
    case SQLITE_TOOBIG:
        return QStringLiteral("数据太长，无法存入数据库。");
    case SQLITE_NOLFS:
        return QStringLiteral("文件系统不支持这么大的文件，无法写入数据库。");
    case SQLITE_PROTOCOL:
        return QStringLiteral("数据库的加锁出错，请稍后再试。");
    case SQLITE_SCHEMA:
        return QStringLiteral("数据库的结构已被改变，请再试一次。");
    case SQLITE_MISMATCH:
        return QStringLiteral("数据的类型与数据库中的不符。");
    case SQLITE_ERROR:
        return QStringLiteral("数据库无法执行此操作。");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("数据库操作被中止。");
    default:
        return QStringLiteral("数据库操作失败（错误代码%1）。").arg(resultCode);
    }
}

namespace {

// Raw calls: a failure here must not come back to engineError.
bool quickCheckFails(sqlite3 *h)
{
    sqlite3_stmt *check = nullptr;
    const bool sound = sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK
                       && sqlite3_step(check) == SQLITE_ROW
                       && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return !sound;
}

} // namespace

QString damagedFileMessage()
{
    return engineSentence(SQLITE_CORRUPT);
}

Error engineError(sqlite3 *h, const QString &context)
{
    const int code = h ? sqlite3_extended_errcode(h) : SQLITE_NOMEM;
    const QString own = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
    qWarning("database error %d: %s%s", code, qUtf8Printable(own),
             context.isEmpty() ? "" : qUtf8Printable(QStringLiteral(" (") + context + QLatin1Char(')')));
    if (code == SQLITE_CONSTRAINT_TRIGGER && !own.isEmpty())
        return Error(own);
    const int primary = code & 0xff;
    if (primary == SQLITE_ERROR && quickCheckFails(h))
        return Error(damagedFileMessage(), true);
    return Error(engineSentence(code), primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

} // namespace db
