/*
 * Drives a listing list: a box, search, signing state or reload changes the list's dataset, and
 * then its first row is shown. Showing goes through the view first, which opens ADOQ_fybhxx on the
 * listing, and then the lower tab, which works from that open row. Signals are connected once in
 * the constructor, while Open and Close bracket each use of the window. The ticks kept in m_ticks
 * have to follow the filter in force, because a failed filter puts the boxes back to them.
 */
#include "listingbrowser.h"
#include "listingdetailpanes.h"
#include "listinggrids.h"
#include "matching.h"
#include "app/rightrule.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/form.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

namespace {

// Maps an OpenMode to its browser. Browsers enter themselves on construction and leave on
// destruction, so a lookup finds no deleted one.
QHash<int, ListingBrowser *> &queryTargets()
{
    static QHash<int, ListingBrowser *> targets;
    return targets;
}

} // namespace

ui::GridLayout listings::ColumnsLayout(const char *const names[], const int widths[], int shown, int all)
{
    ui::GridLayout l;
    // Widths are read only for the shown columns, so the widths array may be shorter than the
    // names array.
    for (int c = 0; c < all; ++c)
        l.columns.emplace_back(QString::fromUtf8(names[c]), c < shown ? widths[c] : 0, c >= shown);
    return l;
}

QString listings::QuotedFilterValue(const QString &value)
{
    // For example, a'b becomes 'a''b', so a quote in the value cannot end the filter string early.
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

ListingView::~ListingView() = default;

void DetailPanesView::Empty()
{
    m_panes->Empty();
}

bool DetailPanesView::Fill(const QString &listingNo)
{
    return FillListingDetailPanes(m_panes, listingNo);
}

void DetailPanesView::ShowFirstTab()
{
    m_panes->setCurrentIndex(0);
}

ListingLowerTab::~ListingLowerTab() = default;

void ListingLowerTab::Refill()
{
    Clear();
    Fill();
}

MatchedCustomersTab::MatchedCustomersTab(ui::DBGrid *grid) : m_grid(grid)
{
    m_grid->setDataset(tolvanerDMForm->ADODS_tmpfypp);
    LayoutMatchGrid(m_grid);
}

void MatchedCustomersTab::Clear()
{
    BeginCustomerMatch(m_grid);
}

void MatchedCustomersTab::Fill()
{
    listings::RunMatchRefill([this] { FinishCustomerMatch(m_grid); });
}

void MatchedCustomersTab::Refill()
{
    // The inherited Refill would run Clear and Fill as two separate refills; this one call keeps
    // them together.
    MatchCustomersToListing(m_grid);
}

void MatchedCustomersTab::Run(const std::function<void()> &showing)
{
    listings::RunMatchRefill(showing);
}

void MatchedCustomersTab::Close()
{
    db::Dataset *ds = tolvanerDMForm->ADODS_tmpfypp;
    ds->setFiltered(false);
    ds->close();
}

ListingBrowser::ListingBrowser(QObject *owner, const ListingBrowserControls &controls,
                               const ListingBrowserOptions &options)
    : QObject(owner), m_c(controls), m_opt(options)
{
    // Without a view of its own the window gets the panes, so the other methods can use m_opt.view
    // without a null check.
    if (!m_opt.view)
        m_opt.view = std::make_shared<DetailPanesView>(m_c.panes);
    m_c.grid->setDataset(m_opt.list);
    LayoutListingGrid(m_c.grid);
    ui::installDigitKeyFilter(m_c.dayBox);
    ui::installEmptyToZero(m_c.dayBox);

    ui::on(m_c.grid, &ui::DBGrid::CellClick, this, &ListingBrowser::RowClick);
    ui::on(m_c.searchButton, &QAbstractButton::clicked, this, &ListingBrowser::QuickSearch);
    ui::searchOnEnter(m_c.searchBox, m_c.searchButton);
    // The toggled signal also fires when code changes a tick: RentOnlyClick and SaleOnlyClick rely
    // on that, and Open has to block it.
    ui::on(m_c.rentOnly, &QCheckBox::toggled, this, &ListingBrowser::RentOnlyClick);
    ui::on(m_c.saleOnly, &QCheckBox::toggled, this, &ListingBrowser::SaleOnlyClick);
    ui::on(m_c.dealsOnly, &QCheckBox::toggled, this, &ListingBrowser::DealsOnlyClick);
    ui::on(m_c.recentOnly, &QCheckBox::toggled, this, &ListingBrowser::DealsOnlyClick);
    ui::on(m_c.showInvalid, &QCheckBox::toggled, this, &ListingBrowser::DealsOnlyClick);
    m_ticks.keep(filterBoxes());

    if (m_opt.queryTarget != 0)
        queryTargets().insert(m_opt.queryTarget, this);
}

ListingBrowser::~ListingBrowser()
{
    // A later browser with the same OpenMode replaces this one's entry; the comparison keeps that
    // newer entry in place.
    if (m_opt.queryTarget != 0 && queryTargets().value(m_opt.queryTarget) == this)
        queryTargets().remove(m_opt.queryTarget);
}

ListingBrowser *ListingBrowser::forQueryTarget(int openMode)
{
    return queryTargets().value(openMode);
}

bool ListingBrowser::Open()
{
    // The right is checked before any control or dataset is touched, so a refusal changes nothing.
    // An empty right means no check.
    if (!m_opt.right.isEmpty() && !HasRight(m_opt.right))
        return false;
    db::Dataset *ds = m_opt.list;
    m_c.searchBox->clear();
    m_c.dayBox->setText(QStringLiteral("30"));
    m_opt.view->Empty();
    // The boxes' handlers stay quiet while the boxes are reset.
    for (QCheckBox *b : filterBoxes()) {
        const bool blocked = b->blockSignals(true);
        // Only the show-invalid box starts ticked. That combination gives no filter clause, which
        // agrees with the filter being switched off below.
        b->setChecked(b == m_c.showInvalid);
        b->blockSignals(blocked);
    }
    // With the signals blocked applyBoxFilter did not run, so the ticks are recorded here;
    // otherwise a later failed filter would restore those of the previous opening.
    m_ticks.keep(filterBoxes());
    ds->close();
    ds->setFiltered(false);
    ds->setCommandText(m_opt.commandText);
    ds->open();
    ds->first();
    // The panes were emptied above, so they need no second emptying here.
    if (!ShowCurrentListing(false))
        return false;
    m_opt.view->ShowFirstTab();
    return true;
}

bool ListingBrowser::ShowCurrentListing(bool emptyPanes)
{
    if (!m_opt.lowerTab)
        return showCurrent(emptyPanes);
    bool shown = true;
    // Run takes a function without a result, so the outcome is carried out through the captured
    // variable.
    m_opt.lowerTab->Run([&] { shown = showCurrent(emptyPanes); });
    return shown;
}

bool ListingBrowser::showCurrent(bool emptyPanes)
{
    if (emptyPanes)
        m_opt.view->Empty();
    // Clearing comes before the check for an empty list, so that a list without rows does not keep
    // the previous listing's lower tab.
    if (m_opt.lowerTab)
        m_opt.lowerTab->Clear();
    db::Dataset *ds = m_opt.list;
    if (!ds->active() || ds->isEmpty())
        return true;
    // Fill must come before the lower tab's Fill, which reads the listing it opens. On false the
    // lower tab stays cleared.
    if (!m_opt.view->Fill(ds->fieldByName(QStringLiteral("房源编号")).asString()))
        return false;
    if (m_opt.lowerTab)
        m_opt.lowerTab->Fill();
    return true;
}

bool ListingBrowser::ShowFirstListing()
{
    if (m_opt.list->active())
        m_opt.list->first();
    return ShowCurrentListing(true);
}

void ListingBrowser::ShowNoListing()
{
    m_opt.view->Empty();
    if (m_opt.lowerTab)
        m_opt.lowerTab->Clear();
}

void ListingBrowser::RowClick()
{
    db::Dataset *ds = m_opt.list;
    if (!ds->active() || ds->isEmpty())
        return;
    if (!m_opt.clickReadsFirst) {
        ShowCurrentListing(false);
        return;
    }
    if (!m_opt.view->Fill(ds->fieldByName(QStringLiteral("房源编号")).asString()))
        return;
    // Nothing has cleared the lower tab on this path, so it needs Refill and not just Fill.
    if (m_opt.lowerTab)
        m_opt.lowerTab->Refill();
}

QList<QCheckBox *> ListingBrowser::filterBoxes() const
{
    return {m_c.rentOnly, m_c.saleOnly, m_c.dealsOnly, m_c.recentOnly, m_c.showInvalid};
}

void ListingBrowser::applyBoxFilter()
{
    // A failed filter (a day count beyond a whole number) leaves the boxes,
    // the list's filter and the panes as they were.
    try {
        // The filter text is built before the dataset is touched, so an exception leaves the old
        // filter working.
        listings::BuildListingFilter(m_opt.list, m_c.rentOnly, m_c.saleOnly, m_c.dealsOnly,
                                     m_c.recentOnly, m_c.dayBox, m_c.showInvalid, m_opt.dayBound);
    } catch (...) {
        // The clicked box has already changed when its handler runs, so the old ticks are put back
        // before the error goes on to the caller.
        m_ticks.restore();
        throw;
    }
    m_ticks.keep(filterBoxes());
}

void ListingBrowser::RentOnlyClick()
{
    applyBoxFilter();
    // Unticking the other box runs SaleOnlyClick, which filters again. With sale ticked and rent
    // then clicked, the first filter holds both "[出租]<>0" and "[出售]<>0", and the nested one drops
    // the sale clause. It ends there, since SaleOnlyClick unticks rent only while sale is ticked.
    if (m_c.rentOnly->isChecked())
        m_c.saleOnly->setChecked(false);
    ShowFirstListing();
}

void ListingBrowser::SaleOnlyClick()
{
    applyBoxFilter();
    if (m_c.saleOnly->isChecked())
        m_c.rentOnly->setChecked(false);
    ShowFirstListing();
}

void ListingBrowser::DealsOnlyClick()
{
    applyBoxFilter();
    ShowFirstListing();
}

QStringList ListingBrowser::SigningStateItems()
{
    return {QStringLiteral("所有房源"), QStringLiteral("未签约"), QStringLiteral("已签约")};
}

void ListingBrowser::SigningStateChange(int index)
{
    db::Dataset *ds = m_opt.list;
    ds->setFiltered(false);
    // Index 0, or one outside the list such as -1, leaves the filter off and shows all listings.
    if (index == 1 || index == 2) {
        ds->setFilter(index == 1 ? QStringLiteral("[当前状态]='正常状态'") : QStringLiteral("[当前状态]='已经成交'"));
        ds->setFiltered(true);
    }
    if (m_c.searchBox)
        m_c.searchBox->clear();
    ShowFirstListing();
}

void ListingBrowser::QuickSearch()
{
    ui::QuickSearchFilter(m_opt.list, m_c.searchBox->text(), ui::listingSearchColumns());
    // The row shown before may not pass the new filter, so the view moves to the first row that
    // does.
    ShowFirstListing();
}

bool ListingBrowser::ReloadAfterSave()
{
    db::Dataset *ds = m_opt.list;
    // A window that is not open keeps its list closed.
    if (!ds->active())
        return true;
    // Closing and opening runs the query again to fetch the saved data; the filter switch is left
    // alone.
    ds->close();
    ds->open();
    return ShowFirstListing();
}

void ListingBrowser::Close()
{
    db::Dataset *ds = m_opt.list;
    // The filter is switched off before closing, so it does not stay on for the next use of the
    // dataset.
    ds->setFiltered(false);
    ds->close();
    if (m_opt.lowerTab)
        m_opt.lowerTab->Close();
}
