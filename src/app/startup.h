#pragma once
// The program body: start-up, the message loop and the end.
#include <QList>
#include <QString>

class QWidget;
namespace ui { class Form; }

// The input-method name read from the INI file at start-up, untrimmed.
extern QString InputMethodName;

// Gives the name unchanged to every text box of the input-method list that
// exists on its window (boxes are looked up by their designer names).
void ApplyInputMethod(const QString &name);
// The input-method list: window instance name and box names, in order.
QList<QPair<QString, QStringList>> InputMethodBoxes();

namespace startup {

// Start-up up to the message loop: title, splash, data module, connection,
// the windows in their fixed order (each creation handler run at once; an
// error there is reported and start-up goes on), the INI's input method,
// ApplyInputMethod, and the check of every page of the file begun on a
// thread of its own (see ReportFileCheck). The program folder holds
// data/brenit.wkd; the INI file is named after the executable. When the
// database cannot be opened the error is reported in the default error box,
// the splash and the data module are freed and false is returned.
bool StartUp(const QString &programFolder, const QString &executablePath);

// Waits for the check of every page of the database file that StartUp
// began, and tells the person in one box when it found the file damaged (or
// could not read it). The first call after a StartUp does it; later ones do
// nothing. The login runs it before the main window opens.
void ReportFileCheck();

// StartUp, then the message loop with the login window shown until it
// closes, then ShutDown. Returns the process exit code.
int Run(const QString &programFolder, const QString &executablePath);

// Frees every window (in reverse order of creation), the splash and the
// data module, and clears their global instances. No close handler runs.
void ShutDown();

// Called when the login window closes: ends the message loop.
void EndProgram();
// True once the login window has closed since the last StartUp.
bool ProgramEnded();

// The windows created by StartUp, in creation order, with their instance
// names (also their object names).
QList<QPair<QString, ui::Form *>> Windows();

} // namespace startup
