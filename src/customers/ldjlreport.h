#pragma once
// The call list report.
#include "ui/form.h"

namespace Ui { class TldjlreportForm; }

class TldjlreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldjlreportForm(QWidget *parent = nullptr);
    ~TldjlreportForm() override;

    Ui::TldjlreportForm *ui;
};

extern TldjlreportForm *ldjlreportForm;
