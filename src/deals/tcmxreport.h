#pragma once
// The commission detail report.
#include "ui/form.h"

namespace Ui { class TtcmxreportForm; }

class TtcmxreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtcmxreportForm(QWidget *parent = nullptr);
    ~TtcmxreportForm() override;


private:
    Ui::TtcmxreportForm *ui;
};

extern TtcmxreportForm *tcmxreportForm;
