#pragma once
// One department: add or change.
#include "ui/form.h"

namespace Ui { class TbmxxForm; }

class TbmxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmxxForm(QWidget *parent = nullptr);
    ~TbmxxForm() override;

    Ui::TbmxxForm *ui;
};

extern TbmxxForm *bmxxForm;
