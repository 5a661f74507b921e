#pragma once
// One reminder: add or change.
#include "ui/form.h"

namespace Ui { class TtxxxForm; }

class TtxxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxxxForm(QWidget *parent = nullptr);
    ~TtxxxForm() override;

    Ui::TtxxxForm *ui;

    void FormCreate();
};

extern TtxxxForm *txxxForm;
