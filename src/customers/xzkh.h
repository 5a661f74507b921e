#pragma once
// The customer picker of the signing dialog.
#include "ui/form.h"

namespace Ui { class TxzkhForm; }

class TxzkhForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxzkhForm(QWidget *parent = nullptr);
    ~TxzkhForm() override;

    Ui::TxzkhForm *ui;
};

extern TxzkhForm *xzkhForm;
