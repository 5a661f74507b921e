#pragma once
// Employee management.
#include "ui/form.h"

namespace Ui { class TygglForm; }

class TygglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygglForm(QWidget *parent = nullptr);
    ~TygglForm() override;

    Ui::TygglForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TygglForm *ygglForm;
