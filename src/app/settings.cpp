/*
 * Keeps two process-wide paths and derives the database and INI locations from them on demand.
 * setProgramPaths has to run first, and INI values are read again on every call.
 */
#include "settings.h"

#include "ui/inifile.h"

#include <QDir>

namespace settings {

namespace {
QString g_folder;
QString g_exe;
} // namespace

void setProgramPaths(const QString &programFolder, const QString &executablePath)
{
    g_folder = QDir::fromNativeSeparators(programFolder);
    // The getters append names directly, so the folder /opt/app must become /opt/app/ to give
    // /opt/app/data/brenit.wkd.
    if (!g_folder.endsWith(u'/'))
        g_folder += u'/';
    g_exe = executablePath;
}

QString programFolder()
{
    return g_folder;
}

QString executablePath()
{
    return g_exe;
}

QString iniFilePath()
{
    return ui::iniPathFor(g_exe);
}

QString databasePath()
{
    return g_folder + QStringLiteral("data/brenit.wkd");
}

QString databasePassword()
{
    const QString env = qEnvironmentVariable("BRENIT_DB_PASSWORD");
    if (!env.isEmpty())
        return env;
    const QString stored = ui::IniFile(iniFilePath())
                               .readString(QStringLiteral("database"), QStringLiteral("Password"));
    if (!stored.isEmpty())
        return stored;
    return QString::fromLatin1(kDefaultDatabasePassword);
}

QString autoBackupFolder()
{
    // Trimmed before the test, so an entry of blanks alone also falls back to the home folder.
    const QString stored =
        ui::IniFile(iniFilePath()).readString(QStringLiteral("backup"), QStringLiteral("Folder")).trimmed();
    if (!stored.isEmpty())
        return QDir::fromNativeSeparators(stored);
    return QDir::homePath() + QStringLiteral("/qvbak");
}

} // namespace settings
