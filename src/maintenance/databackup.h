#pragma once
// Database backup: a copy of the database file as brenit.wkb in a folder.
#include "ui/form.h"

namespace Ui { class TbackupForm; }

class TbackupForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget *parent = nullptr);
    ~TbackupForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show: the folder box becomes the program folder's
    // "backup". False stops the launch.
    bool PrepareForLaunch();

    // The folder box (the folder chooser writes its choice here).
    QString Folder() const;
    void SetFolder(const QString &folder);

    void BitBtn1Click();  // 备份
    void BitBtn2Click();  // 选择路径
    void BitBtn3Click();  // 取消

private:
    Ui::TbackupForm *ui;
};

extern ui::Instance<TbackupForm> backupForm;
