#pragma once
// The shift change: another operator takes over the running program.
#include "ui/form.h"

namespace Ui { class TreloginForm; }

class TreloginForm : public ui::Form {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget *parent = nullptr);
    ~TreloginForm() override;

    Ui::TreloginForm *ui;

    void ComboBox1Click();
    void BitBtn1Click();  // 登录
    void BitBtn2Click();  // 取消
};

extern TreloginForm *reloginForm;
