#pragma once
// File maintenance of the database: backup, restore and compaction. No
// widgets. Every step that writes a file goes through FileOps, so that each
// can be made to fail; at every moment the database file is a whole,
// usable database.
#include "db/connection.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace maintenance {

// The file operations the maintenance runs, replaceable (tests).
class FileOps {
public:
    virtual ~FileOps();
    // Copies every byte of from into to (created or truncated) and flushes
    // it to disk.
    virtual bool copy(const QString &from, const QString &to);
    // Renames from to to, replacing to in one step.
    virtual bool rename(const QString &from, const QString &to);
    // True when no file of that name is left (also when there was none).
    virtual bool remove(const QString &path);
    // Writes a compacted copy of the keyed database from into to, keyed the
    // same (to must not exist).
    virtual bool exportKeyed(const QString &from, const QString &to, const QString &key);
    // Bytes free for this user in the folder's file system; -1 when unknown.
    virtual qint64 freeSpace(const QString &folder);
};

// The installed operations (the real ones unless another is installed).
FileOps &fileOps();
// Installs operations; nullptr restores the real ones. Not owned.
void setFileOps(FileOps *ops);

struct Result {
    bool ok = false;
    QString error;  // what went wrong, for the person
};

// Copies the database file to target through a working file beside it
// (target + ".tmp"), checks the copy as a whole (db::verifyDatabaseFile with
// the key and the schema) and renames it to target only when it is sound.
// On any failure the working file is removed and target is as it was; the
// error tells a damaged database file from a copy that went wrong. holder:
// a connection open on the file, which holds it still (no other copy of the
// program commits) while it is copied, not while the copy is checked.
Result CopyBackup(const QString &databasePath, const QString &target, const QString &key,
                  const db::Schema &schema, db::Connection *holder = nullptr);

// CopyBackup of the database file to folder/brenit.wkb. The folder must
// exist; it is not created.
Result BackupDatabase(const QString &databasePath, const QString &folder, const QString &key,
                      const db::Schema &schema = {}, db::Connection *holder = nullptr);

// Replaces the database file by a backup. The backup is copied next to the
// database file, put in the rollback journal the program uses and checked
// (opens with the key, holds the tables and columns conn requires, or those
// of the open database when it requires none; every page sound; at least one
// operator) before conn is closed; the chosen file, and whatever a link
// leads to, is only read. The file is replaced only under the exclusive
// database lock: while another copy of the program has it open the restore
// is refused. The previous file is kept until the connection has reopened
// on the restored one and shown returned true, and put back on any failure.
// conn is open on databasePath afterwards whenever possible; when it is not,
// the error says that the program must end.
Result RestoreDatabase(db::Connection *conn, const QString &backupFile, const QString &databasePath,
                       const QString &key, const std::function<bool()> &shown = {});

// Why a compaction of the database file cannot start (a read-only folder,
// too little free space beside it); empty when it can.
QString CompactionProblem(const QString &databasePath);

// Compacts the database file (its connection closed) into workPath, checks
// that the copy is sound and holds the same tables, columns and row counts
// and the tables and columns of required, and renames it over the database
// file, all under the exclusive database lock. On failure the database file
// is as it was and the error gives the reason: another copy holding the
// file, a read-only folder, a full disk or the step that failed.
Result CompactDatabase(const QString &databasePath, const QString &workPath, const QString &key,
                       const db::Schema &required = {});

// Opens conn on the database file again after a maintenance; false, conn
// closed, when it cannot: the program must then end, as ReopenFailure()
// tells the person.
bool Reopen(db::Connection *conn, const QString &path, const QString &key);
QString ReopenFailure();

// The names of a database's tables.
QStringList TableNames(db::Connection *conn);
// Its tables with their columns.
db::Schema TableSchema(db::Connection *conn);

} // namespace maintenance
