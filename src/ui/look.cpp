/*
 * Runs two styles side by side: Fusion for the application, and the platform's starting style for
 * widgets whose Tag is 99. applyApplicationLook notes the starting style before replacing it and
 * installs TagWatcher, which passes tagged widgets to keepSystemLook. Separately, it sets the
 * Chinese locale, font and Qt texts, and stops exceptions at the event loop.
 */
#include "look.h"

#include "form.h"
#include "failure.h"
#include "seam.h"

#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace ui {

namespace {

// Kept as a name, since QApplication::setStyle can delete the style object it replaces.
QString g_systemStyleName;
// One style object shared by all the tagged widgets. Widgets do not own their style, so qApp is
// made its parent.
QPointer<QStyle> g_systemStyle;

QStyle *systemStyle()
{
    if (!g_systemStyle) {
        QString name = g_systemStyleName;
        if (name.isEmpty() && qApp)
            name = qApp->style()->name();
        // Where the platform itself starts with Fusion, tagged widgets would look like the rest,
        // so Windows is used instead.
        if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
            name = QStringLiteral("Windows");
        QStyle *s = QStyleFactory::create(name);
        if (!s)
            return nullptr;
        s->setParent(qApp);
        g_systemStyle = s;
    }
    return g_systemStyle;
}

// Watches "Tag" being set to 99 on any widget.
class TagWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The event comes after the property is stored, so tag() reads the new value. The
        // property's name is not checked; repeats are harmless because keepSystemLook skips a
        // widget that already has the style.
        if (e->type() == QEvent::DynamicPropertyChange && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (tag(w) == 99)
                keepSystemLook(w);
        }
        return false;
    }
};

// Qt's file type names ("Folder", "Drive", ...) are asked for under a
// context its Chinese translations do not have; the same words are there
// under the file dialog's.
class FileTypeTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No translation file is loaded, so the base class would report itself empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int n) const override
    {
        // A null string sends Qt on to the next translator. The test also ends the recursion: the
        // lookup below comes back here with another context.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        const QString t = QCoreApplication::translate("QFileDialog", sourceText, nullptr, n);
        // translate() returns the source text when it finds nothing, which must not pass for a
        // translation.
        return t == QLatin1String(sourceText) ? QString() : t;
    }
};

} // namespace

void applyApplicationLook(QApplication &app)
{
    // Recorded once; on a second call the current style would already be Fusion.
    if (g_systemStyleName.isEmpty())
        g_systemStyleName = app.style()->name();
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        app.setStyle(fusion);
        app.setPalette(fusion->standardPalette());
    }
    static QPointer<TagWatcher> watcher;
    if (!watcher) {
        watcher = new TagWatcher(&app);
        app.installEventFilter(watcher);
    }
}

QStringList songFaces()
{
    return {QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei Mono"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
}

bool applyChineseInterface(QApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    QFont::insertSubstitutions(QStringLiteral("宋体"), songFaces());
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFaces());
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    app.setFont(font);

    static QPointer<QTranslator> qtTexts;
    // Repeated calls set the locale and font again without stacking translators. After a failed
    // load the pointer is still null, so a later call retries.
    if (qtTexts)
        return true;
    auto *t = new QTranslator(&app);
    if (!t->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    app.installTranslator(new FileTypeTexts(t));
    qtTexts = t;
    return true;
}

void keepSystemLook(QWidget *w)
{
    // Without a system style the widget keeps the one it has.
    if (QStyle *s = systemStyle(); s && w->style() != s)
        w->setStyle(s);
}

void setTag(QWidget *w, int t)
{
    w->setProperty("Tag", t);
    if (t == 99)
        keepSystemLook(w);
}

// A Form answers from its field; another widget without the property gives 0.
int tag(const QWidget *w)
{
    if (auto *f = qobject_cast<const Form *>(w))
        return f->Tag;
    return w->property("Tag").toInt();
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

// An event whose handler threw counts as not handled. The error is shown inside the catch, while
// the exception is still current.
bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentFailure();
    }
    return false;
}

} // namespace ui
