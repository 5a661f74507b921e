#pragma once
// The follow-up editor.
#include "ui/form.h"

namespace Ui { class TfygjxxForm; }

class TfygjxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjxxForm(QWidget *parent = nullptr);
    ~TfygjxxForm() override;

    void FormCreate();

private:
    Ui::TfygjxxForm *ui;
};

extern TfygjxxForm *fygjxxForm;
