#pragma once
// One reminder: add or change.
#include "ui/form.h"

namespace Ui { class TtxxxForm; }

class TtxxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TtxxxForm(QWidget *parent = nullptr);
    ~TtxxxForm() override;

    void FormCreate();

private:
    Ui::TtxxxForm *ui;
};

extern TtxxxForm *txxxForm;
