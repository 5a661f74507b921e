#pragma once
// One contract template: add or change.
#include "ui/form.h"

namespace Ui { class ThtxxForm; }

class ThtxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit ThtxxForm(QWidget *parent = nullptr);
    ~ThtxxForm() override;

    Ui::ThtxxForm *ui;
};

extern ThtxxForm *htxxForm;
