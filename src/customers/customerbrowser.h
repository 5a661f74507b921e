#pragma once
// A customer browser: a window's customer grid with its filter boxes and
// day box, its quick search, the CustomerDetailPanes of the customer shown
// and a dependent list refreshed with them (the fitting listings, the
// follow-ups). The window keeps its controls under its own designer names
// and hands them over; the browser runs their handlers.
#include "listings/listingfilter.h"
#include "ui/sharedroutines.h"
#include <QObject>
#include <functional>

class CustomerDetailPanes;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
namespace db { class Dataset; }
namespace ui { class DBGrid; }

struct CustomerBrowserControls {
    ui::DBGrid *grid = nullptr;            // DBGrid1
    QLineEdit *searchBox = nullptr;        // Edit1
    QAbstractButton *searchButton = nullptr;
    QCheckBox *rentOnly = nullptr;         // 只显示求租信息
    QCheckBox *buyOnly = nullptr;          // 只显示求购信息
    QCheckBox *signedOnly = nullptr;       // 只显示成交信息 (optional)
    QCheckBox *recentOnly = nullptr;       // 只显示最近
    QLineEdit *dayBox = nullptr;           // Edit2
    QCheckBox *showInvalid = nullptr;      // 显示失效信息
    CustomerDetailPanes *panes = nullptr;
};

struct CustomerBrowserOptions {
    db::Dataset *list = nullptr;
    listings::DayBoundForm dayBound = listings::DayBoundForm::Date;
    // The dependent list emptied (with the panes) and filled for the
    // customer just read into ADOQ_khbhxx.
    std::function<void()> clearLower;
    std::function<void()> fillLower;
};

class CustomerBrowser : public QObject {
    Q_OBJECT
public:
    CustomerBrowser(QObject *owner, const CustomerBrowserControls &controls,
                    const CustomerBrowserOptions &options);

    db::Dataset *list() const { return m_opt.list; }

    // The launcher's reset: search text emptied, day box "30", the boxes
    // in their opening state (each change runs its handler on the still
    // closed list), the panes emptied.
    void Reset();

    // The panes and the dependent list for the list's current row; false
    // when the list is closed or empty or that customer is no longer
    // stored (both then stay empty).
    bool ShowCurrentCustomer();

    // The handlers of the boxes (the other boxes run FilterClick), the
    // quick search and a click on a data cell.
    void RentOnlyClick();
    void BuyOnlyClick();
    void FilterClick();
    void QuickSearch();
    void RowClick();

    // The window closes: filter off, list closed.
    void Close();

private:
    void applyBoxFilter();
    void keepTicks();

    CustomerBrowserControls m_c;
    CustomerBrowserOptions m_opt;
    ui::KeptTicks m_ticks;  // the boxes as the list's filter was last set
};
