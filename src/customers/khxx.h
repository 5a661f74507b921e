#pragma once
// The customer window.
#include "ui/form.h"

namespace Ui { class TkhxxForm; }

class TkhxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhxxForm(QWidget *parent = nullptr);
    ~TkhxxForm() override;

    Ui::TkhxxForm *ui;

    void FormCreate();

    // Preparation by the main window's launcher 新增客户 (add mode), after
    // its rights check and before the modal show; false stops the launch.
    bool PrepareForLaunch();
};

extern TkhxxForm *khxxForm;
