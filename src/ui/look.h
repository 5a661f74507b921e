#pragma once
// The one application look, and the application object that keeps
// exceptions out of the event loop.
#include <QApplication>
#include <QStringList>

class QWidget;

namespace ui {

// Sets the Fusion-based look for the whole application. Widgets whose
// dynamic property "Tag" is 99 (set in the designer or with setTag) keep the
// system look.
void applyApplicationLook(QApplication &app);

// The Chinese interface: the default locale zh_CN, Qt's own Chinese texts
// (qtbase_zh_CN from Qt's translations folder, when installed; also for
// the file type names it lacks) and the
// interface font: 宋体 of 12 pixels, with 宋体 and SimSun mapped to the
// installed CJK faces whose digits are half as wide as a Chinese character,
// as 宋体's are. Returns false when Qt's translations were not found.
bool applyChineseInterface(QApplication &app);
// The installed faces that stand in for 宋体, best first.
QStringList songFaces();

// Gives a widget the system look (the style the platform started with).
void keepSystemLook(QWidget *w);

// Sets a widget's Tag (dynamic property "Tag").
void setTag(QWidget *w, int tag);
int tag(const QWidget *w);

// Catches any exception that an event handler lets out and shows it in the
// default error box instead of letting it cross the event loop.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
