#pragma once
// Listing follow-ups: the listing browser with the follow-ups of the
// listing shown (added, modified, deleted and printed through the
// follow-up editor and report), the signing-state choice, and the page of
// the listing follow-ups of a period.
#include "ui/form.h"

class ListingBrowser;
namespace Ui { class TfygjForm; }
namespace ui { class PeriodList; }

class TfygjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjForm(QWidget *parent = nullptr);
    ~TfygjForm() override;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: boxes reset, the list read afresh with the
    // follow-ups of its newest listing, the follow-up query of today. False
    // (nothing opens) when that listing can no longer be read.
    bool PrepareForLaunch();

    ListingBrowser *browser() const { return m_browser; }
    ui::PeriodList *followUpQuery() const { return m_query; }

    void ComboBox1Change();     // 签约状态
    void SpeedButton13Click();  // 高级查询
    void SpeedButton4Click();   // 增加
    void SpeedButton5Click();   // 修改, also the follow-up grid's double click
    void SpeedButton6Click();   // 删除
    void SpeedButton8Click();   // 打印 of the follow-ups
    void SpeedButton1Click();   // 打印 of the follow-up query

protected:
    void FormClose() override;

private:
    Ui::TfygjForm *ui;
    ListingBrowser *m_browser = nullptr;
    ui::PeriodList *m_query = nullptr;
};

extern ui::Instance<TfygjForm> fygjForm;
