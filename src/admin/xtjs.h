#pragma once
// The introduction box.
#include "ui/form.h"

namespace Ui { class TxtjsForm; }

class TxtjsForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget *parent = nullptr);
    ~TxtjsForm() override;

    Ui::TxtjsForm *ui;

    void BitBtn1Click();  // 关闭
};

extern TxtjsForm *xtjsForm;
