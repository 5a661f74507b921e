#pragma once
// Customer management.
#include "ui/form.h"

namespace Ui { class TkhglForm; }

class TkhglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhglForm(QWidget *parent = nullptr);
    ~TkhglForm() override;

    Ui::TkhglForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TkhglForm *khglForm;
