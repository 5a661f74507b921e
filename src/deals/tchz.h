#pragma once
// Commission summary.
#include "ui/form.h"

namespace Ui { class TtchzForm; }

class TtchzForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtchzForm(QWidget *parent = nullptr);
    ~TtchzForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TtchzForm *ui;
};

extern TtchzForm *tchzForm;
