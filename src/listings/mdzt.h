#pragma once
// Shop-window posters.
#include "ui/form.h"

namespace Ui { class TmdztForm; }

class TmdztForm : public ui::Form {
    Q_OBJECT
public:
    explicit TmdztForm(QWidget *parent = nullptr);
    ~TmdztForm() override;

    Ui::TmdztForm *ui;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TmdztForm *mdztForm;
