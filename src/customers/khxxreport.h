#pragma once
// The customer list report.
#include "ui/form.h"

namespace Ui { class TkhxxreportForm; }

class TkhxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhxxreportForm(QWidget *parent = nullptr);
    ~TkhxxreportForm() override;

    Ui::TkhxxreportForm *ui;
};

extern TkhxxreportForm *khxxreportForm;
