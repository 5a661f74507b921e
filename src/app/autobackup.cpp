#include "autobackup.h"

#include "settings.h"
#include "tolvanerDM.h"
#include "db/clock.h"
#include "maintenance/dbfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// The name holds no time of day, so a second exit on the same day replaces that day's copy.
QString AutoBackupFileName(const QDate &day)
{
    return QStringLiteral("brenit") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".wkb");
}

QDate BackupFileDate(const QFileInfo &file)
{
    const QDateTime born = file.birthTime();
    if (born.isValid())
        return born.toLocalTime().date();
    return file.lastModified().toLocalTime().date();
}

AutoBackupResult RunAutoBackup(const QString &databasePath, const QString &key, const db::Schema &schema,
                               const QString &backupFolder, const QDate &today,
                               const std::function<QDate(const QFileInfo &)> &fileDate)
{
    AutoBackupResult result;
    QDir dir(backupFolder);
    // The folders that are made here, innermost first.
    QStringList made;
    for (QString f = QFileInfo(backupFolder).absoluteFilePath(); !QFileInfo::exists(f) && !QDir(f).isRoot();
         f = QFileInfo(f).absolutePath())
        made << f;
    if (!made.isEmpty() && !QDir().mkpath(backupFolder))
        return result;
    if (!QFileInfo(backupFolder).isDir())
        return result;
    result.folderReady = true;

    result.copied =
        maintenance::CopyBackup(databasePath, dir.filePath(AutoBackupFileName(today)), key, schema).ok;
    if (!result.copied) {
        for (const QString &f : made)
            QDir().rmdir(f);
        return result;
    }

    const QDate limit = today.addDays(-30);
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.wkb")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QDate born = fileDate ? fileDate(entry) : BackupFileDate(entry);
        if (born.isValid() && born < limit && QFile::remove(entry.filePath()))
            result.deleted << entry.fileName();
    }
    return result;
}

void AutoBackupOnExit()
{
    db::Connection *conn = tolvanerDMForm->mainADOC;
    conn->close();
    RunAutoBackup(settings::databasePath(), settings::databasePassword(), conn->requiredSchema(),
                  settings::autoBackupFolder(), db::Clock::today());
}
