#pragma once
// The password change of the current operator.
#include "ui/form.h"

namespace Ui { class TchangemmForm; }

class TchangemmForm : public ui::Form {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget *parent = nullptr);
    ~TchangemmForm() override;

    // The operator whose password is changed; set by the launcher.
    QString OperatorName;

    // The launcher's preparation: both boxes emptied, OperatorName set to
    // the current operator.
    bool PrepareForLaunch();

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    Ui::TchangemmForm *ui;
};

extern ui::Instance<TchangemmForm> changemmForm;
