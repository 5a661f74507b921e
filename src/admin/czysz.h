#pragma once
// Operators and their rights.
#include "ui/form.h"

namespace Ui { class TczszForm; }

class TczszForm : public ui::Form {
    Q_OBJECT
public:
    explicit TczszForm(QWidget *parent = nullptr);
    ~TczszForm() override;

    Ui::TczszForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TczszForm *czszForm;
