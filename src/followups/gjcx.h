#pragma once
// The follow-up query: the listing and the customer follow-ups of a period,
// each page with its keyword search and its rent and sale boxes.
#include "ui/form.h"
#include <array>

class QDate;
namespace Ui { class TgjcxForm; }
namespace db { class Dataset; }
namespace ui { class PeriodList; struct PeriodListOptions; }

// A follow-up period list over ADOQ_fygjcx or ADOQ_khgjcx: date-time
// bounds, the keyword over the subject number ("房源编号" or "客户编号"),
// [跟进人], [跟进方式] and [跟进内容], the boxes "[出租]<>0" and
// "[出售]<>0"; its grid with titles centred, those four columns and
// [跟进时间] at the widths, [出租] and [出售] hidden.
ui::PeriodListOptions FollowUpPeriodOptions(db::Dataset *list, const QString &keyColumn,
                                            const std::array<int, 5> &widths);

// The search of a follow-up period list: the list closed first, so a date
// box that holds no date leaves it closed with the conversion error.
void SearchFollowUpPeriod(ui::PeriodList *list);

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

extern TgjcxForm *gjcxForm;
