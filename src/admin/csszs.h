#pragma once
// One lookup name: add or change.
#include "ui/form.h"

namespace Ui { class TcsszsForm; }

class TcsszsForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcsszsForm(QWidget *parent = nullptr);
    ~TcsszsForm() override;

    Ui::TcsszsForm *ui;
};

extern TcsszsForm *csszsForm;
