#pragma once
// A temporary program folder for window tests: a fresh copy of the shipped
// database in data/brenit.wkd, the empty folders the build makes beside
// data (backup, demo), an INI file named after the program file
// whose automatic backup folder lies inside the folder, and the whole
// program started in it up to the message loop (headless, through the
// installed seam; install a ScriptedSeam first).
//
//   ProgramFolder program;          // folder and database copy
//   QVERIFY(program.start());       // every window created, connection open
//   QVERIFY(program.login());       // 超级用户 / 7306 through the login window
//   ... drive mainForm, fyglForm, ... through their global instances ...
//   // the destructor frees the windows and removes the folder
//
// start() may be run again after stop() in the same folder (a second run of
// the program on the same files).
#include "db/value.h"
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// A window's control by its designer name (tests reach controls this way,
// without the generated ui headers).
template <typename T>
T *control(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const;            // ends with "/"
    // path() + the program file's name ("brenit" unless start() was given
    // another; no such file is needed).
    QString executablePath() const;
    QString databasePath() const;    // path() + "data/brenit.wkd"
    QString iniPath() const;         // the INI file of executablePath()
    QString backupFolder() const;    // path() + "qvbak" (made by the first exit)

    void writeIni(const QString &section, const QString &key, const QString &value);
    // Copies the help page that ships beside the program into the folder.
    void installHelpPage();

    // The start-up of the program, run as the program file of that name
    // (its INI file gets the backup folder when it has none); false when
    // the database could not be opened (the error box went through the
    // seam).
    bool start(const QString &executableName = QStringLiteral("brenit"));
    // Frees every window and the data module (the program's end).
    void stop();
    bool started() const { return m_started; }

    // Shows the login window, selects the operator, types the password and
    // presses 用户登录. True when the main window is shown afterwards.
    bool login(const QString &op = QStringLiteral("超级用户"),
               const QString &password = QStringLiteral("7306"));

    // Writes on the open connection (tests' own rows).
    int exec(const QString &sql, const QHash<QString, db::Value> &params = {});
    // Adds an operator with a stored password text (clear or encoded).
    void addOperator(const QString &name, const QString &storedPassword);
    // Sets (or replaces) an operator's right row for a function.
    void setRight(const QString &op, const QString &function, const db::Value &allowed);

private:
    QTemporaryDir m_dir;
    bool m_started = false;
    QString m_exeName = QStringLiteral("brenit");
};
