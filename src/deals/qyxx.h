#pragma once
// The signing dialog.
#include "ui/form.h"

namespace Ui { class TqyxxForm; }

class TqyxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TqyxxForm(QWidget *parent = nullptr);
    ~TqyxxForm() override;

    void FormCreate();

    // 签约成交 and 修改签约 of the deal window: the signing dialog for the
    // current listing of ADODS_cjgl (messages and refusals as their rules
    // say). A save writes the signing, the listing's and the customer's
    // states and the shares in one transaction and announces them
    // (Signing, Listing, Customer, Commission).
    void NewSigning();
    void ChangeSigning();

private:
    Ui::TqyxxForm *ui;
};

extern TqyxxForm *qyxxForm;
