#pragma once
// A listing browser: a window's listing grid with its filter boxes and day
// box, its quick search, the view of the listing shown (the window's
// ListingDetailPanes, or the home page's two memos) and a lower tab
// refreshed with it (the matched customers, a follow-up list).
// The window keeps its controls under its own designer names and hands them
// to the browser, which runs their handlers; the window adds its own
// buttons. It is also the list that the advanced rent/sale query filters
// for the window (queryTarget).
#include "listingfilter.h"
#include "ui/sharedroutines.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class ListingDetailPanes;
namespace db { class Dataset; }
namespace ui { class DBGrid; struct GridLayout; }

namespace listings {
// A grid layout by column names: titles centred, the first `shown` columns
// at the given widths, the rest hidden.
ui::GridLayout ColumnsLayout(const char *const names[], const int widths[], int shown, int all);
// A value for a filter string: between single quotes, each quote doubled.
QString QuotedFilterValue(const QString &value);
} // namespace listings

// What a browser shows of the listing itself.
class ListingView {
public:
    virtual ~ListingView();
    // No listing: every control emptied.
    virtual void Empty() = 0;
    // Listing K read afresh into ADOQ_fybhxx and shown; false, touching no
    // control, when it is no longer stored.
    virtual bool Fill(const QString &listingNo) = 0;
    // The first tab in front (at the opening).
    virtual void ShowFirstTab() = 0;
};

// The window's ListingDetailPanes (FillListingDetailPanes).
class DetailPanesView : public ListingView {
public:
    explicit DetailPanesView(ListingDetailPanes *panes) : m_panes(panes) {}
    void Empty() override;
    bool Fill(const QString &listingNo) override;
    void ShowFirstTab() override;

private:
    ListingDetailPanes *m_panes;
};

// What a browser shows under its panes for the listing shown.
class ListingLowerTab {
public:
    virtual ~ListingLowerTab();
    // Emptied and laid out: no listing.
    virtual void Clear() = 0;
    // For the listing open in ADOQ_fybhxx (after a Clear).
    virtual void Fill() = 0;
    // Clear and Fill as one step for the listing open in ADOQ_fybhxx.
    virtual void Refill();
    // Runs one showing of a listing (Clear, the listing read, Fill) as a
    // whole; by default as it comes.
    virtual void Run(const std::function<void()> &showing) { showing(); }
    // The window closes.
    virtual void Close() {}
};

// The customers matched to the listing: [临时房源匹配] refilled through
// MatchCustomersToListing into the window's grid over ADODS_tmpfypp.
class MatchedCustomersTab : public ListingLowerTab {
public:
    explicit MatchedCustomersTab(ui::DBGrid *grid);
    void Clear() override;
    void Fill() override;
    // MatchCustomersToListing: on a failure the table keeps what it held.
    void Refill() override;
    // The showing in one transaction: the table emptied, the listing read
    // and the table filled are written once; on a failure the table keeps
    // what it held.
    void Run(const std::function<void()> &showing) override;
    // Filter off and ADODS_tmpfypp closed (the home page's matched grid,
    // over the same dataset, then shows no rows).
    void Close() override;

private:
    ui::DBGrid *m_grid;
};

// The window's controls the browser drives.
struct ListingBrowserControls {
    ui::DBGrid *grid = nullptr;            // DBGrid1
    QLineEdit *searchBox = nullptr;        // Edit1
    QAbstractButton *searchButton = nullptr;
    QCheckBox *rentOnly = nullptr;         // CheckBox1 只显示出租信息
    QCheckBox *saleOnly = nullptr;         // CheckBox2 只显示出售信息
    QCheckBox *dealsOnly = nullptr;        // CheckBox3 只显示成交信息
    QCheckBox *recentOnly = nullptr;       // CheckBox4 只显示最近
    QLineEdit *dayBox = nullptr;           // Edit2
    QCheckBox *showInvalid = nullptr;      // CheckBox5 显示失效信息
    ListingDetailPanes *panes = nullptr;   // PageControl1 (unless a view is given)
};

// The controls under the designer names every listing browser window
// gives them (DBGrid1, Edit1, SpeedButton7, CheckBox1 to CheckBox5, Edit2).
template <typename Ui>
ListingBrowserControls DesignerBrowserControls(Ui *ui, ListingDetailPanes *panes)
{
    return {ui->DBGrid1,   ui->Edit1,     ui->SpeedButton7, ui->CheckBox1, ui->CheckBox2,
            ui->CheckBox3, ui->CheckBox4, ui->Edit2,        ui->CheckBox5, panes};
}

// What differs between the browsers.
struct ListingBrowserOptions {
    db::Dataset *list = nullptr;   // the data module's list dataset
    QString commandText;           // set at every opening
    QString right;                 // the window's function name (房源管理, ...)
    std::shared_ptr<ListingLowerTab> lowerTab;
    listings::DayBoundForm dayBound = listings::DayBoundForm::Date;
    int queryTarget = 0;           // the rent/sale query's OpenMode for this list; 0: none
    // Shows the listing; none: the controls' panes.
    std::shared_ptr<ListingView> view;
    // A row click reads the clicked listing before it touches the lower
    // tab, so that one no longer stored changes nothing (the home page);
    // otherwise the lower tab is cleared first.
    bool clickReadsFirst = false;
};

class ListingBrowser : public QObject {
    Q_OBJECT
public:
    ListingBrowser(QObject *owner, const ListingBrowserControls &controls,
                   const ListingBrowserOptions &options);
    ~ListingBrowser() override;

    db::Dataset *list() const { return m_opt.list; }
    const QString &right() const { return m_opt.right; }
    ListingLowerTab *lowerTab() const { return m_opt.lowerTab.get(); }

    // The opening: search text emptied, day box "30", the boxes in their
    // opening state, panes emptied, the list given its command text,
    // opened unfiltered and its first listing shown. False when the
    // operator lacks the window's right or that listing can no longer be
    // read (the window then does not open).
    bool Open();

    // The panes and the lower tab for the list's current row. The lower tab
    // is cleared first; with emptyPanes the panes too. With a closed or
    // empty list both stay empty. False when the listing is no longer
    // stored (the panes keep what they held).
    bool ShowCurrentListing(bool emptyPanes);
    // The same for the first row (after a filter, a search, a query).
    bool ShowFirstListing();

    // No listing in view: the panes emptied, the lower tab cleared.
    void ShowNoListing();

    // A click on a data cell: nothing with a closed or empty list.
    void RowClick();
    // The click actions of the five boxes (CheckBox4 and CheckBox5 run
    // DealsOnlyClick).
    void RentOnlyClick();
    void SaleOnlyClick();
    void DealsOnlyClick();
    // The quick search over the listing columns.
    void QuickSearch();
    // The 签约状态 list (SigningStateItems): filter off, then 未签约
    // "[当前状态]='正常状态'" or 已签约 "[当前状态]='已经成交'" (所有房源: none);
    // the search box emptied, the first listing shown.
    static QStringList SigningStateItems();
    void SigningStateChange(int index);
    // After a save of the listing window opened from here: the list
    // reopened (its filter kept), the panes emptied, the first listing
    // shown. False when that listing cannot be found again. Nothing while
    // the list is closed (the window is not open).
    bool ReloadAfterSave();
    // The window closes: both lists' filters off and closed.
    void Close();

    // The browser the rent/sale query filters for an OpenMode, or nullptr.
    static ListingBrowser *forQueryTarget(int openMode);

private:
    QList<QCheckBox *> filterBoxes() const;
    bool showCurrent(bool emptyPanes);
    void applyBoxFilter();

    ListingBrowserControls m_c;
    ListingBrowserOptions m_opt;
    ui::KeptTicks m_ticks;  // the boxes as the list's filter was last set
};
