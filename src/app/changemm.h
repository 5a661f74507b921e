#pragma once
// The password change of the current operator.
#include "ui/form.h"

namespace Ui { class TchangemmForm; }

class TchangemmForm : public ui::Form {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget *parent = nullptr);
    ~TchangemmForm() override;

    Ui::TchangemmForm *ui;

    // The operator whose password is changed; set by the launcher.
    QString OperatorName;

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消
};

extern TchangemmForm *changemmForm;
