/*
 * Lays out a throwaway program folder with its own database copy and INI file, and runs the
 * program in it through StartUp() and ShutDown(). The constructor prepares the files, start()
 * brings the program up on them, and login() then works the login window's own controls. m_exeName
 * decides which INI file is used, and m_started pairs a successful start with one shutdown.
 * exec(), and with it addOperator() and setRight(), goes through the global data module, so the
 * program must be started first.
 */
#include "programfolder.h"

#include "testdb.h"
#include "app/login.h"
#include "app/main.h"
#include "app/startup.h"
#include "app/tolvanerDM.h"
#include "ui/inifile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ProgramFolder::ProgramFolder()
{
    // Made first, as QFile::copy() does not create missing folders for the database copy below.
    QDir().mkpath(path() + QStringLiteral("data"));
    // The folders the build makes beside data, as in the build's own.
    const QDir shipped = QFileInfo(QStringLiteral(BRENIT_SHIPPED_DB)).dir();
    for (const QString &folder : QDir(shipped.filePath(QStringLiteral(".."))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir().mkpath(path() + folder);
    testdb::copyShipped(databasePath());
    writeIni(QStringLiteral("backup"), QStringLiteral("Folder"), backupFolder());
}

ProgramFolder::~ProgramFolder()
{
    // Runs before m_dir is destroyed, so the program is shut down before its folder is removed.
    stop();
}

QString ProgramFolder::path() const
{
    return m_dir.path() + u'/';
}

QString ProgramFolder::executablePath() const
{
    return path() + m_exeName;
}

QString ProgramFolder::databasePath() const
{
    return path() + QStringLiteral("data/brenit.wkd");
}

QString ProgramFolder::iniPath() const
{
    return ui::iniPathFor(executablePath());
}

QString ProgramFolder::backupFolder() const
{
    return path() + QStringLiteral("qvbak");
}

void ProgramFolder::writeIni(const QString &section, const QString &key, const QString &value)
{
    ui::IniFile(iniPath()).writeString(section, key, value);
}

void ProgramFolder::installHelpPage()
{
    // QFile::copy() refuses to replace an existing file.
    QFile::remove(path() + QStringLiteral("readme.htm"));
    QFile::copy(QStringLiteral(BRENIT_SOURCE_DIR "/data/readme.htm"), path() + QStringLiteral("readme.htm"));
}

bool ProgramFolder::start(const QString &executableName)
{
    stop();
    m_exeName = executableName;
    // The constructor wrote this key for the default name; a start under another name uses another
    // INI file, which may still lack it.
    if (ui::IniFile(iniPath()).readString(QStringLiteral("backup"), QStringLiteral("Folder")).isEmpty())
        writeIni(QStringLiteral("backup"), QStringLiteral("Folder"), backupFolder());
    m_started = startup::StartUp(path(), executablePath());
    return m_started;
}

void ProgramFolder::stop()
{
    if (m_started) {
        startup::ShutDown();
        m_started = false;
    }
}

bool ProgramFolder::login(const QString &op, const QString &password)
{
    if (!LoginForm)
        return false;
    LoginForm->show();
    QCoreApplication::processEvents();
    auto *list = control<QComboBox>(LoginForm, "ComboBox1");
    // An operator missing from the list gives index -1, which clears the selection.
    list->setCurrentIndex(list->findText(op));
    LoginForm->ComboBox1Click();
    control<QLineEdit>(LoginForm, "Edit1")->setText(password);
    control<QPushButton>(LoginForm, "BitBtn1")->click();
    return mainForm && mainForm->isVisible() && !LoginForm->isVisible();
}

int ProgramFolder::exec(const QString &sql, const QHash<QString, db::Value> &params)
{
    return tolvanerDMForm->mainADOC->exec(sql, params);
}

void ProgramFolder::addOperator(const QString &name, const QString &storedPassword)
{
    exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:n,:p)"),
         {{QStringLiteral("n"), name}, {QStringLiteral("p"), storedPassword}});
}

void ProgramFolder::setRight(const QString &op, const QString &function, const db::Value &allowed)
{
    // Deleting first leaves one row for the pair, however often the right is set.
    exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:o and [系统功能名称]=:f"),
         {{QStringLiteral("o"), op}, {QStringLiteral("f"), function}});
    exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                        "values (:o,'',:f,:a)"),
         {{QStringLiteral("o"), op}, {QStringLiteral("f"), function}, {QStringLiteral("a"), allowed}});
}
