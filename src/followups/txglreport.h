#pragma once
// The reminder list report.
#include "ui/form.h"

namespace Ui { class TtxglreportForm; }

class TtxglreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxglreportForm(QWidget *parent = nullptr);
    ~TtxglreportForm() override;


private:
    Ui::TtxglreportForm *ui;
};

extern TtxglreportForm *txglreportForm;
