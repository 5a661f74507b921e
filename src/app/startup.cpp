#include "startup.h"

#include "rightrule.h"
#include "settings.h"
#include "splash.h"
#include <QCoreApplication>
#include <QEventLoop>
#include "tolvanerDM.h"
#include "ui/form.h"
#include "ui/inifile.h"
#include "ui/inputmethod.h"
#include "ui/busycursor.h"
#include "ui/seam.h"
#include "db/backgroundcheck.h"
#include "db/engineerror.h"
#include "db/value.h"

#include "login.h"
#include "registry.h"

#include <QApplication>
#include <QDir>
#include <algorithm>

QString InputMethodName;

namespace {

bool g_ended = false;
bool g_loopRunning = false;
QList<QPair<QString, ui::Form *>> g_windows;
// Every page of the file, read beside the login window.
db::BackgroundFileCheck g_fileCheck;

void applyInputMethod(const registry::Window &entry, ui::Form *form, const QString &name)
{
    for (const QString &box : entry.inputBoxes) {
        if (QWidget *w = form->findChild<QWidget *>(box))
            ui::setInputMethodName(w, name);
    }
}

// Creates a window of the registry: its creation handler runs at once under
// the default error box, its input-method boxes get the name read at
// start-up. False when the handler found the database file damaged and
// damage is to be reported by start-up (the pages the home page reads are
// checked here).
bool createWindow(const registry::Window &entry, bool atStart)
{
    ui::Form *w = entry.create();
    g_windows.append({entry.instance, w});
    bool damaged = false;
    ui::guarded([&] {
        try {
            if (entry.formCreate)
                entry.formCreate();
        } catch (const db::Error &e) {
            if (!atStart || !e.damaged())
                throw;
            damaged = true;
        }
    });
    applyInputMethod(entry, w, InputMethodName);
    return !damaged;
}

// The windows that exist before the login window is shown: the login window
// and the main window, whose creation fills the home page. Every other
// window is created once, at its first use.
bool createdAtStart(const registry::Window &entry)
{
    return entry.instance == QLatin1String("LoginForm") || entry.instance == QLatin1String("mainForm");
}

bool createWindows()
{
    for (const registry::Window &entry : registry::windows()) {
        if (!createdAtStart(entry))
            entry.setMaker([&entry] { createWindow(entry, false); });
    }
    for (const registry::Window &entry : registry::windows()) {
        if (createdAtStart(entry) && !createWindow(entry, true))
            return false;
    }
    return true;
}

} // namespace

QList<QPair<QString, QStringList>> InputMethodBoxes()
{
    QList<QPair<QString, QStringList>> out;
    for (const registry::Window &w : registry::windows()) {
        if (!w.inputBoxes.isEmpty())
            out.append({w.instance, w.inputBoxes});
    }
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

void ApplyInputMethod(const QString &name)
{
    for (const auto &[window, names] : InputMethodBoxes()) {
        const registry::Window *entry = registry::find(window);
        if (ui::Form *form = entry->existing())
            applyInputMethod(*entry, form, name);
    }
}

namespace startup {

bool StartUp(const QString &programFolder, const QString &executablePath)
{
    g_ended = false;
    ui::setProgramEnd(EndProgram);
    CurrentOperator.clear();
    settings::setProgramPaths(programFolder, executablePath);

    // 1. The application's title. Not the display name: the desktop would
    // append that to every window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel房产中介管理系统"));
    QApplication::setQuitOnLastWindowClosed(false);

    // 2. The splash, visible during the following steps.
    splashForm = new TsplashForm();
    splashForm->setObjectName(QStringLiteral("splashForm"));
    splashForm->show();
    splashForm->repaint();
    // Let the window system map and paint it; no input is handled yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 3. The data module; 4. its connection.
    tolvanerDMForm = new TtolvanerDMForm();
    try {
        tolvanerDMForm->mainADOC->close();
        tolvanerDMForm->mainADOC->open(settings::databasePath(), settings::databasePassword());
    } catch (const db::Error &e) {
        ui::showErrorBox(e.message());
        delete splashForm;
        splashForm = nullptr;
        delete tolvanerDMForm;
        tolvanerDMForm = nullptr;
        return false;
    }

    // 5. The login window, then the main window; the others at first use.
    if (!createWindows()) {
        ui::showErrorBox(QStringLiteral("无法打开数据库文件“%1”：文件已损坏。")
                             .arg(QDir::toNativeSeparators(settings::databasePath())));
        ShutDown();
        return false;
    }

    // 6. The input-method name; 7. its boxes.
    InputMethodName = ui::IniFile(settings::iniFilePath())
                          .readString(QString::fromLatin1(ui::kIniSection),
                                      QString::fromLatin1(ui::kIniInputKey), QString());
    ApplyInputMethod(InputMethodName);

    // 8. The whole file checked while the login window waits (nothing is
    // written before the login).
    g_fileCheck.start(settings::databasePath(), settings::databasePassword(),
                      tolvanerDMForm->mainADOC->requiredSchema());
    return true;
}

void ReportFileCheck()
{
    if (!g_fileCheck.pending())
        return;
    db::BackgroundFileCheck::Verdict verdict;
    {
        ui::BusyCursor busy;
        verdict = g_fileCheck.verdict();
    }
    if (verdict.damaged)
        ui::showMessage(db::damagedFileMessage(), ui::MsgIcon::Error);
    else if (!verdict.problem.isEmpty())
        ui::showMessage(verdict.problem, ui::MsgIcon::Error);
}

int Run(const QString &programFolder, const QString &executablePath)
{
    if (!StartUp(programFolder, executablePath))
        return 1;
    int rc = 0;
    LoginForm->show();
    if (!g_ended) {
        g_loopRunning = true;
        rc = QCoreApplication::exec();
        g_loopRunning = false;
    }
    ShutDown();
    return rc;
}

void ShutDown()
{
    g_fileCheck.stop();
    for (const registry::Window &entry : registry::windows())
        entry.setMaker({});
    for (int i = int(g_windows.size()) - 1; i >= 0; --i)
        delete g_windows[i].second;
    for (const registry::Window &entry : registry::windows())
        entry.clearGlobal();
    g_windows.clear();
    delete splashForm;
    splashForm = nullptr;
    delete tolvanerDMForm;
    tolvanerDMForm = nullptr;
}

void EndProgram()
{
    g_ended = true;
    if (g_loopRunning)
        QCoreApplication::exit(0);
}

bool ProgramEnded()
{
    return g_ended;
}

QList<QPair<QString, ui::Form *>> Windows()
{
    return g_windows;
}

} // namespace startup
