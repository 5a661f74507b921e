#pragma once
// The contract templates list.
#include "ui/form.h"

namespace Ui { class ThtybForm; }

class ThtybForm : public ui::Form {
    Q_OBJECT
public:
    explicit ThtybForm(QWidget *parent = nullptr);
    ~ThtybForm() override;

    Ui::ThtybForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern ThtybForm *htybForm;
