#pragma once
// The signing dialog.
#include "ui/form.h"

namespace Ui { class TqyxxForm; }

class TqyxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqyxxForm(QWidget *parent = nullptr);
    ~TqyxxForm() override;

    Ui::TqyxxForm *ui;

    void FormCreate();
};

extern TqyxxForm *qyxxForm;
