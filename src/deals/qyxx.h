#pragma once
// The signing dialog.
#include "ui/form.h"

namespace Ui { class TqyxxForm; }

class TqyxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqyxxForm(QWidget *parent = nullptr);
    ~TqyxxForm() override;

    void FormCreate();

private:
    Ui::TqyxxForm *ui;
};

extern TqyxxForm *qyxxForm;
