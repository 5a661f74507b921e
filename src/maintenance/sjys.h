#pragma once
// Database compaction.
#include "ui/form.h"

namespace Ui { class TsjysForm; }

class TsjysForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget *parent = nullptr);
    ~TsjysForm() override;

    Ui::TsjysForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TsjysForm *sjysForm;
