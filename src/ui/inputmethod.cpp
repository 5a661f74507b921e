/*
 * Keeps the name as a property on the box itself; a box without one reads as empty.
 */
#include "inputmethod.h"

#include <QVariant>
#include <QWidget>

namespace ui {

QStringList installedInputMethods()
{
    return {};
}

void setInputMethodName(QWidget *box, const QString &name)
{
    box->setProperty("ImeName", name);
}

QString inputMethodName(const QWidget *box)
{
    return box->property("ImeName").toString();
}

} // namespace ui
