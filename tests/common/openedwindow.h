#pragma once
// A window of the registry judged as it opens: one with launchers through
// its launch (the scripted seam answers its modal show), any other one shown
// as it is and hidden again if it was hidden.
#include "app/registry.h"
#include "common/scriptedseam.h"
#include "ui/form.h"

#include <QCoreApplication>
#include <functional>

inline bool judgeAsOpened(ScriptedSeam &seam, const QString &instance, const std::function<void(QWidget *)> &judge)
{
    const registry::Window *entry = registry::find(instance);
    ui::Form *window = entry ? entry->instanceNow() : nullptr;
    if (!window)
        return false;
    bool judged = false;
    if (!entry->launchers.isEmpty()) {
        seam.expectModal(instance, [&](QDialog *) {
            QCoreApplication::processEvents();
            judge(window);
            judged = true;
            return int(QDialog::Rejected);
        });
        entry->launch();
    }
    seam.reset();
    if (!judged) {
        const bool wasShown = window->isVisible();
        window->show();
        QCoreApplication::processEvents();
        judge(window);
        if (!wasShown)
            window->hide();
        seam.reset();
    }
    return true;
}
