#pragma once
// The deal report.
#include "ui/form.h"

namespace Ui { class TcjxxreportForm; }

class TcjxxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcjxxreportForm(QWidget *parent = nullptr);
    ~TcjxxreportForm() override;


private:
    Ui::TcjxxreportForm *ui;
};

extern TcjxxreportForm *cjxxreportForm;
