#pragma once
// Window frame helpers of the shell's dialogs.
#include <QString>

class QWidget;

namespace shell {

// A fixed single border with only the close box, the given client size and
// the window centred on the screen.
void fixedDialogFrame(QWidget *window, int clientWidth, int clientHeight);
// Centres a top-level window on the primary screen.
void centreOnScreen(QWidget *window);
// The designer font of a window: 宋体 of the given pixel size.
void setSongFont(QWidget *window, int pixelSize);

} // namespace shell
