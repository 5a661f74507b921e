#pragma once
// Customer management: the list of all customers with its filter boxes and
// quick search, the current customer's demand and contact data, and the
// listings that fit him.
#include "ui/form.h"

class CustomerBrowser;
class QAction;
class QMenu;
namespace Ui { class TkhglForm; }
namespace db { enum class Change; enum class Entity; }

class TkhglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhglForm(QWidget *parent = nullptr);
    ~TkhglForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: boxes reset, both lists opened, the first
    // customer shown. False (nothing opens) when that customer can no
    // longer be read.
    bool PrepareForLaunch();

    // The panes and the fitting listings for the list's current customer;
    // false when the list is closed or empty or that customer is no longer
    // stored (the panes and the fitting listings stay empty).
    bool ShowCurrentCustomer();

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the list's double click
    void SpeedButton3Click();  // 删除
    void SpeedButton4Click();  // 导出
    void SpeedButton5Click();  // 打印
    void SpeedButton6Click();  // 退出
    void SpeedButton7Click();  // quick search
    void SpeedButton8Click();  // 高级查询
    void DBGrid1CellClick();
    void N1Click();            // 显示详细信息 of a fitting listing, also its double click
    void N2Click();            // 显示保密信息 of a fitting listing

protected:
    void FormClose() override;

private:
    // A saved customer: the list read again, its first customer shown.
    void customerSaved(db::Change change, db::Entity entity);

    Ui::TkhglForm *ui;
    CustomerBrowser *m_browser = nullptr;
    QMenu *PopupMenu1;
    QAction *N1, *N2;
};

extern ui::Instance<TkhglForm> khglForm;
