/*
 * Declares the dialog that shows the program's introduction text.
 */
#pragma once
// The introduction box.
#include "ui/form.h"

namespace Ui { class TxtjsForm; }

class TxtjsForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget *parent = nullptr);
    ~TxtjsForm() override;

    void BitBtn1Click();  // 关闭

private:
    // Owned here: created in the constructor and deleted in the destructor.
    Ui::TxtjsForm *ui;
};

extern ui::Instance<TxtjsForm> xtjsForm;
