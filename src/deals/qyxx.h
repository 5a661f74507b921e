#pragma once
// The signing dialog: one listing sold or let to one customer, with the
// deal's commission and its split among employees.
#include "deals/commissionsplit.h"
#include "ui/form.h"

namespace Ui { class TqyxxForm; }

class TqyxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqyxxForm(QWidget *parent = nullptr);
    ~TqyxxForm() override;

    bool AddMode = false;           // True: the save inserts; False: it updates the signing in Edit7
    deals::Percent RemainPercent;   // percent of 提成总额 that no share holds yet

    void FormCreate();

    // 签约成交 and 修改签约 of the deal window: the signing dialog for the
    // current listing of ADODS_cjgl (messages and refusals as their rules
    // say). A save writes the signing, the listing's and the customer's
    // states and the shares in one transaction and announces them
    // (Signing, Listing, Customer, Commission).
    void NewSigning();
    void ChangeSigning();

    void ComboBox1Change();    // customer type chosen
    void SpeedButton1Click();  // customer picker
    void RadioButton1Click();  // 出售
    void RadioButton2Click();  // 出租
    void Edit9Exit();          // 客户佣金 left
    void Edit10Exit();         // 业主佣金 left
    void Edit11Change();       // 佣金总额 changed
    void Edit12Exit();         // 提成比例 left
    void Edit13Change();       // 提成总额 changed
    // Every share's amount of the split list from its percent and the
    // deal's 提成总额, by the rule of deals::splitAmountsCents.
    void SpreadShares(deals::Decimal total);

    void BitBtn1Click();       // 添加分成
    void BitBtn2Click();       // 修改分成, also the split grid's double click
    void BitBtn3Click();       // 删除分成
    void BitBtn4Click();       // 保存
    void BitBtn5Click();       // 取消

protected:
    void FormClose() override;

private:
    struct Listing {
        QString number, agent, use;
        double area = 0;
    };
    bool readListing(const QString &requiredState, const QString &refusal);
    void prepareSplitList();
    void setDealKind(bool sale);
    void setCommissionTotal();
    deals::Decimal shareTotal() const;  // 提成总额 as the box reads
    bool customerChecks();
    bool amountChecks();

    Ui::TqyxxForm *ui;
    Listing m_listing;
    // The registered customer chosen through the picker (empty: none).
    QString m_registeredCustomer;
};

extern ui::Instance<TqyxxForm> qyxxForm;
