#pragma once
// One operator: add.
#include "ui/form.h"

namespace Ui { class TgzrysingleForm; }

class TgzrysingleForm : public ui::Form {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget *parent = nullptr);
    ~TgzrysingleForm() override;

    Ui::TgzrysingleForm *ui;
};

extern TgzrysingleForm *gzrysingleForm;
