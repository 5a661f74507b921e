#pragma once
// The agent picker: lists the employees and writes the chosen employee's
// NAME into the box of the window that opened it.
#include "ui/picker.h"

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

class TxzgwForm : public ui::Picker {
    Q_OBJECT
public:
    explicit TxzgwForm(QWidget *parent = nullptr);
    ~TxzgwForm() override;

    // The callers' opening steps: opens ADODS_zygw, sets TargetField and
    // shows the picker modally; box receives the chosen name.
    void Open(int target, QLineEdit *box);

    void BitBtn2Click() override;  // 确定, also the grid's double click

private:
    Ui::TxzgwForm *ui;
};

extern ui::Instance<TxzgwForm> xzgwForm;
