#pragma once
// Commission summary: the totals of a period's commission shares per
// employee, rebuilt into [提成汇总], and the signings behind one
// employee's shares.
#include "ui/form.h"

namespace Ui { class TtchzForm; }
namespace ui { class PeriodList; }

class TtchzForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtchzForm(QWidget *parent = nullptr);
    ~TtchzForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the month so far, no employee text, the
    // summary emptied and both grids empty; false stops the launch.
    bool PrepareForLaunch();

    // 查询: the summary rebuilt for the date boxes' period and the employee
    // text. Both dates are read first; the table is emptied and refilled
    // in one transaction, so a text that is no date or a failed write
    // leaves the previous summary in the table and in the grid.
    void BitBtn1Click();
    // A click on an employee's row: that employee's signings of the date
    // boxes' period.
    void DBGrid1CellClick();
    void SpeedButton1Click();  // 导出
    void SpeedButton2Click();  // 打印
    void SpeedButton3Click();  // 退出

protected:
    void FormClose() override;

private:
    // ADOQ_tchzmx reopened for an employee name and a period.
    void showSignings(const QString &employee, const QDate &from, const QDate &to);

    Ui::TtchzForm *ui;
    ui::PeriodList *m_shares;
};

extern ui::Instance<TtchzForm> tchzForm;
