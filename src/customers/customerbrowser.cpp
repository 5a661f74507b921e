/*
 * Turns the filter boxes, day box and search text of a customer window into the filter of its
 * list, and the list's current row into the detail panes and the dependent list. A box handler
 * goes through applyBoxFilter, which sets the filter, records the ticks and moves to the first
 * row, and then through ShowCurrentCustomer; a row click needs only the latter. The controls and
 * the dataset belong to the window, and signedOnly is the one box that applyBoxFilter accepts as
 * null.
 */
#include "customerbrowser.h"
#include "customerdetailpanes.h"
#include "customerfilter.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QCheckBox>
#include <QLineEdit>

CustomerBrowser::CustomerBrowser(QObject *owner, const CustomerBrowserControls &controls,
                                 const CustomerBrowserOptions &options)
    : QObject(owner), m_c(controls), m_opt(options)
{
    ui::installDigitKeyFilter(m_c.dayBox);
    ui::installEmptyToZero(m_c.dayBox);
    ui::on(m_c.grid, &ui::DBGrid::CellClick, this, &CustomerBrowser::RowClick);
    if (m_c.searchButton) {
        ui::on(m_c.searchButton, &QAbstractButton::clicked, this, &CustomerBrowser::QuickSearch);
        ui::searchOnEnter(m_c.searchBox, m_c.searchButton);
    }
    ui::on(m_c.rentOnly, &QCheckBox::toggled, this, &CustomerBrowser::RentOnlyClick);
    ui::on(m_c.buyOnly, &QCheckBox::toggled, this, &CustomerBrowser::BuyOnlyClick);
    for (QCheckBox *b : {m_c.signedOnly, m_c.recentOnly, m_c.showInvalid})
        if (b)
            ui::on(b, &QCheckBox::toggled, this, &CustomerBrowser::FilterClick);
}

void CustomerBrowser::Reset()
{
    m_c.searchBox->clear();
    // Set before the boxes, because a box that changes runs its handler at once and that handler
    // reads the day count.
    m_c.dayBox->setText(QStringLiteral("30"));
    m_c.panes->Empty();
    for (QCheckBox *b : {m_c.rentOnly, m_c.buyOnly, m_c.signedOnly, m_c.recentOnly})
        if (b)
            b->setChecked(false);
    m_c.showInvalid->setChecked(true);
    // A box already in its opening state emits no toggled signal, so the ticks are recorded here
    // as well.
    keepTicks();
}

void CustomerBrowser::keepTicks()
{
    QList<QCheckBox *> boxes;
    for (QCheckBox *b : {m_c.rentOnly, m_c.buyOnly, m_c.signedOnly, m_c.recentOnly, m_c.showInvalid})
        if (b)
            boxes << b;
    m_ticks.keep(boxes);
}

bool CustomerBrowser::ShowCurrentCustomer()
{
    // clearLower runs inside this call, so on false the dependent list is already empty and
    // fillLower has no customer to work from.
    if (!FillCustomerDetailPanes(m_c.panes, m_opt.list, m_opt.clearLower))
        return false;
    if (m_opt.fillLower)
        m_opt.fillLower();
    return true;
}

void CustomerBrowser::applyBoxFilter()
{
    customers::CustomerFilterBoxes b;
    b.rentOnly = m_c.rentOnly->isChecked();
    b.buyOnly = m_c.buyOnly->isChecked();
    b.signedOnly = m_c.signedOnly && m_c.signedOnly->isChecked();
    b.recentOnly = m_c.recentOnly->isChecked();
    b.dayCount = m_c.dayBox->text();
    b.showInvalid = m_c.showInvalid->isChecked();
    // A failed filter (a day count beyond a whole number) leaves the boxes
    // and the list's filter as they were.
    try {
        customers::BuildCustomerFilter(m_opt.list, b, m_opt.dayBound);
    } catch (...) {
        m_ticks.restore();
        // Ends the calling handler too, so the opposite box and the panes stay as they are.
        throw;
    }
    keepTicks();
    if (m_opt.list->active())
        m_opt.list->first();
}

void CustomerBrowser::RentOnlyClick()
{
    applyBoxFilter();
    // With both boxes ticked the first filter asks for both. Unticking the other box runs
    // BuyOnlyClick, which filters again for rent alone and, being unticked itself, leaves this box
    // on, so the handlers do not loop.
    if (m_c.rentOnly->isChecked())
        m_c.buyOnly->setChecked(false);
    ShowCurrentCustomer();
}

void CustomerBrowser::BuyOnlyClick()
{
    applyBoxFilter();
    if (m_c.buyOnly->isChecked())
        m_c.rentOnly->setChecked(false);
    ShowCurrentCustomer();
}

void CustomerBrowser::FilterClick()
{
    applyBoxFilter();
    ShowCurrentCustomer();
}

void CustomerBrowser::QuickSearch()
{
    db::Dataset *ds = m_opt.list;
    ui::QuickSearchFilter(ds, m_c.searchBox->text(), customers::customerSearchColumns());
    if (ds->active())
        ds->first();
    ShowCurrentCustomer();
}

void CustomerBrowser::RowClick()
{
    ShowCurrentCustomer();
}

void CustomerBrowser::Close()
{
    m_opt.list->setFiltered(false);
    m_opt.list->close();
}
