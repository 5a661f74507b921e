#pragma once
// The shift change: another operator takes over the running program.
#include "ui/form.h"

namespace Ui { class TreloginForm; }

class TreloginForm : public ui::Form {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget *parent = nullptr);
    ~TreloginForm() override;

    // The launcher's preparation: every operator in stored order, the first
    // selected, the password box empty. CurrentOperator is not changed.
    bool PrepareForLaunch();

    void ComboBox1Click();
    void BitBtn1Click();  // 登录
    void BitBtn2Click();  // 取消

private:
    Ui::TreloginForm *ui;
};

extern ui::Instance<TreloginForm> reloginForm;
