#pragma once
// The listing query.
#include "ui/form.h"

namespace Ui { class TfycxForm; }

class TfycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfycxForm(QWidget *parent = nullptr);
    ~TfycxForm() override;

    Ui::TfycxForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TfycxForm *fycxForm;
