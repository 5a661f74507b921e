#pragma once
// Reminders.
#include "ui/form.h"

namespace Ui { class TtxglForm; }

class TtxglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxglForm(QWidget *parent = nullptr);
    ~TtxglForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TtxglForm *ui;
};

extern TtxglForm *txglForm;
