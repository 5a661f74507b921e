/*
 * Makes database files for tests and damages chosen pages in them. The damage functions ask SQLite
 * for page numbers over a keyed connection, close it, and only then change bytes in the file
 * through spoilPage(). damageMemoOverflow() also uses memoRead() to see what each change does to a
 * read. A failure that is noticed prints its reason to stderr and aborts the process, so callers
 * get no error to handle.
 */
#include "testdb.h"
#include <QFile>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace testdb {

void create(const QString &path, const QString &sql, const QString &key)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "testdb: cannot create %s\n", qPrintable(path));
        std::abort();
    }
    const QByteArray k = key.toUtf8();
    // The key has to be set before the first statement touches the file; an empty one leaves the
    // database unencrypted.
    if (!k.isEmpty())
        sqlite3_key(db, k.constData(), int(k.size()));
    char *err = nullptr;
    const QByteArray s = "PRAGMA journal_mode=DELETE;" + sql.toUtf8();
    if (sqlite3_exec(db, s.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "testdb: %s\n", err);
        std::abort();
    }
    sqlite3_close(db);
}

void copyShipped(const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(QString::fromUtf8(BRENIT_SHIPPED_DB), path)) {
        std::fprintf(stderr, "testdb: cannot copy the shipped database\n");
        std::abort();
    }
    // The copy takes over the source's permissions, so a read-only source would otherwise give a
    // database the tests cannot write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

[[noreturn]] void giveUp(const char *what)
{
    std::fprintf(stderr, "testdb: %s\n", what);
    std::abort();
}

sqlite3 *openKeyed(const QString &path, const QString &key)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        giveUp("cannot open the file");
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    return db;
}

qint64 number(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
        giveUp(sqlite3_errmsg(db));
    const qint64 n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

void spoilPage(const QString &path, qint64 page, qint64 pageSize)
{
    QFile f(path);
    // Pages count from 1: page 3 of 4096 bytes is changed from offset 2 * 4096 + 2048 = 10240.
    // Inverting the same 16 bytes again restores them.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * pageSize + pageSize / 2))
        giveUp("cannot spoil the page");
    QByteArray bytes = f.read(16);
    for (char &c : bytes)
        c = char(~c);
    f.seek((page - 1) * pageSize + pageSize / 2);
    f.write(bytes);
}

} // namespace

void damageRootPage(const QString &path, const QString &name, const QString &key)
{
    sqlite3 *db = openKeyed(path, key);
    const QByteArray sql = "select rootpage from sqlite_master where name='" + name.toUtf8() + "'";
    const qint64 page = number(db, sql);
    const qint64 pageSize = number(db, "PRAGMA page_size");
    sqlite3_close(db);
    // Views and triggers have root page 0, and page 1 holds the schema table itself. A name that
    // is not found has already ended in number().
    if (page < 2)
        giveUp("no such table or index");
    spoilPage(path, page, pageSize);
}

// The step's answer to a read of the listing's memo.
int memoRead(const QString &path, const QString &listing, const QString &key)
{
    // A new connection has no pages cached, so the read sees the bytes now in the file.
    sqlite3 *db = openKeyed(path, key);
    sqlite3_stmt *memo = nullptr;
    const QByteArray read = "select [房源信息],[业主姓名] from [房源信息] where [房源编号]='" + listing.toUtf8() + "'";
    if (sqlite3_prepare_v2(db, read.constData(), -1, &memo, nullptr) != SQLITE_OK)
        giveUp(sqlite3_errmsg(db));
    const int rc = sqlite3_step(memo);
    sqlite3_finalize(memo);
    sqlite3_close(db);
    return rc;
}

void damageMemoOverflow(const QString &path, const QString &listing, const QString &key)
{
    sqlite3 *db = openKeyed(path, key);
    // Without free pages the insert adds its pages at the end of the file.
    if (number(db, "PRAGMA freelist_count") != 0 && sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        giveUp(sqlite3_errmsg(db));
    const qint64 before = number(db, "PRAGMA page_count");
    // hex() turns the 12000 bytes into 24000 characters, so with 4096-byte pages the row spills
    // over several overflow pages.
    const QByteArray insert = "insert into [房源信息] ([房源编号],[登记日期],[当前状态],[房源信息],[业主姓名])"
                              " values ('" + listing.toUtf8() + "','2024-03-01','正常状态',"
                              " hex(randomblob(12000)),'王先生')";
    if (sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        giveUp(sqlite3_errmsg(db));
    const qint64 after = number(db, "PRAGMA page_count");
    const qint64 pageSize = number(db, "PRAGMA page_size");
    sqlite3_close(db);
    // The last page of the chain is among the new ones; spoiled twice, a
    // page is whole again.
    for (qint64 page = after; page > before; --page) {
        // With 100 pages before and 106 after, pages 106 down to 101 are tried. One that draws any
        // other answer is restored before the next, so a single page ends up damaged.
        spoilPage(path, page, pageSize);
        if (memoRead(path, listing, key) == SQLITE_ERROR)
            return;
        spoilPage(path, page, pageSize);
    }
    giveUp("the engine did not answer with its plain error code");
}

} // namespace testdb
