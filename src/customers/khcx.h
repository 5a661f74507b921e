#pragma once
// The customer query dialog.
#include "ui/form.h"

namespace Ui { class TkhcxForm; }

class TkhcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhcxForm(QWidget *parent = nullptr);
    ~TkhcxForm() override;

    Ui::TkhcxForm *ui;

    void FormCreate();
};

extern TkhcxForm *khcxForm;
