#pragma once
// The input-method setting: the name the text boxes get at the next start.
#include "ui/form.h"

namespace Ui { class TsrfForm; }

class TsrfForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget *parent = nullptr);
    ~TsrfForm() override;

    void FormCreate();
    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    Ui::TsrfForm *ui;
};

extern ui::Instance<TsrfForm> srfForm;
