#pragma once
// The viewer of secret contact data.
#include "ui/form.h"

namespace Ui { class TkhbmxxForm; }

class TkhbmxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhbmxxForm(QWidget *parent = nullptr);
    ~TkhbmxxForm() override;

    Ui::TkhbmxxForm *ui;
};

extern TkhbmxxForm *khbmxxForm;
