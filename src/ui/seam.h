#pragma once
// The one seam through which the program talks to a person or the desktop.
// The real seam opens Qt dialogs; tests install a scripted one.
// File chooser filters use Qt's form: "图片文件 (*.jpg *.bmp);;所有文件 (*)".
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;
class QDialog;
class QFileDialog;
class QPrinter;

namespace ui {

enum class MsgIcon { None, Error, Exclamation, Question, Information };
enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };

class Seam {
public:
    virtual ~Seam();

    virtual MsgResult message(QWidget *parent, const QString &text, const QString &title,
                              MsgIcon icon, MsgButtons buttons) = 0;
    // Shows a window modally; returns when it closes, with its result.
    virtual int showModal(QDialog *window) = 0;
    // Empty text when the person cancels.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString folderName(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // Hands a file URL or an address to the desktop (never a command line).
    virtual bool openUrl(const QUrl &url) = 0;
    // The printer dialog and the page setup; false when cancelled.
    virtual bool printDialog(QWidget *parent, QPrinter *printer) = 0;
    virtual bool pageSetupDialog(QWidget *parent, QPrinter *printer) = 0;
};

// The installed seam (the real one unless a test installed another).
Seam &seam();
// Installs a seam; nullptr restores the real one. Not owned.
void setSeam(Seam *s);

enum class ChooserKind { OpenFile, SaveFile, Folder };
// The real seam's file and folder chooser, not yet shown: Qt's own dialog
// (never the desktop's, whose texts follow the machine's language), its
// sizes and dates in the default locale, its columns as wide as their
// texts. An open or folder chooser starts in dir (a relative one in the
// current folder; the current folder when dir names none) with an empty
// name box; a save chooser takes dir as given (it may name the file).
// Freed with its parent.
QFileDialog *makeChooser(QWidget *parent, ChooserKind kind, const QString &caption,
                         const QString &dir, const QString &filter = QString());

// The title of ordinary messages.
inline const char *const kMessageTitle = "提示信息";

// Shortcuts through the installed seam.
MsgResult showMessage(const QString &text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                      const QString &title = QString::fromUtf8(kMessageTitle),
                      QWidget *parent = nullptr);
// The platform's default error box: the error's text, error icon, the
// application title.
void showErrorBox(const QString &text, QWidget *parent = nullptr);
// Hands a document, help page or address to the desktop. When the desktop
// cannot open it (no program for it), says so (exclamation icon, title
// 提示信息). True when it was opened.
bool openDocument(const QUrl &url, QWidget *parent = nullptr);
// The message of a document the desktop could not open.
QString cannotOpenMessage(const QUrl &url);
// The application title (display name, else the application name).
QString applicationTitle();

// Shows a window without waiting (print previews). While a modal window
// runs, every other top-level window is blocked, so the window is made a
// separate top-level child of the active modal window (Qt::Window flag,
// Qt::NonModal): it takes input while that modal window still runs, and
// stays open when it closes. Give it Qt::WA_DeleteOnClose to free it on
// close.
void showNonModal(QWidget *window);

} // namespace ui
