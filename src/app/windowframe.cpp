/*
 * Gives the shell's dialogs a common frame, size, position and font, applied to a window that its
 * caller owns.
 */
#include "windowframe.h"

#include "ui/look.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

void fixedDialogFrame(QWidget *window, int clientWidth, int clientHeight)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
    // Must follow setFixedSize, since centring reads the window's current rect. A 554 by 264
    // window on an available area of 1920 by 1040 at the origin moves to 959-276, 519-131, that is
    // 683, 388.
    centreOnScreen(window);
}

void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void setSongFont(QWidget *window, int pixelSize)
{
    QFont f(QStringLiteral("宋体"));
    f.setFamilies(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun")} + ui::songFaces());
    f.setPixelSize(pixelSize);
    window->setFont(f);
}

} // namespace shell
