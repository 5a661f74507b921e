#pragma once
// The commission summary report.
#include "ui/form.h"

namespace Ui { class TtchzreportForm; }

class TtchzreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtchzreportForm(QWidget *parent = nullptr);
    ~TtchzreportForm() override;


private:
    Ui::TtchzreportForm *ui;
};

extern TtchzreportForm *tchzreportForm;
