#pragma once
// The client-source query: the customers registered within a period,
// narrowed by source, state, wish and agent, with the clicked customer's
// details below; exported and printed as the customer report.
#include "ui/form.h"

namespace Ui { class TkycxForm; }
namespace ui { class PeriodList; }

class TkycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkycxForm(QWidget *parent = nullptr);
    ~TkycxForm() override;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the last 30 days and today, every criterion on
    // 所有, the first customer shown; false (nothing opens) when that
    // customer can no longer be read.
    bool PrepareForLaunch();

    // The filter of the criteria as they stand; empty when none applies.
    QString CriteriaFilterText() const;

    void BitBtn1Click();       // 查询
    void DBGrid1CellClick();   // the clicked customer's details
    void SpeedButton1Click();  // 导出
    void SpeedButton2Click();  // 打印
    void SpeedButton3Click();  // 退出

protected:
    void FormClose() override;

private:
    // The panes and the wish boxes for the list's current customer; false
    // when there is none or he is no longer stored.
    bool showCustomer();

    Ui::TkycxForm *ui;
    ui::PeriodList *m_period = nullptr;
};

extern ui::Instance<TkycxForm> kycxForm;
