#pragma once
// Customer follow-ups.
#include "ui/form.h"

namespace Ui { class TkhgjForm; }

class TkhgjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhgjForm(QWidget *parent = nullptr);
    ~TkhgjForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TkhgjForm *ui;
};

extern TkhgjForm *khgjForm;
