#pragma once
// Database restore: a backup file copied over the database file.
#include "ui/form.h"

namespace Ui { class TrestoreForm; }

class TrestoreForm : public ui::Form {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget *parent = nullptr);
    ~TrestoreForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the file box becomes the program folder's
    // "backup". False stops the launch.
    bool PrepareForLaunch();

    void BitBtn1Click();  // 恢复
    void BitBtn2Click();  // 选择文件
    void BitBtn3Click();  // 取消

private:
    Ui::TrestoreForm *ui;
};

extern ui::Instance<TrestoreForm> restoreForm;
