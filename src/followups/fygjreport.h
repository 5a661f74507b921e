#pragma once
// The follow-up report.
#include "ui/form.h"

namespace Ui { class TfygjreportForm; }

class TfygjreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjreportForm(QWidget *parent = nullptr);
    ~TfygjreportForm() override;


private:
    Ui::TfygjreportForm *ui;
};

extern TfygjreportForm *fygjreportForm;
