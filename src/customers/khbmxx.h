#pragma once
// The viewer of secret contact data: a customer's or a listing owner's
// name, telephones, address and remark, filled by its caller.
#include "ui/form.h"

namespace Ui { class TkhbmxxForm; }

// What the viewer shows: the five boxes and the captions of the name and
// address boxes.
struct SecretData {
    QString name, telephone, mobile, address, remark;
    QString nameLabel, addressLabel;
};

class TkhbmxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TkhbmxxForm(QWidget *parent = nullptr);
    ~TkhbmxxForm() override;

    // Fills the viewer and shows it modally; its caption stays "客户保密信息".
    void ShowSecretData(const SecretData &data);

    // The customer variant: with the right 保密信息 (else the refusal "对不起，
    // 您无权查看客户保密信息！"), the customer's contact data. False, showing
    // nothing, when refused or when the customer is not stored.
    bool ShowCustomerSecretData(const QString &customerNo);
    // The same for the current row of the matched customers (ADODS_tmpfypp);
    // nothing, without a message, when that list is closed or empty.
    bool ShowMatchedCustomerSecret();
    // The owner variant: with the right (else "对不起，您无权查看房源保密信
    // 息！"), the listing owner's contact data.
    bool ShowOwnerSecretData(const QString &listingNo);

    void BitBtn1Click();  // 关闭

private:
    Ui::TkhbmxxForm *ui;
};

extern ui::Instance<TkhbmxxForm> khbmxxForm;
