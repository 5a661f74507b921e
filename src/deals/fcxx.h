#pragma once
// One commission share.
#include "ui/form.h"

namespace Ui { class TfcxxForm; }

class TfcxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfcxxForm(QWidget *parent = nullptr);
    ~TfcxxForm() override;

    Ui::TfcxxForm *ui;

    void FormCreate();
};

extern TfcxxForm *fcxxForm;
