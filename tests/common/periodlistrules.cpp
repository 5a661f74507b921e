#include "periodlistrules.h"
#include "db/dataset.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

namespace {

QString likeClauses(const QStringList &columns, const QString &text)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("[%1] like '*%2*'").arg(c, text);
    return parts.join(QStringLiteral(" or "));
}

bool expectFilter(const PeriodListUse &u, const QString &filter, const char *step)
{
    const bool on = !filter.isEmpty();
    if (u.list->filtered() != on) {
        QTest::qFail(qPrintable(QStringLiteral("%1: filtered is %2").arg(QString::fromLatin1(step)).arg(u.list->filtered())),
                     __FILE__, __LINE__);
        return false;
    }
    if (on && u.list->filter() != filter) {
        QTest::qFail(qPrintable(QStringLiteral("%1: filter \"%2\", expected \"%3\"")
                                    .arg(QString::fromLatin1(step), u.list->filter(), filter)),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool expectTicks(const PeriodListUse &u, bool first, bool second, const char *step)
{
    if (u.first->isChecked() == first && u.second->isChecked() == second)
        return true;
    QTest::qFail(qPrintable(QStringLiteral("%1: boxes %2/%3").arg(QString::fromLatin1(step))
                                .arg(u.first->isChecked()).arg(u.second->isChecked())),
                 __FILE__, __LINE__);
    return false;
}

} // namespace

bool checkPeriodListRules(const PeriodListUse &u)
{
    const bool boxes = u.first && u.second;
    if (boxes) {
        u.first->setChecked(false);
        u.second->setChecked(false);
    }

    // Keyword: trimmed, quotes doubled, one like-clause per column in order.
    u.keyword->setText(QStringLiteral("  O'B  "));
    u.search->click();
    if (!expectFilter(u, likeClauses(u.keywordColumns, QStringLiteral("O''B")), "keyword"))
        return false;
    if (!boxes) {
        // A list without boxes: an empty keyword leaves the period unfiltered.
        u.keyword->setText(QStringLiteral("   "));
        u.search->click();
        return expectFilter(u, QString(), "empty keyword");
    }

    // A box replaces the keyword's filter; the keyword stays in its box.
    u.first->click();
    if (!expectFilter(u, u.firstClause, "first box") || !expectTicks(u, true, false, "first box"))
        return false;
    if (u.keyword->text() != QStringLiteral("  O'B  ")) {
        QTest::qFail("the keyword box was changed by a box", __FILE__, __LINE__);
        return false;
    }
    // The other box unticks the first and leaves its own clause alone.
    u.second->click();
    if (!expectFilter(u, u.secondClause, "second box") || !expectTicks(u, false, true, "second box"))
        return false;
    // Set from code it acts as a click does.
    u.first->setChecked(true);
    if (!expectFilter(u, u.firstClause, "first box set") || !expectTicks(u, true, false, "first box set"))
        return false;
    // Unticking the ticked box leaves no filter.
    u.first->click();
    if (!expectFilter(u, QString(), "untick") || !expectTicks(u, false, false, "untick"))
        return false;

    // A search drops a box's filter; the box keeps its tick.
    u.second->click();
    u.keyword->setText(QStringLiteral("x"));
    u.search->click();
    if (!expectFilter(u, likeClauses(u.keywordColumns, QStringLiteral("x")), "search after box")
        || !expectTicks(u, false, true, "search after box"))
        return false;
    // An empty keyword leaves the period unfiltered.
    u.keyword->setText(QStringLiteral("   "));
    u.search->click();
    if (!expectFilter(u, QString(), "empty keyword"))
        return false;
    u.second->setChecked(false);
    return true;
}
