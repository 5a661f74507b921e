#pragma once
// The window registry: every window of the program in its fixed order, with
// its class, caption, role, the right its launchers check, the main window's
// launchers that open it and its input-method boxes. Start-up creates the
// windows from it (the login and main windows at once, every other one at
// its first use), the main window builds its launchers from it and
// ApplyInputMethod reads its boxes from it; adding a window is one entry.
// docs/units.md is generated from it (see tests/app/tst_registry.cpp).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui { class Form; }

namespace registry {

// A launcher of the main window: its handler's name and the object names of
// the menu items and buttons that run it. An empty run launches the window.
struct Launcher {
    QString handler;
    QStringList sources;
    std::function<void()> run;
};

struct Window {
    QString instance;   // global instance, also the object name
    QString className;
    QString folder;     // under src/
    QString unit;
    QString caption;
    QString role;       // what the window is, in a few plain words
    QString right;      // checked by its launchers (empty: none)
    QList<Launcher> launchers;
    QStringList inputBoxes;  // given the input-method name at start-up

    // Creates the window (not shown) and sets its global instance.
    std::function<ui::Form *()> create;
    // Runs its creation handler, if it has one.
    std::function<void()> formCreate;
    // The global instance, created at this first use while the program runs
    // (nullptr after the end).
    std::function<ui::Form *()> instanceNow;
    // The global instance if it has been created, else nullptr.
    std::function<ui::Form *()> existing;
    // What creates the window at its first use (empty: nothing).
    std::function<void(std::function<void()>)> setMaker;
    std::function<void()> clearGlobal;
    // The launch: the right (refusing form), the window's
    // PrepareForLaunch() (false stops), then the modal show.
    std::function<void()> launch;
};

// Every window, in creation order.
const QList<Window> &windows();
// The window of an instance name, or nullptr.
const Window *find(const QString &instance);

} // namespace registry
