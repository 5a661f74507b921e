#pragma once
// Small keyed databases made by a test, and copies of the shipped one.
#include <QString>

namespace testdb {

inline const char *const kKey = "mq31kd94pzxa";

// Creates a keyed database file from SQL (fails the process on error).
void create(const QString &path, const QString &sql, const QString &key = QString::fromLatin1(kKey));
// Copies the shipped database to path.
void copyShipped(const QString &path);

} // namespace testdb
