#pragma once
// The incoming-call log.
#include "ui/form.h"

namespace Ui { class TldjlForm; }

class TldjlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldjlForm(QWidget *parent = nullptr);
    ~TldjlForm() override;

    Ui::TldjlForm *ui;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TldjlForm *ldjlForm;
