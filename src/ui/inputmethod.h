#pragma once
// Input methods: the list installed on the machine and an input-method name
// per text box. This desktop offers no East-Asian input-method switch, so the
// list is empty and a box's name has no effect (it is only kept).
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// The names of the installed input methods, in the order the system
// reports them.
QStringList installedInputMethods();

void setInputMethodName(QWidget *box, const QString &name);
QString inputMethodName(const QWidget *box);

} // namespace ui
