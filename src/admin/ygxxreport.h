#pragma once
// The employee list report.
#include "ui/form.h"

namespace Ui { class TygxxreportForm; }

class TygxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxreportForm(QWidget *parent = nullptr);
    ~TygxxreportForm() override;

    Ui::TygxxreportForm *ui;
};

extern TygxxreportForm *ygxxreportForm;
