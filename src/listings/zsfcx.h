#pragma once
// The advanced rent/sale query: criteria turned into one client-side filter
// on the listing list of the window that opened it (OpenMode), and that
// window's refresh for the first listing that remains.
#include "ui/form.h"
#include <QString>

namespace Ui { class TzsfcxForm; }

// Values of TzsfcxForm::OpenMode: the window whose list the query filters.
enum ListingQueryTarget {
    lqtListingManager = 1,
    lqtMainWindow = 2,
    lqtDealManager = 3,
    lqtListingFollowUps = 4,
};

// The criteria as the dialog holds them: the texts of the boxes and the
// items shown ("不限" restricts nothing; empty boxes set no bound).
struct ListingQueryCriteria {
    QString transaction = QStringLiteral("出租");  // "出租" or "出售"
    QString district, rooms, halls, baths, balconies, category, state;  // items shown
    QString areaFrom, areaTo, priceFrom, priceTo, totalFloors, floor;   // as typed
    bool gas = false, heating = false, cable = false, broadband = false;
    QString estate, address;  // trimmed before use
};

// The filter text, clauses in their fixed order joined by " and ", every
// value quoted with its single quotes doubled.
QString ListingQueryFilterText(const ListingQueryCriteria &c);

class TzsfcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TzsfcxForm(QWidget *parent = nullptr);
    ~TzsfcxForm() override;

    int OpenMode = 0;  // ListingQueryTarget; 0 until an opener sets it

    void FormCreate();

    // Prepares the query for an opener (its target, the transaction shown
    // and the caption) and shows it modally; false when it was not shown.
    bool PrepareListingQuery(int openMode, const QString &transaction, const QString &caption);

    // The criteria the controls hold.
    ListingQueryCriteria Criteria() const;

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    // Filters the target's list and refreshes it; false when the first
    // listing left can no longer be read (the dialog then stays open).
    bool applyToTarget();

    Ui::TzsfcxForm *ui;
};

extern ui::Instance<TzsfcxForm> zsfcxForm;
