#pragma once
// Department management.
#include "ui/form.h"

namespace Ui { class TbmglForm; }

class TbmglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmglForm(QWidget *parent = nullptr);
    ~TbmglForm() override;

    Ui::TbmglForm *ui;
};

extern TbmglForm *bmglForm;
