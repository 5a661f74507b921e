#pragma once
// One incoming call: add or change.
#include "ui/form.h"

namespace Ui { class TldtxForm; }

class TldtxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TldtxForm(QWidget *parent = nullptr);
    ~TldtxForm() override;

    Ui::TldtxForm *ui;

    void FormCreate();
};

extern TldtxForm *ldtxForm;
