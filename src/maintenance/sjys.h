#pragma once
// Database compaction.
#include "ui/form.h"

namespace Ui { class TsjysForm; }

class TsjysForm : public ui::Form {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget *parent = nullptr);
    ~TsjysForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // Compacts the database file (the connection closed by the caller)
    // under the wait window; a failure is reported here. True on success.
    bool CompressDatabase();

    void BitBtn1Click();  // 开始压缩

private:
    Ui::TsjysForm *ui;
};

extern ui::Instance<TsjysForm> sjysForm;
