#pragma once
// The lookup tables editor.
#include "ui/form.h"

namespace Ui { class TcsszForm; }

class TcsszForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcsszForm(QWidget *parent = nullptr);
    ~TcsszForm() override;

    Ui::TcsszForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TcsszForm *csszForm;
