#pragma once
// A database handle opened bare: the file, its key and the program's own
// page cache (db::pageCacheKiB), nothing checked. The floor of start-up's
// opening.
#include "baselines.h"
#include "db/connection.h"
#include <sys/stat.h>

namespace bench {

inline sqlite3 *openBare(const char *path, const char *key)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(path, &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK
        || sqlite3_key(h, key, int(std::strlen(key))) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: cannot open %s\n", path);
        std::exit(1);
    }
    struct stat st = {};
    const long long bytes = ::stat(path, &st) == 0 ? (long long)st.st_size : 0;
    const std::string cache = "PRAGMA cache_size=-" + std::to_string(db::pageCacheKiB(bytes));
    execOrDie(h, cache.c_str());
    return h;
}

} // namespace bench
