#pragma once
// Commission detail: the commission shares of a period, newest first, by
// employee or by kind of deal, with the signed listing's details and
// follow-ups for the share clicked.
#include "ui/form.h"

namespace Ui { class TtcmxForm; }
namespace ui { class PeriodList; }

class TtcmxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtcmxForm(QWidget *parent = nullptr);
    ~TtcmxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the month so far, no employee text, both kind
    // boxes unticked, the first share's listing shown; false stops the
    // launch.
    bool PrepareForLaunch();

    void BitBtn1Click();       // 查询
    void DBGrid1CellClick();   // a click on a share
    void SpeedButton1Click();  // 导出
    void SpeedButton2Click();  // 打印
    void SpeedButton3Click();  // 退出

protected:
    void FormClose() override;

private:
    // The panes and follow-ups emptied, then filled for the current share's
    // listing; a listing that no longer exists leaves them empty.
    void showCurrentShare();

    Ui::TtcmxForm *ui;
    ui::PeriodList *m_list;
};

extern ui::Instance<TtcmxForm> tcmxForm;
