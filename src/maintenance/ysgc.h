#pragma once
// The wait window of the compaction.
#include "ui/form.h"

namespace Ui { class TysgcForm; }

class TysgcForm : public ui::Form {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget *parent = nullptr);
    ~TysgcForm() override;

    Ui::TysgcForm *ui;
};

extern TysgcForm *ysgcForm;
