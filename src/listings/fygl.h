#pragma once
// Listing management.
#include "ui/form.h"

namespace Ui { class TfyglForm; }

class TfyglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfyglForm(QWidget *parent = nullptr);
    ~TfyglForm() override;

    Ui::TfyglForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // After a save of the listing window opened from here: the list
    // reopened and laid out, the panes emptied and filled for its first
    // row. False when that listing cannot be found again.
    bool RefreshAfterListingSave();
};

extern TfyglForm *fyglForm;
