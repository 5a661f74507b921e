#pragma once
// Customer follow-ups.
#include "ui/form.h"

namespace Ui { class TkhgjForm; }

class TkhgjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhgjForm(QWidget *parent = nullptr);
    ~TkhgjForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // After the customer query has filtered ADODS_khgjgl: the panes, the
    // two flag boxes and the follow-ups of the list's current customer (of
    // NoRowKey when the list is empty); false when that customer can no
    // longer be read.
    bool ShowQueriedCustomer();

private:
    Ui::TkhgjForm *ui;
};

extern TkhgjForm *khgjForm;
