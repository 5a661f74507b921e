#pragma once
// One employee: add or change.
#include "ui/form.h"

namespace Ui { class TygxxForm; }

class TygxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget *parent = nullptr);
    ~TygxxForm() override;

    Ui::TygxxForm *ui;

    // True: 保存 inserts; False: it updates the employee numbered in Edit1.
    bool AddMode = false;

    // ComboBox4 refilled with every [部门名称] of [部门信息], in stored order,
    // without a first item and with no selection.
    void FillDepartments();

    void BitBtn1Click();  // 保存
    void BitBtn2Click();  // 取消
};

extern TygxxForm *ygxxForm;
