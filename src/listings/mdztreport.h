#pragma once
// The poster report.
#include "ui/form.h"

namespace Ui { class TmdztreportForm; }

class TmdztreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TmdztreportForm(QWidget *parent = nullptr);
    ~TmdztreportForm() override;

    Ui::TmdztreportForm *ui;
};

extern TmdztreportForm *mdztreportForm;
