#pragma once
// One employee: add or change.
#include "ui/form.h"

namespace Ui { class TygxxForm; }

class TygxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget *parent = nullptr);
    ~TygxxForm() override;

    Ui::TygxxForm *ui;
};

extern TygxxForm *ygxxForm;
