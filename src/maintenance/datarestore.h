#pragma once
// Database restore.
#include "ui/form.h"

namespace Ui { class TrestoreForm; }

class TrestoreForm : public ui::Form {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget *parent = nullptr);
    ~TrestoreForm() override;

    Ui::TrestoreForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TrestoreForm *restoreForm;
