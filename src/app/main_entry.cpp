/*
 * Builds the application object, applies look and language to it, then returns the result of
 * startup::Run as exit code.
 */
#include "startup.h"
#include "ui/look.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    ui::applyApplicationLook(app);
    ui::applyChineseInterface(app);
    return startup::Run(QCoreApplication::applicationDirPath(),
                        QCoreApplication::applicationFilePath());
}
