#pragma once
// Listing management: every listing with the filter boxes, the quick search
// and the advanced rent/sale query, the panes of the listing clicked and
// the customers it fits; add, edit, delete, export and print.
#include "ui/form.h"

class ListingBrowser;
class QAction;
class QMenu;
namespace Ui { class TfyglForm; }

class TfyglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfyglForm(QWidget *parent = nullptr);
    ~TfyglForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: boxes and panes reset, the list read afresh and
    // its newest listing shown with its matched customers. False (nothing
    // opens) when that listing can no longer be read.
    bool PrepareForLaunch();

    // After a save of the listing window opened from here: the list
    // reopened and laid out, the panes emptied and filled for its first
    // row. False when that listing cannot be found again.
    bool RefreshAfterListingSave();

    ListingBrowser *browser() const { return m_browser; }

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the list's double click
    void SpeedButton3Click();  // 删除
    void SpeedButton4Click();  // 导出
    void SpeedButton5Click();  // 打印
    void SpeedButton6Click();  // 退出
    void SpeedButton8Click();  // 高级查询
    void N1Click();            // 显示详细信息 of a matched customer, also its double click
    void N2Click();            // 显示保密信息 of a matched customer

protected:
    void FormClose() override;

private:
    Ui::TfyglForm *ui;
    ListingBrowser *m_browser = nullptr;
    QMenu *PopupMenu1;
    QAction *N1, *N2;
};

extern ui::Instance<TfyglForm> fyglForm;
