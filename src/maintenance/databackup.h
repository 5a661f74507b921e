#pragma once
// Database backup.
#include "ui/form.h"

namespace Ui { class TbackupForm; }

class TbackupForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget *parent = nullptr);
    ~TbackupForm() override;

    Ui::TbackupForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TbackupForm *backupForm;
