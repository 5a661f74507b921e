#pragma once
// Small keyed databases made by a test, and copies of the shipped one.
#include <QString>

namespace testdb {

inline const char *const kKey = "mq31kd94pzxa";

// Creates a keyed database file from SQL (fails the process on error).
void create(const QString &path, const QString &sql, const QString &key = QString::fromLatin1(kKey));
// Copies the shipped database to path.
void copyShipped(const QString &path);

// Spoils the root page of a table or index of a keyed file (bytes in its
// middle changed): the page fails the codec's check when it is read.
void damageRootPage(const QString &path, const QString &name, const QString &key = QString::fromLatin1(kKey));
// Adds a listing of that number whose memo fills a chain of overflow pages
// and spoils the last page of the chain: a read of the memo then fails with
// the engine's plain error code (SQLITE_ERROR, "SQL logic error or missing
// database", not SQLITE_CORRUPT); the process ends when it does not.
void damageMemoOverflow(const QString &path, const QString &listing,
                        const QString &key = QString::fromLatin1(kKey));

} // namespace testdb
