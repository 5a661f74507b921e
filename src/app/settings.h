#pragma once
// Paths and settings of the running program. The program folder and the
// program file are set once at start-up (a temporary folder in tests).
//
// Settings beside the input-method name, in the INI file of the program:
//   [database] Password=...   the database password (never written, shown
//                             or logged by the program); the environment
//                             variable BRENIT_DB_PASSWORD overrides it.
//   [backup]   Folder=...     the folder of the automatic backups.
#include <QString>

namespace settings {

// Default database password: the key of the shipped database file.
inline const char *const kDefaultDatabasePassword = "mq31kd94pzxa";

void setProgramPaths(const QString &programFolder, const QString &executablePath);

// The program folder, always ending in "/".
QString programFolder();
QString executablePath();
// The INI file: the program file's path with the extension ".INI".
QString iniFilePath();
// The database file: program folder + "data/brenit.wkd".
QString databasePath();
// The database password: BRENIT_DB_PASSWORD, else [database] Password,
// else the default.
QString databasePassword();
// The automatic backup folder: [backup] Folder, else the folder "qvbak" in
// the user's home folder.
QString autoBackupFolder();

} // namespace settings
