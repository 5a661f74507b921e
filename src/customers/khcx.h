#pragma once
// The customer query dialog: narrows the customer list of the window that
// opened it to the customers whose wishes lie inside the criteria.
#include "ui/form.h"

namespace Ui { class TkhcxForm; }

// Whose customer list the dialog filters (OpenMode).
enum CustomerQueryTarget {
    cqtNone = 0,               // 确定 only closes
    cqtCustomerManager = 1,    // customer management's ADODS_khxx
    cqtCustomerFollowUps = 2,  // the customer follow-up window's ADODS_khgjgl
};

class TkhcxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhcxForm(QWidget *parent = nullptr);
    ~TkhcxForm() override;

    int OpenMode = cqtNone;

    void FormCreate();

    // The opener's preparation: the district list refilled, every criterion
    // reset (求租, 不限, no bounds, no facilities, no words), OpenMode set;
    // then the modal show.
    void OpenForQuery(CustomerQueryTarget mode);

    // The filter text of the criteria as they stand.
    QString QueryFilterText() const;

    void BitBtn1Click();  // 确定
    void BitBtn2Click();  // 取消

private:
    Ui::TkhcxForm *ui;
};

extern ui::Instance<TkhcxForm> khcxForm;
