/*
 * Stands in for the user while a test runs: it answers message boxes, modal windows, choosers and
 * print dialogs from a script. The test queues the expected steps first, and each call from the
 * program takes the front step through take(), so the order matters across all kinds. Mismatches
 * do not stop the program; they are collected and the caller gets a fallback answer. At the end
 * verifyDone() tells whether the script was used up without failures, and report() gives the
 * details.
 */
#include "scriptedseam.h"

#include <QDialog>
#include <QMetaObject>

namespace {
// One slot for the whole process, so a second ScriptedSeam must not be created while the first is
// alive.
ui::Seam *g_previous = nullptr;
}

QString iconName(ui::MsgIcon icon)
{
    switch (icon) {
    case ui::MsgIcon::None:
        return QStringLiteral("none");
    case ui::MsgIcon::Error:
        return QStringLiteral("error");
    case ui::MsgIcon::Exclamation:
        return QStringLiteral("exclamation");
    case ui::MsgIcon::Question:
        return QStringLiteral("question");
    case ui::MsgIcon::Information:
        return QStringLiteral("information");
    }
    // The switch has no default, so a compiler can warn when an enumerator is added without a
    // name.
    return QStringLiteral("?");
}

ScriptedSeam::ScriptedSeam()
{
    g_previous = &ui::seam();
    ui::setSeam(this);
}

ScriptedSeam::~ScriptedSeam()
{
    // Restores the earlier seam only while this one is still installed; a seam set later by
    // someone else is left in place.
    if (&ui::seam() == this)
        ui::setSeam(g_previous);
}

ScriptedSeam::Step ScriptedSeam::step(Kind kind, const QString &text)
{
    Step s;
    s.kind = kind;
    s.text = text;
    return s;
}

void ScriptedSeam::expectMessage(const QString &text, ui::MsgIcon icon, ui::MsgResult answer,
                                 const QString &title)
{
    Step s = step(Kind::Message, text);
    s.icon = icon;
    s.answer = answer;
    s.title = title;
    // An empty title means that the title is not compared.
    s.checkTitle = !title.isEmpty();
    m_script << s;
}

void ScriptedSeam::expectErrorBox(const QString &text)
{
    expectMessage(text, ui::MsgIcon::Error, ui::MsgResult::Ok, ui::applicationTitle());
    // Forces the comparison even if the application title is empty, where expectMessage() would
    // have skipped it.
    m_script.last().checkTitle = true;
}

void ScriptedSeam::expectModal(const QString &nameOrClass, std::function<int(QDialog *)> callback)
{
    Step s = step(Kind::Modal, nameOrClass);
    s.callback = std::move(callback);
    m_script << s;
}

// The path is handed back as it is. An empty one gives the caller the same result as an unexpected
// chooser does.
void ScriptedSeam::answerOpenFile(const QString &path)
{
    m_script << step(Kind::OpenFile, path);
}

void ScriptedSeam::answerSaveFile(const QString &path)
{
    m_script << step(Kind::SaveFile, path);
}

void ScriptedSeam::answerFolder(const QString &path)
{
    m_script << step(Kind::Folder, path);
}

void ScriptedSeam::answerPrintDialog(bool accept)
{
    Step s = step(Kind::Print);
    s.accept = accept;
    m_script << s;
}

void ScriptedSeam::answerPageSetup(bool accept)
{
    Step s = step(Kind::PageSetup);
    s.accept = accept;
    m_script << s;
}

QString ScriptedSeam::kindName(Kind k)
{
    switch (k) {
    case Kind::Message:
        return QStringLiteral("message");
    case Kind::Modal:
        return QStringLiteral("modal window");
    case Kind::OpenFile:
        return QStringLiteral("open-file chooser");
    case Kind::SaveFile:
        return QStringLiteral("save-file chooser");
    case Kind::Folder:
        return QStringLiteral("folder chooser");
    case Kind::Print:
        return QStringLiteral("print dialog");
    case Kind::PageSetup:
        return QStringLiteral("page setup");
    }
    return {};
}

QString ScriptedSeam::describe(const Step &s)
{
    switch (s.kind) {
    case Kind::Message:
        return QStringLiteral("message \"%1\" (%2%3)")
            .arg(s.text, iconName(s.icon),
                 s.checkTitle ? QStringLiteral(", title \"%1\"").arg(s.title) : QString());
    case Kind::Modal:
        return QStringLiteral("modal window %1").arg(s.text);
    default:
        return kindName(s.kind);
    }
}

// Only records the failure and lets the program go on. The warning places it in the log at the
// moment it happened.
void ScriptedSeam::fail(const QString &text)
{
    m_failures << text;
    qWarning("ScriptedSeam: %s", qPrintable(text));
}

// Takes the front step if its kind fits and fills *step only when it returns true. A step of
// another kind stays queued: with a modal window expected, a stray message is reported and the
// modal window can still match afterwards.
bool ScriptedSeam::take(Kind kind, const QString &what, Step *step)
{
    if (m_script.isEmpty()) {
        fail(QStringLiteral("unexpected %1 (nothing more expected)").arg(what));
        return false;
    }
    if (m_script.first().kind != kind) {
        fail(QStringLiteral("unexpected %1; expected %2").arg(what, describe(m_script.first())));
        return false;
    }
    *step = m_script.takeFirst();
    return true;
}

ui::MsgResult ScriptedSeam::message(QWidget *, const QString &text, const QString &title,
                                    ui::MsgIcon icon, ui::MsgButtons buttons)
{
    // Recorded before any check, so messages() also holds the boxes that nobody expected.
    m_messages << Message{text, title, icon, buttons};
    // The answer after a mismatch is Cancel, or Ok when the box has no other button.
    const ui::MsgResult fallback =
        buttons == ui::MsgButtons::Ok ? ui::MsgResult::Ok : ui::MsgResult::Cancel;
    const QString what = QStringLiteral("message \"%1\" (%2, title \"%3\")")
                             .arg(text, iconName(icon), title);
    Step s;
    if (!take(Kind::Message, what, &s))
        return fallback;
    // The step has already left the script here, so a message with the wrong text still uses it
    // up.
    if (s.text != text || s.icon != icon || (s.checkTitle && s.title != title)) {
        fail(QStringLiteral("%1 where %2 was expected").arg(what, describe(s)));
        return fallback;
    }
    // Catches a script that asks for an answer the box could not give.
    if (buttons == ui::MsgButtons::Ok && s.answer == ui::MsgResult::Cancel) {
        fail(QStringLiteral("%1 has no Cancel button to answer with").arg(what));
        return ui::MsgResult::Ok;
    }
    return s.answer;
}

// Accepts the object name, the full class name or the class name without its namespace. For
// "ns::Box" the separator is at 2, so mid(4) leaves "Box".
static bool windowMatches(QDialog *w, const QString &name)
{
    if (w->objectName() == name)
        return true;
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (cls == name)
        return true;
    const int sep = cls.lastIndexOf(QLatin1String("::"));
    return sep >= 0 && cls.mid(sep + 2) == name;
}

int ScriptedSeam::showModal(QDialog *window)
{
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
    const QString what = QStringLiteral("modal window %1").arg(name);
    Step s;
    if (!take(Kind::Modal, what, &s))
        return QDialog::Rejected;
    if (!windowMatches(window, s.text)) {
        fail(QStringLiteral("%1 where %2 was expected").arg(what, describe(s)));
        return QDialog::Rejected;
    }
    // Clears the result of an earlier showing, so that the value read at the end belongs to this
    // one.
    window->setResult(0);
    // Shown without exec(), so no nested event loop waits for a user. The callback plays the
    // user's part and processEvents() delivers the pending show events to it first.
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    const int result = s.callback ? s.callback(window) : QDialog::Rejected;
    // If the callback left the window open, its return value closes it and is the result. If it
    // closed the window itself, say by clicking a button, the window's own result counts and the
    // returned value is ignored.
    if (window->isVisible()) {
        window->done(result);
        return result;
    }
    return window->result();
}

QString ScriptedSeam::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    Step s;
    return take(Kind::OpenFile, kindName(Kind::OpenFile), &s) ? s.text : QString();
}

QString ScriptedSeam::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    Step s;
    return take(Kind::SaveFile, kindName(Kind::SaveFile), &s) ? s.text : QString();
}

QString ScriptedSeam::folderName(QWidget *, const QString &, const QString &)
{
    Step s;
    return take(Kind::Folder, kindName(Kind::Folder), &s) ? s.text : QString();
}

bool ScriptedSeam::openUrl(const QUrl &url)
{
    // Needs no scripted step: the address is noted and the preset result returned.
    m_urls << url;
    return m_openUrlResult;
}

bool ScriptedSeam::printDialog(QWidget *, QPrinter *)
{
    Step s;
    // The order of the operands matters: s is filled only when take() succeeds.
    return take(Kind::Print, kindName(Kind::Print), &s) && s.accept;
}

bool ScriptedSeam::pageSetupDialog(QWidget *, QPrinter *)
{
    Step s;
    return take(Kind::PageSetup, kindName(Kind::PageSetup), &s) && s.accept;
}

bool ScriptedSeam::verifyDone() const
{
    return m_failures.isEmpty() && m_script.isEmpty();
}

QString ScriptedSeam::report() const
{
    // Failures come first in the order they happened, then the steps still waiting. The text is
    // empty exactly when verifyDone() is true.
    QStringList lines = m_failures;
    for (const Step &s : m_script)
        lines << QStringLiteral("expected but not seen: %1").arg(describe(s));
    return lines.join(QLatin1Char('\n'));
}

// Forgets the script and all records, but the seam stays installed and m_openUrlResult keeps its
// value.
void ScriptedSeam::reset()
{
    m_script.clear();
    m_failures.clear();
    m_messages.clear();
    m_urls.clear();
}
