#pragma once
// The automatic backup made at every exit from the main window: one copy of
// the database file per day in the backup folder, and backups older than 30
// days removed.
#include "db/connection.h"
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

// The day's backup file name: "brenit" + yymmdd + ".wkb".
QString AutoBackupFileName(const QDate &day);

// The local calendar date a backup file counts from: its creation date where
// the file system records one, otherwise its modification date.
QDate BackupFileDate(const QFileInfo &file);

struct AutoBackupResult {
    bool folderReady = false;  // the folder existed or was made
    bool copied = false;       // the day's file holds a sound copy now
    QStringList deleted;       // names of the old backups removed
};

// Makes the folder when missing (nothing else happens when it cannot be
// made), copies the database file to the day's file through a working name
// and keeps the copy only when it passes the whole-file check with the key
// and schema (maintenance::CopyBackup: a failed or damaged copy leaves the
// previous file of that name as it was, and a folder made for it is removed
// again), and, only when a sound copy is in place, deletes every *.wkb file
// of the folder whose date is earlier than today - 30 days. Failures are
// silent. fileDate is for tests; by default BackupFileDate.
AutoBackupResult RunAutoBackup(const QString &databasePath, const QString &key, const db::Schema &schema,
                               const QString &backupFolder, const QDate &today,
                               const std::function<QDate(const QFileInfo &)> &fileDate = {});

// Closes the connection of the data module, then RunAutoBackup with the
// settings' database path and backup folder and today's date.
void AutoBackupOnExit();
