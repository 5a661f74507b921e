#pragma once
// One department: add or change.
#include "ui/form.h"

namespace Ui { class TbmxxForm; }

class TbmxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmxxForm(QWidget *parent = nullptr);
    ~TbmxxForm() override;

    Ui::TbmxxForm *ui;

    // True: 确定 inserts; False: it renames the department numbered in Edit1.
    bool AddMode = false;

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消
};

extern TbmxxForm *bmxxForm;
