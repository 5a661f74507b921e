#pragma once
// The follow-up query: the listing and the customer follow-ups of a period,
// each page with its keyword search and its rent and sale boxes.
#include "ui/form.h"

class QDate;
namespace Ui { class TgjcxForm; }
namespace ui { class PeriodList; }

class TgjcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgjcxForm(QWidget *parent = nullptr);
    ~TgjcxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: both pages reset to today − 30 .. today and
    // reloaded without a filter.
    bool PrepareForLaunch();

    ui::PeriodList *listingPage() const { return m_listings; }
    ui::PeriodList *customerPage() const { return m_customers; }

    void SpeedButton1Click();  // 快速查询, listing page
    void SpeedButton2Click();  // 快速查询, customer page

protected:
    void FormClose() override;

private:
    Ui::TgjcxForm *ui;
    ui::PeriodList *m_listings = nullptr;
    ui::PeriodList *m_customers = nullptr;
};

extern ui::Instance<TgjcxForm> gjcxForm;
