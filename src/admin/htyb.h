#pragma once
// The contract templates list: names and paths of contract documents.
#include "ui/form.h"

namespace Ui { class ThtybForm; }

class ThtybForm : public ui::Form {
    Q_OBJECT
public:
    explicit ThtybForm(QWidget *parent = nullptr);
    ~ThtybForm() override;

    // Preparation by the main window's launcher, after its rights check and
    // before the modal show; false stops the launch.
    bool PrepareForLaunch();

    // Hands the document at a stored path to the desktop; a missing file is
    // answered with "没有找到" + path + "这个合同文件！" and nothing opens.
    static void OpenTemplateFile(const QString &path);

    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改, also the grid's double click
    void SpeedButton3Click();  // 删除
    void SpeedButton4Click();  // 打开

protected:
    void FormClose() override;

private:
    Ui::ThtybForm *ui;
};

extern ui::Instance<ThtybForm> htybForm;
