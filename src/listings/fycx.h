#pragma once
// The listing query: the listings registered within a period, narrowed by
// source, state, rent or sale and agent, with the panes of the listing
// clicked; export and print of the rows shown. It writes nothing.
#include "ui/form.h"

namespace Ui { class TfycxForm; }
namespace ui { class PeriodList; struct GridLayout; }

// Titles centred, fixed widths, [出租] and [出售] hidden; the owner's name,
// telephone and location shown only with the right 保密信息.
const ui::GridLayout &ListingQueryGridLayout();

class TfycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfycxForm(QWidget *parent = nullptr);
    ~TfycxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: criteria reset, the last 30 days queried, the
    // first listing shown. False (nothing opens) when that listing can no
    // longer be read.
    bool PrepareForLaunch();

    void BitBtn1Click();       // 查询
    void DBGrid1CellClick();
    void SpeedButton1Click();  // 导出
    void SpeedButton2Click();  // 打印
    void SpeedButton3Click();  // 退出

protected:
    void FormClose() override;

private:
    // Reopens ADOQ_fycx unfiltered for the date boxes' period and lays out
    // the grid; a box text that is no date raises the conversion error
    // with the result closed.
    void reopenPeriod();
    // The panes for the current row; false when that listing is gone.
    bool showCurrentListing();

    Ui::TfycxForm *ui;
    ui::PeriodList *m_period = nullptr;
};

extern ui::Instance<TfycxForm> fycxForm;
