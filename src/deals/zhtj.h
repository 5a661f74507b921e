#pragma once
// Statistics.
#include "ui/form.h"

namespace Ui { class TzhtjForm; }

class TzhtjForm : public ui::Form {
    Q_OBJECT
public:
    explicit TzhtjForm(QWidget *parent = nullptr);
    ~TzhtjForm() override;

    void FormCreate();

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

private:
    Ui::TzhtjForm *ui;
};

extern TzhtjForm *zhtjForm;
