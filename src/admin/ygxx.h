#pragma once
// One employee: add or change.
#include "ui/form.h"
#include "ui/recordbinding.h"

namespace Ui { class TygxxForm; }

class TygxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget *parent = nullptr);
    ~TygxxForm() override;

    // True: 保存 inserts; False: it updates the employee numbered in Edit1.
    bool AddMode = false;

    // 添加: empty boxes, 男, 博士研究生, 未婚, no department, both dates
    // today; the number can be typed. Shows the dialog modally.
    void OpenForAdd();
    // 修改: the stored employee with this number, its number fixed. Shows
    // the dialog modally; false, showing nothing, when no such employee is
    // stored. A stored date that is no date raises db::Error.
    bool OpenForEdit(const QString &number);

    void BitBtn1Click();  // 保存
    void BitBtn2Click();  // 取消

private:
    // ComboBox4 refilled with every [部门名称] of [部门信息], in stored order,
    // without a first item and with no selection.
    void FillDepartments();

    Ui::TygxxForm *ui;
    ui::RecordBinding m_binding;
};

extern ui::Instance<TygxxForm> ygxxForm;
