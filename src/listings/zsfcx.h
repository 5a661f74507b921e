#pragma once
// The advanced rent/sale query.
#include "ui/form.h"

namespace Ui { class TzsfcxForm; }

class TzsfcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TzsfcxForm(QWidget *parent = nullptr);
    ~TzsfcxForm() override;

    Ui::TzsfcxForm *ui;

    void FormCreate();
};

extern TzsfcxForm *zsfcxForm;
