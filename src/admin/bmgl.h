#pragma once
// Department management.
#include "ui/form.h"

namespace Ui { class TbmglForm; }

class TbmglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmglForm(QWidget *parent = nullptr);
    ~TbmglForm() override;

    // Preparation by the employee window before the modal show: the list
    // opened. False stops the launch.
    bool PrepareForLaunch();

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the grid's double click
    void SpeedButton3Click();  // 删除

protected:
    void FormClose() override;

private:
    Ui::TbmglForm *ui;
};

extern ui::Instance<TbmglForm> bmglForm;
