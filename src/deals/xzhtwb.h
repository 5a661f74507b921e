#pragma once
// The contract-template chooser of the deal window: every contract template
// listed; 确定 (or a double click) opens the chosen template's document and
// leaves the chooser open for the next one.
#include "ui/form.h"

namespace Ui { class TxzhtwbForm; }

class TxzhtwbForm : public ui::Form {
    Q_OBJECT
public:
    explicit TxzhtwbForm(QWidget *parent = nullptr);
    ~TxzhtwbForm() override;

    // 合同文件 of the deal window: the templates read afresh, the note on
    // the contract folder set, the chooser shown modally.
    void OpenTemplates(const QString &note);

    void BitBtn1Click();  // 确定, also a double click on a row
    void BitBtn2Click();  // 取消

protected:
    void FormClose() override;

private:
    Ui::TxzhtwbForm *ui;
};

extern ui::Instance<TxzhtwbForm> xzhtwbForm;
