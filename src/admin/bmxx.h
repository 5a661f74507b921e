#pragma once
// One department: add or change.
#include "ui/form.h"
#include "ui/recordbinding.h"

namespace Ui { class TbmxxForm; }

class TbmxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbmxxForm(QWidget *parent = nullptr);
    ~TbmxxForm() override;

    // True: 确定 inserts; False: it renames the department numbered in Edit1.
    bool AddMode = false;

    // 添加: both boxes empty, the number can be typed. Shows the dialog
    // modally.
    void OpenForAdd();
    // 修改: the stored department with this number, its number fixed.
    // Shows the dialog modally; false, showing nothing, when no such
    // department is stored.
    bool OpenForEdit(const QString &number);

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    Ui::TbmxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TbmxxForm> bmxxForm;
