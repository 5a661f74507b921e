/*
 * Shows and hides tab pages and keeps the current page a reachable one. The first change to a tab
 * widget connects a handler to it, and from then on each change of page passes through the same
 * check as a direct call.
 */
#include "tabpages.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace ui {

namespace {

const char *const kGuarded = "hiddenTabsGuarded";

bool reachable(const QTabWidget *tabs, int index)
{
    return tabs->isTabVisible(index) && tabs->isTabEnabled(index);
}

// Leaves a hidden page for the first shown one.
void leaveHidden(QTabWidget *tabs)
{
    const int current = tabs->currentIndex();
    // With no current page, or a reachable one, nothing moves. This also ends the nested call that
    // setCurrentIndex causes through currentChanged.
    if (current < 0 || reachable(tabs, current))
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        if (reachable(tabs, i)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

void guard(QTabWidget *tabs)
{
    // The mark on the widget keeps repeated calls from connecting the handler again.
    if (tabs->property(kGuarded).toBool())
        return;
    tabs->setProperty(kGuarded, true);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int) { leaveHidden(tabs); });
}

} // namespace

void SetTabShown(QTabWidget *tabs, int index, bool shown)
{
    guard(tabs);
    tabs->setTabEnabled(index, shown);
    tabs->setTabVisible(index, shown);
    // Needed even when the current index did not change, as when the sole reachable page was just
    // shown.
    leaveHidden(tabs);
}

void SetSecretPageShown(QTabWidget *tabs, int index, bool shown)
{
    if (!shown)
        ClearTextBoxes(tabs->widget(index));
    SetTabShown(tabs, index, shown);
}

void ClearTextBoxes(QWidget *page)
{
    if (!page)
        return;
    // setText also forgets the box's undo history.
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        e->setText(QString());
    for (QPlainTextEdit *m : page->findChildren<QPlainTextEdit *>())
        m->clear();
    for (QTextEdit *m : page->findChildren<QTextEdit *>())
        m->clear();
}

} // namespace ui
