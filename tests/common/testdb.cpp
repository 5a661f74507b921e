/*
 * Replaces whatever database file is at a path with one a test can use, either built from SQL or
 * copied. A failed open, script or copy aborts the whole process, so callers have no result to
 * check.
 */
#include "testdb.h"
#include <QFile>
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
    // The key has to be set before the first statement touches the file.
    const QByteArray k = key.toUtf8();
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
    // QFile::copy carries the source's permissions over, so a read-only original would give a copy
    // that tests can't write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace testdb
