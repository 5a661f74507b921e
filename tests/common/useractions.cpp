/*
 * Looks up a control below a window by object name, checks that a person could use it, then clicks
 * or triggers it. The widget functions share one usability check, and the grid functions also
 * share the step that turns a row into a point; menu items are checked apart, because a QAction is
 * no widget. A failed check records a QTest failure and returns false, but it does not leave the
 * test function, so the caller runs on unless it looks at the result.
 */
#include "useractions.h"

#include "ui/dbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QtTest>

namespace {

bool usable(QWidget *window, QWidget *control, const char *name)
{
    // The null case comes first because the next branch dereferences the control.
    if (!control)
        QTest::qFail(qPrintable(QStringLiteral("no control ") + QString::fromLatin1(name)), __FILE__, __LINE__);
    else if (!control->isVisibleTo(window) || !control->isEnabled())
        QTest::qFail(qPrintable(QString::fromLatin1(name) + QStringLiteral(" is hidden or disabled")), __FILE__,
                     __LINE__);
    else
        return true;
    return false;
}

// The centre of a row's first shown cell, scrolled into view.
bool rowPoint(QWidget *window, const char *name, int row, ui::DBGrid **grid, QPoint *at)
{
    *grid = window ? window->findChild<ui::DBGrid *>(QString::fromLatin1(name)) : nullptr;
    if (!usable(window, *grid, name))
        return false;
    int column = 0;
    // With all columns hidden this ends at columnCount(), and the index made from it is invalid
    // and reported below.
    while (column < (*grid)->model()->columnCount() && (*grid)->isColumnHidden(column))
        ++column;
    // Only a negative row may hit an empty grid; row 0 of an empty grid fails as a missing row.
    if (row < 0 && (*grid)->model()->rowCount() == 0) {
        *at = (*grid)->viewport()->rect().center();
        return true;
    }
    // Without a current row this stays -1, which also ends in the failure below.
    if (row < 0)
        row = (*grid)->currentIndex().row();
    const QModelIndex index = (*grid)->model()->index(row, column);
    if (!index.isValid()) {
        QTest::qFail(qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(QString::fromLatin1(name))),
                     __FILE__, __LINE__);
        return false;
    }
    (*grid)->scrollTo(index);
    *at = (*grid)->visualRect(index).center();
    return true;
}

} // namespace

bool press(QWidget *window, const char *button)
{
    auto *b = window ? window->findChild<QAbstractButton *>(QString::fromLatin1(button)) : nullptr;
    if (!usable(window, b, button))
        return false;
    b->click();
    return true;
}

bool clickGridRow(QWidget *window, const char *grid, int row)
{
    ui::DBGrid *g = nullptr;
    QPoint at;
    if (!rowPoint(window, grid, row, &g, &at))
        return false;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    return true;
}

bool doubleClickRow(QWidget *window, const char *grid, int row)
{
    ui::DBGrid *g = nullptr;
    QPoint at;
    if (!rowPoint(window, grid, row, &g, &at))
        return false;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    return true;
}

bool choose(QWidget *window, const char *action)
{
    auto *a = window ? window->findChild<QAction *>(QString::fromLatin1(action)) : nullptr;
    if (!a) {
        QTest::qFail(qPrintable(QStringLiteral("no menu item ") + QString::fromLatin1(action)), __FILE__, __LINE__);
        return false;
    }
    if (!a->isEnabled()) {
        QTest::qFail(qPrintable(QString::fromLatin1(action) + QStringLiteral(" is disabled")), __FILE__, __LINE__);
        return false;
    }
    a->trigger();
    return true;
}
