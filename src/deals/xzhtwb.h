#pragma once
// The contract-template chooser.
#include "ui/form.h"

namespace Ui { class TxzhtwbForm; }

class TxzhtwbForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxzhtwbForm(QWidget *parent = nullptr);
    ~TxzhtwbForm() override;


private:
    Ui::TxzhtwbForm *ui;
};

extern TxzhtwbForm *xzhtwbForm;
