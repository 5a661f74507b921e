// Builds a keyed database file from SQL scripts: makedb OUT KEY SCRIPT...
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Builds a keyed SQLite database under a temporary name and renames it to the target only after
// the scripts have run and the database has closed. main() sets the key before the first
// statement, then runs the scripts in argument order, each in a transaction of its own. A failure
// ends the run with status 1.
static int fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "makedb: %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    sqlite3_close(db);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: makedb OUT KEY SCRIPT...\n");
        return 2;
    }
    std::string out = argv[1];
    std::string tmp = out + ".tmp";
    // A file left by an interrupted run would otherwise be opened and added to.
    std::remove(tmp.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK)
        return fail(db, "open");
    std::string key = argv[2];
    if (sqlite3_key(db, key.data(), int(key.size())) != SQLITE_OK)
        return fail(db, "key");
    char *err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, &err) != SQLITE_OK)
        return fail(db, err);
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
            return fail(db, argv[i]);
        std::stringstream ss;
        ss << in.rdbuf();
        // The script must not begin a transaction itself, as SQLite refuses a BEGIN inside
        // another.
        std::string sql = "BEGIN;\n" + ss.str() + "\nCOMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "makedb: %s: %s\n", argv[i], err);
            sqlite3_close(db);
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (sqlite3_close(db) != SQLITE_OK)
        return fail(nullptr, "close");
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("makedb: rename");
        return 1;
    }
    return 0;
}
