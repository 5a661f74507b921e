#pragma once
// The signing query: the signings of a period with the keyword search and
// the rent and sale boxes, the signed listing's details and follow-ups,
// the contract document, export and print.
#include "ui/form.h"

namespace Ui { class TqycxForm; }
namespace ui { class PeriodList; }

class TqycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqycxForm(QWidget *parent = nullptr);
    ~TqycxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the last 30 days and today, no keyword, no box
    // ticked, the first signing's listing shown (empty panes when that
    // listing is no longer stored).
    bool PrepareForLaunch();

    ui::PeriodList *signings() const { return m_signings; }

    // The panes and follow-ups of the current signing's listing; emptied
    // first, and left empty for a closed or empty list or a listing that is
    // no longer stored.
    void ShowSigningListing();

    void SpeedButton1Click();   // 打开合同
    void SpeedButton2Click();   // 导出
    void SpeedButton3Click();   // 打印
    void DBGrid1CellClick();

protected:
    void FormClose() override;

private:
    Ui::TqycxForm *ui;
    ui::PeriodList *m_signings = nullptr;
};

extern ui::Instance<TqycxForm> qycxForm;
