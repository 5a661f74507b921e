#pragma once
// The agency's own details.
#include "ui/form.h"

namespace Ui { class TgsxxForm; }

class TgsxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgsxxForm(QWidget *parent = nullptr);
    ~TgsxxForm() override;

    Ui::TgsxxForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TgsxxForm *gsxxForm;
