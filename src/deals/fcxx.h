#pragma once
// One commission share: the employee, the percent of the deal's 提成总额 and
// the kind of share. 确定 appends the share to the split list of the signing
// dialog or changes its current share, within what no other share holds.
#include "deals/commissionsplit.h"
#include "ui/form.h"

namespace Ui { class TfcxxForm; }

class TfcxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfcxxForm(QWidget *parent = nullptr);
    ~TfcxxForm() override;

    deals::Decimal TotalCommission;  // the deal's 提成总额, the basis of the amounts
    deals::Percent OldPercent;       // what the edited share held (0 when adding)
    bool AddMode = false;            // True: 确定 appends; False: it changes the current share

    void FormCreate();

    // 添加分成 and 修改分成 of the signing dialog: the dialog prepared for a
    // new share (offering what is left) or for the split list's current
    // share, for a deal whose 提成总额 box reads totalText.
    void PrepareNewShare(const QString &totalText, deals::Percent remain);
    void PrepareChangeShare(const QString &totalText);

    void BitBtn1Click();       // 确定
    void BitBtn2Click();       // 取消
    void SpeedButton1Click();  // agent picker (also Edit1's double click and empty click)

private:
    void prepare(const QString &totalText);

    Ui::TfcxxForm *ui;
};

extern ui::Instance<TfcxxForm> fcxxForm;

// The refusal of a share above what is left.
QString shareLimitMessage(deals::Percent limit);
