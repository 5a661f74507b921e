// What a screen reader tells of every window of the registry, the home page
// and the print preview: every control that takes input (box, memo, list,
// grid, button) has a name of its own, its label's text or, for an icon
// button, its hint; not the window's or its group's title; and no two
// controls of a window share a name.
#include "app/main.h"
#include "app/registry.h"
#include "admin/mypreview.h"
#include "common/openedwindow.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "listings/homepage.h"
#include "ui/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

namespace {

QString describe(const QWidget *w)
{
    if (w->objectName().isEmpty() && w->parentWidget())
        return describe(w->parentWidget());
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// Hidden by the window (a reminder type's boxes), not only as a tab page
// behind another.
bool hiddenByChoice(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return true;
    return false;
}

// The controls of a window that take input, on every tab page; the line
// box inside a list or spin box is its owner's part; a read-only box takes
// no input.
QList<QWidget *> inputControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || hiddenByChoice(w, window))
            continue;
        const QWidget *p = w->parentWidget();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->isReadOnly() || qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
                continue;
        } else if (auto *m = qobject_cast<QTextEdit *>(w)) {
            if (m->isReadOnly())
                continue;
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            if (m->isReadOnly())
                continue;
        } else if (!qobject_cast<QTextEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w)
                   && !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractSpinBox *>(w)
                   && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QAbstractItemView *>(w)) {
            continue;
        }
        // Parts Qt builds into other controls (a tab bar's scroll buttons,
        // a grid's corner button, a calendar's buttons) are theirs.
        // The box inside a compound control (the date edit) counts.
        const bool part = w->objectName().isEmpty() && p && p->focusProxy() == w && p != window;
        if ((w->objectName().isEmpty() && !part) || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QTabBar *>(p))
            continue;
        out << w;
    }
    return out;
}

// Titles a control's name must not be: its window's and those of the group
// boxes it shares with other controls.
QStringList enclosingTitles(QWidget *w, QWidget *window, const QList<QWidget *> &controls)
{
    QStringList titles{window->windowTitle()};
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(p)) {
            int inGroup = 0;
            for (QWidget *c : controls)
                inGroup += g->isAncestorOf(c) ? 1 : 0;
            if (inGroup > 1)
                titles << g->title();
        }
    titles.removeAll(QString());
    return titles;
}

QString strip(QString t)
{
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

QStringList nameProblems(QWidget *window)
{
    QStringList problems;
    QHash<QString, QString> owner;  // name -> the first control with it
    QStringList labels;  // a title may also be a label's text
    for (QLabel *l : window->findChildren<QLabel *>()) {
        QString t = strip(l->text());
        while (t.endsWith(QChar(0xFF1A)) || t.endsWith(QLatin1Char(':')))
            t.chop(1);
        labels << t;
    }
    const QList<QWidget *> controls = inputControls(window);
    for (QWidget *w : controls) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name = strip(!w->accessibleName().isEmpty() ? w->accessibleName()
                                   : a                            ? a->text(QAccessible::Name)
                                                                  : QString());
        if (name.isEmpty()) {
            problems << describe(w) + QStringLiteral(": no name");
            continue;
        }
        if (enclosingTitles(w, window, controls).contains(name) && !labels.contains(name)) {
            problems << describe(w) + QStringLiteral(": the title \"%1\" for a name").arg(name);
            continue;
        }
        const auto it = owner.constFind(name);
        if (it != owner.constEnd())
            problems << describe(w) + QStringLiteral(": \"%1\" as %2").arg(name, *it);
        else
            owner.insert(name, describe(w));
    }
    return problems;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlHasANameOfItsOwn_data();
    void everyControlHasANameOfItsOwn();

private:
    ScriptedSeam *m_seam = nullptr;
    ProgramFolder *m_program = nullptr;
};

void TestAccessibleNames::initTestCase()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
}

void TestAccessibleNames::cleanupTestCase()
{
    delete m_program;
    delete m_seam;
}

void TestAccessibleNames::everyControlHasANameOfItsOwn_data()
{
    QTest::addColumn<QString>("instance");
    for (const registry::Window &w : registry::windows())
        QTest::newRow(qPrintable(w.instance + u' ' + w.caption)) << w.instance;
    QTest::newRow("mainForm 首页") << QStringLiteral("mainForm");
    QTest::newRow("TDovrPreview 打印预览") << QStringLiteral("preview");
}

void TestAccessibleNames::everyControlHasANameOfItsOwn()
{
    QFETCH(QString, instance);
    QStringList problems;
    bool judged = false;
    if (instance == QLatin1String("mainForm")) {
        problems = nameProblems(mainForm);
        judged = true;
    } else if (instance == QLatin1String("preview")) {
        auto *preview = new TDovrPreview;
        preview->show();
        problems = nameProblems(preview);
        delete preview;
        judged = true;
    } else {
        judged = judgeAsOpened(*m_seam, instance, [&](QWidget *window) { problems = nameProblems(window); });
    }
    QVERIFY(judged);
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
