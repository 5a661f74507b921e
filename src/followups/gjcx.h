#pragma once
// The follow-up query.
#include "ui/form.h"

namespace Ui { class TgjcxForm; }

class TgjcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgjcxForm(QWidget *parent = nullptr);
    ~TgjcxForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TgjcxForm *ui;
};

extern TgjcxForm *gjcxForm;
