#pragma once
// Listing follow-ups.
#include "ui/form.h"

namespace Ui { class TfygjForm; }

class TfygjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjForm(QWidget *parent = nullptr);
    ~TfygjForm() override;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TfygjForm *ui;
};

extern TfygjForm *fygjForm;
