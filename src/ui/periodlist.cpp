/*
 * Ties the controls of a period list to one dataset. The period goes into the parameters time1 and
 * time2, set between closing and reopening the dataset, while the keyword and the two check boxes
 * narrow the rows through filters on the open list. The check boxes exclude each other, and the
 * optional changed callback runs after a search or a box click.
 */
#include "periodlist.h"
#include "dateedit.h"
#include "form.h"
#include "sharedroutines.h"
#include "db/dataset.h"
#include "db/value.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

// Grid, search button, keyword box and check boxes may be null. The list and, for the methods that
// use them, the two date boxes are used unchecked and must exist.
PeriodList::PeriodList(QObject *owner, const PeriodListControls &controls,
                       const PeriodListOptions &options)
    : QObject(owner), m_c(controls), m_opt(options)
{
    if (m_c.grid) {
        m_c.grid->setDataset(m_opt.list);
        m_c.grid->setColumnLayout(m_opt.layout);
    }
    if (m_c.search) {
        ui::on(m_c.search, &QAbstractButton::clicked, this, &PeriodList::Search);
        if (m_c.keyword)
            searchOnEnter(m_c.keyword, m_c.search);
    }
    for (QCheckBox *box : {m_c.first, m_c.second}) {
        if (!box)
            continue;
        // toggled, unlike clicked, also fires for setChecked, which BoxClick relies on to switch
        // the other box off.
        connect(box, &QCheckBox::toggled, this, [this, box] { guarded([&] { BoxClick(box); }); });
    }
}

// For 1 to 3 May, the Date form binds the two dates as text; the other form binds 1 May 00:00:00
// and 3 May 23:59:59, so the last day is included. Callers close the list first.
void PeriodList::bindPeriod(const QDate &from, const QDate &to)
{
    db::Dataset *ds = m_opt.list;
    if (m_opt.bound == PeriodBound::Date) {
        ds->setParam(QStringLiteral("time1"), db::dateText(from));
        ds->setParam(QStringLiteral("time2"), db::dateText(to));
    } else {
        ds->setParam(QStringLiteral("time1"), QDateTime(from, QTime(0, 0, 0)));
        ds->setParam(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
    }
}

void PeriodList::readPeriod(QDate &from, QDate &to) const
{
    // Date() raises the conversion error for a text that is no date.
    from = m_c.from->Date();
    to = m_c.to->Date();
}

// Starts afresh: check boxes, keyword and filter are cleared before the new period is opened.
// QSignalBlocker accepts a null pointer, so absent boxes need no test there.
void PeriodList::OpenPeriod(const QDate &from, const QDate &to)
{
    {
        // The list is reopened unfiltered below: the boxes' handlers need
        // not run for the reset.
        const QSignalBlocker b1(m_c.first), b2(m_c.second);
        if (m_c.first)
            m_c.first->setChecked(false);
        if (m_c.second)
            m_c.second->setChecked(false);
    }
    if (m_c.keyword)
        m_c.keyword->clear();
    m_c.from->setDate(from);
    m_c.to->setDate(to);
    db::Dataset *ds = m_opt.list;
    ds->close();
    ds->setFiltered(false);
    ds->setFilter(QString());
    bindPeriod(from, to);
    ds->open();
}

// The rows are reloaded before the keyword filter is applied, and changed runs last, when the list
// is in its final state.
void PeriodList::Search()
{
    Reload();
    ui::QuickSearchFilter(m_opt.list, m_c.keyword ? m_c.keyword->text() : QString(), m_opt.keywordColumns);
    if (m_opt.changed)
        m_opt.changed();
}

void PeriodList::Reload()
{
    db::Dataset *ds = m_opt.list;
    ds->close();
    QDate from, to;
    // Raises on a text that is no date; the list is closed by then and stays closed.
    readPeriod(from, to);
    bindPeriod(from, to);
    ds->open();
}

// Takes the dates from the caller and leaves the date boxes and the filter as they are.
void PeriodList::ReopenPeriod(const QDate &from, const QDate &to)
{
    db::Dataset *ds = m_opt.list;
    ds->close();
    bindPeriod(from, to);
    ds->open();
}

void PeriodList::BoxClick(QCheckBox *clicked)
{
    db::Dataset *ds = m_opt.list;
    ds->setFiltered(false);
    if (m_c.first && m_c.first->isChecked()) {
        ds->setFilter(m_opt.firstClause);
        ds->setFiltered(true);
    }
    if (m_c.second && m_c.second->isChecked()) {
        ds->setFilter(m_opt.secondClause);
        ds->setFiltered(true);
    }
    // Ticking the first box while the second is ticked briefly sets the second clause. Unticking
    // the second then reruns this method, which sets the first clause and calls changed; the
    // return keeps changed from running twice.
    QCheckBox *other = clicked == m_c.first ? m_c.second : m_c.first;
    if (clicked->isChecked() && other && other->isChecked()) {
        // Runs the other box's handler, which leaves this box's clause.
        other->setChecked(false);
        return;
    }
    if (m_opt.changed)
        m_opt.changed();
}

void PeriodList::Close()
{
    m_opt.list->setFiltered(false);
    m_opt.list->close();
}

} // namespace ui
