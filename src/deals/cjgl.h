#pragma once
// Deal management.
#include "ui/form.h"

namespace Ui { class TcjglForm; }

class TcjglForm : public ui::Form {
    Q_OBJECT
public:
    explicit TcjglForm(QWidget *parent = nullptr);
    ~TcjglForm() override;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TcjglForm *ui;
};

extern TcjglForm *cjglForm;
