#pragma once
// The client-source query.
#include "ui/form.h"

namespace Ui { class TkycxForm; }

class TkycxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkycxForm(QWidget *parent = nullptr);
    ~TkycxForm() override;

    Ui::TkycxForm *ui;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TkycxForm *kycxForm;
