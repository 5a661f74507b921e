/*
 * Copies the database file into a dated backup and then clears out old ones. AutoBackupOnExit
 * closes the connection and supplies the paths and the date; RunAutoBackup prepares the folder,
 * copies, and deletes only after a successful copy, so a failed copy costs no older backup. The
 * outcome is returned in a result, which the exit routine ignores.
 */
#include "autobackup.h"

#include "settings.h"
#include "tolvanerDM.h"
#include "db/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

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

namespace {

// Writes the copy under a temporary name and renames it over the target
// only when every byte has been written.
bool copyThroughTemporary(const QString &from, const QString &to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QSaveFile dst(to);
    // With the fallback on, QSaveFile may write straight into the target when it cannot create its
    // temporary file, and a broken copy could then spoil the earlier backup.
    dst.setDirectWriteFallback(false);
    if (!dst.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    for (;;) {
        // Reads up to 1 << 20 = 1048576 bytes at a time. An empty buffer means either the end or a
        // read error, which the test after the loop tells apart.
        buffer = src.read(1 << 20);
        if (buffer.isEmpty())
            break;
        if (dst.write(buffer) != buffer.size()) {
            // If the last block fails, the source is already at its end and passes the test below;
            // commit() still returns false after cancelWriting().
            dst.cancelWriting();
            break;
        }
    }
    if (src.error() != QFileDevice::NoError || !src.atEnd()) {
        dst.cancelWriting();
        return false;
    }
    return dst.commit();
}

} // namespace

AutoBackupResult RunAutoBackup(const QString &databasePath, const QString &backupFolder,
                               const QDate &today,
                               const std::function<QDate(const QFileInfo &)> &fileDate)
{
    AutoBackupResult result;
    QDir dir(backupFolder);
    if (!dir.exists() && !QDir().mkpath(backupFolder))
        return result;
    if (!QFileInfo(backupFolder).isDir())
        return result;
    result.folderReady = true;

    result.copied = copyThroughTemporary(databasePath, dir.filePath(AutoBackupFileName(today)));
    if (!result.copied)
        return result;

    // Run on the 31st of a month, the limit is the 1st: a backup from the 1st stays, one from the
    // day before goes.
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
    // Closed first so that this connection is not using the file while it is copied.
    tolvanerDMForm->mainADOC->close();
    RunAutoBackup(settings::databasePath(), settings::autoBackupFolder(), db::Clock::today());
}
