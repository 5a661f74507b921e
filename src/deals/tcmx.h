#pragma once
// Commission detail.
#include "ui/form.h"

namespace Ui { class TtcmxForm; }

class TtcmxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtcmxForm(QWidget *parent = nullptr);
    ~TtcmxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TtcmxForm *ui;
};

extern TtcmxForm *tcmxForm;
