#pragma once
// Employee management: lists, searches, prints, adds, modifies and deletes
// employees, and opens the department list.
#include "ui/form.h"
#include <QStringList>

namespace Ui { class TygglForm; }

class TygglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygglForm(QWidget *parent = nullptr);
    ~TygglForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // The columns of the quick search, in order.
    static QStringList SearchColumns();

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the grid's double click
    void SpeedButton3Click();  // 删除
    void SpeedButton4Click();  // 导出
    void SpeedButton5Click();  // 打印
    void SpeedButton6Click();  // 部门管理
    void BitBtn1Click();       // 查询

protected:
    void FormClose() override;

private:
    Ui::TygglForm *ui;
};

extern ui::Instance<TygglForm> ygglForm;
