#pragma once
// Database cleanup: the day-to-day business data deleted.
#include "ui/form.h"

namespace Ui { class TsjqlForm; }

class TsjqlForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget *parent = nullptr);
    ~TsjqlForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    void BitBtn1Click();  // 开始清理

private:
    Ui::TsjqlForm *ui;
};

extern ui::Instance<TsjqlForm> sjqlForm;
