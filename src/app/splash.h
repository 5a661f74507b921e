#pragma once
// The start-up picture, shown until a successful login frees it.
#include "ui/form.h"

namespace Ui { class TsplashForm; }

class TsplashForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget *parent = nullptr);
    ~TsplashForm() override;

private:
    Ui::TsplashForm *ui;
};

extern TsplashForm *splashForm;
