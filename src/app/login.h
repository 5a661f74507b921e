#pragma once
// The login window: the application's main window; closing it ends the
// program.
#include "rights.h"
#include "ui/form.h"

namespace Ui { class TLoginForm; }

class QComboBox;
class QLineEdit;

// Checks an operator and his typed password as the login and the shift
// change do: "查无此人！" empties the operator box, a wrong password empties
// the password box; each message puts the focus back. True when both match.
bool CheckOperatorPassword(const QString &name, QComboBox *operatorBox, QLineEdit *passwordBox);

class TLoginForm : public ui::Form {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget *parent = nullptr);
    ~TLoginForm() override;

    // The current operator (the global CurrentOperator of rights.h).
    QString &CurrentOperator = ::CurrentOperator;

    void FormCreate();
    void ComboBox1Click();
    void BitBtn1Click();  // 用户登录
    void BitBtn2Click();  // 关闭系统

protected:
    // Closes the connection and ends the program.
    void FormClose() override;

private:
    Ui::TLoginForm *ui;
};

extern ui::Instance<TLoginForm> LoginForm;
