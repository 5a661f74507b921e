/*
 * Puts an error box in front of the silent rule, so callers need only stop on false.
 */
#include "rights.h"

#include "ui/seam.h"

bool CheckRight(const QString &function)
{
    return CheckRight(function, RefusalMessage(function));
}

bool CheckRight(const QString &function, const QString &refusalText)
{
    if (HasRight(function))
        return true;
    ui::showMessage(refusalText, ui::MsgIcon::Error);
    return false;
}
