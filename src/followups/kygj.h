#pragma once
// Customer follow-ups: every customer with the filter boxes, the quick
// search and the customer query, the panes and the follow-ups of the
// customer clicked; and the customer follow-ups of a period.
#include "ui/form.h"

class CustomerBrowser;
namespace Ui { class TkhgjForm; }
namespace ui { class PeriodList; }

class TkhgjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhgjForm(QWidget *parent = nullptr);
    ~TkhgjForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: boxes reset, the customer list read afresh with
    // its first customer's panes and follow-ups, today's customer follow-ups
    // on the query page. False (nothing opens) when that customer can no
    // longer be read.
    bool PrepareForLaunch();

    // After the customer query has filtered ADODS_khgjgl: the panes, the
    // two flag boxes and the follow-ups of the list's current customer (of
    // NoRowKey when the list is empty); false when that customer can no
    // longer be read.
    bool ShowQueriedCustomer();

    CustomerBrowser *browser() const { return m_browser; }
    ui::PeriodList *queryPage() const { return m_query; }

    void SpeedButton2Click();   // 高级查询
    void SpeedButton4Click();   // 增加
    void SpeedButton5Click();   // 修改, also the follow-up list's double click
    void SpeedButton6Click();   // 删除
    void SpeedButton8Click();   // 打印 of the customer's follow-ups
    void SpeedButton12Click();  // 快速查询 of the period
    void SpeedButton1Click();   // 打印 of the period's follow-ups

protected:
    void FormClose() override;

private:
    Ui::TkhgjForm *ui;
    CustomerBrowser *m_browser = nullptr;
    ui::PeriodList *m_query = nullptr;
};

extern ui::Instance<TkhgjForm> khgjForm;
