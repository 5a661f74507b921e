#pragma once
// One contract template: add or change.
#include "ui/form.h"
#include "ui/recordbinding.h"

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

    // 添加: both boxes empty. Shows the dialog modally.
    void OpenForAdd();
    // 修改 of the template list's current row: its name and path in the
    // boxes, EditedNo its key. Shows the dialog modally; false, showing
    // nothing, when the list is closed or empty.
    bool OpenForEdit();

    void SpeedButton1Click();  // browse
    void BitBtn1Click();       // 保存
    void BitBtn2Click();       // 取消

private:
    Ui::ThtxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<ThtxxForm> htxxForm;
