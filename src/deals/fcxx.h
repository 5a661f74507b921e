#pragma once
// One commission share.
#include "ui/form.h"

namespace Ui { class TfcxxForm; }

class TfcxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfcxxForm(QWidget *parent = nullptr);
    ~TfcxxForm() override;

    void FormCreate();

private:
    Ui::TfcxxForm *ui;
};

extern TfcxxForm *fcxxForm;
