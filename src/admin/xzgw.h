#pragma once
// The agent picker: lists the employees and writes the chosen employee's
// NAME into the box of the window that opened it, chosen by TargetField.
#include "ui/form.h"

class QLineEdit;

namespace Ui { class TxzgwForm; }

// Values of TxzgwForm::TargetField.
enum AgentPickTarget {
    ptListingAgent = 1,    // fyxxForm.Edit2 置业顾问
    ptCustomerAgent = 2,   // khxxForm.Edit2 置业顾问
    ptFollowUpPerson = 3,  // fygjxxForm.Edit2 跟进员工
    ptShareEmployee = 4,   // fcxxForm.Edit1 员工编号
    ptReminderPerson = 5,  // txxxForm.Edit1 提醒对象
};

class TxzgwForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxzgwForm(QWidget *parent = nullptr);
    ~TxzgwForm() override;

    Ui::TxzgwForm *ui;

    // Whose box receives the choice; 0 after creation, set by every caller.
    int TargetField = 0;

    // The receiving box of a target: each window registers its box when it
    // is created. A value outside AgentPickTarget is ignored.
    static void setTargetBox(int target, QLineEdit *box);
    static QLineEdit *targetBox(int target);

    void BitBtn2Click();  // 确定, also the grid's double click
    void BitBtn3Click();  // 取消

protected:
    void FormClose() override;
};

extern TxzgwForm *xzgwForm;

// The callers' opening steps: opens ADODS_zygw, lays out the grid, sets
// TargetField and shows the picker modally.
void OpenAgentPicker(int target);
