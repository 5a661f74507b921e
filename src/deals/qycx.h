#pragma once
// The signing query.
#include "ui/form.h"

namespace Ui { class TqycxForm; }

class TqycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqycxForm(QWidget *parent = nullptr);
    ~TqycxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TqycxForm *ui;
};

extern TqycxForm *qycxForm;
