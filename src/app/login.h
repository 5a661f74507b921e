#pragma once
// The login window: the application's main window; closing it ends the
// program.
#include "rights.h"
#include "ui/form.h"

namespace Ui { class TLoginForm; }

class TLoginForm : public ui::Form {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);
    ~TLoginForm() override;

    Ui::TLoginForm *ui;

    // The current operator (the global CurrentOperator of rights.h).
    QString &CurrentOperator = ::CurrentOperator;

    void FormCreate();
    void ComboBox1Click();
    void BitBtn1Click();  // 用户登录
    void BitBtn2Click();  // 关闭系统

protected:
    // Closes the connection and ends the program.
    void FormClose() override;
};

extern TLoginForm *LoginForm;
