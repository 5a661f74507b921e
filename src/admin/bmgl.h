#pragma once
// Department management.
#include "ui/form.h"

namespace Ui { class TbmglForm; }

class TbmglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmglForm(QWidget *parent = nullptr);
    ~TbmglForm() override;

    Ui::TbmglForm *ui;

    // The department layout of the list's grid (after every reopen).
    void LayoutDepartmentGrid();

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the grid's double click
    void SpeedButton3Click();  // 删除

protected:
    void FormClose() override;
};

extern TbmglForm *bmglForm;
