#pragma once
// Database cleanup.
#include "ui/form.h"

namespace Ui { class TsjqlForm; }

class TsjqlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget *parent = nullptr);
    ~TsjqlForm() override;

    Ui::TsjqlForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TsjqlForm *sjqlForm;
