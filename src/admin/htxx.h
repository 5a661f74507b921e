#pragma once
// One contract template: add or change.
#include "ui/form.h"

namespace Ui { class ThtxxForm; }

class ThtxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit ThtxxForm(QWidget *parent = nullptr);
    ~ThtxxForm() override;

    // True: 保存 inserts; False: it updates the row EditedNo.
    bool AddMode = false;
    // [编号] of the row being modified.
    int EditedNo = 0;

    // Empty boxes, add mode, modal show.
    void ShowForAdd();
    // The row's texts in the boxes, edit mode for that row, modal show.
    void ShowForEdit(int no, const QString &name, const QString &path);

    void SpeedButton1Click();  // browse
    void BitBtn1Click();       // 保存
    void BitBtn2Click();       // 取消

private:
    Ui::ThtxxForm *ui;
};

extern ThtxxForm *htxxForm;
